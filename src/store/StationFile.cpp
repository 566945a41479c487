/*
 * Opens a database file and looks in it for the two tables a station needs. If one is absent or
 * the lookup itself fails, the connection is closed before the exception leaves.
 */
#include "StationFile.h"

#include "Connection.h"
#include "DbError.h"
#include "Statement.h"

#include <sqlite3.h>

namespace store {

namespace {

bool hasTable(Database& db, const QString& table)
{
    // NOCASE follows SQLite's own matching of table names, so a table stored as "records" is found
    // too.
    Statement q(db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"));
    q.bind(1, table);
    return q.step();
}

} // namespace

void openStationFile(Connection& conn, const QString& path)
{
    conn.open(path);
    bool isStation = false;
    try {
        // Any other SQLite file would open and then quietly load nothing.
        isStation =
            hasTable(conn.db(), QStringLiteral("Information")) && hasTable(conn.db(), QStringLiteral("Records"));
    } catch (const DbError&) {
        conn.close();
        throw;
    }
    if (!isStation) {
        conn.close();
        throw DbError(SQLITE_CANTOPEN, SQLITE_CANTOPEN, path.toStdString() + ": not a station database", true);
    }
}

} // namespace store
