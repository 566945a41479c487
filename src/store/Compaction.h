#pragma once

#include <QString>

namespace store {

/// Compacts the closed database at `path`: writes a compacted copy to `path` + "zpw" (removing
/// a leftover one first) and renames it over the original. Throws DbError on any failure, and
/// the original file is then untouched.
void compactDatabase(const QString& path);

} // namespace store
