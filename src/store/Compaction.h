#pragma once

namespace store {

class Database;

/// Compacts the open station database in place, on its own connection, so that the file keeps its
/// inode, mode, owner, group and link target, and other connections to it keep working. Removes a
/// copy "<path>zpw" that an earlier compaction through a copy may have left. Throws DbError, the
/// station unchanged, when the file or its folder cannot be written or another connection holds it.
void compactStation(Database& db);

} // namespace store
