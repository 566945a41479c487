#pragma once

#include <cstdint>

namespace store {

class Database;

/// Gives the connection a page cache of its own size for as long as it lives, and the connection's
/// own cache back when it ends: for work that reads or writes each page once, where a large cache
/// only keeps memory.
class PageCacheScope {
public:
    /// Sets the cache to `kib` KiB; throws DbError.
    PageCacheScope(Database& db, int kib);
    /// Restores the cache the connection had; never throws.
    ~PageCacheScope();
    PageCacheScope(const PageCacheScope&) = delete;
    PageCacheScope& operator=(const PageCacheScope&) = delete;

private:
    Database& m_db;
    std::int64_t m_previous;
};

} // namespace store
