#pragma once

#include <cstdint>

namespace store {
class Database;
}

namespace import {

/// Gives the connection the page cache of an append-only import for as long as it lives, and gives
/// the connection's own cache back when it ends.
class ImportPageCache {
public:
    /// Cache of an import, in KiB: appends touch only the right edge of the key's b-tree, and the rows
    /// of a batch spill to the file when they outgrow it, which costs little next to the commit.
    static constexpr int sizeKiB = 4096;

    /// Sets the import's cache; throws DbError.
    explicit ImportPageCache(store::Database& db);
    /// Restores the cache the connection had; never throws.
    ~ImportPageCache();
    ImportPageCache(const ImportPageCache&) = delete;
    ImportPageCache& operator=(const ImportPageCache&) = delete;

private:
    store::Database& m_db;
    std::int64_t m_previous;
};

} // namespace import
