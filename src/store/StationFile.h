#pragma once

#include <QString>

namespace store {

class Connection;

/// Opens the station database at `path` into `conn`. Throws a cannot-open DbError when the file is
/// missing, unreadable, not a database, or a database without the Information and Records tables;
/// a file that another connection holds locked throws a busy DbError. The connection is then closed.
void openStationFile(Connection& conn, const QString& path);

} // namespace store
