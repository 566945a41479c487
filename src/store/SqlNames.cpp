/*
 * Builds names for use inside SQL text, where bound parameters cannot stand, and reads a table's
 * column names from SQLite's schema.
 */
#include "SqlNames.h"

#include "DbError.h"
#include "Statement.h"

#include <sqlite3.h>

namespace store {

QString channelColumn(int k) { return QStringLiteral("chan") + QString::number(k); }

QString quoteIdentifier(const QString& name)
{
    QString quoted = name;
    // Doubling an inner quote keeps it from ending the identifier: a"b becomes "a""b".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QStringList columnNames(Database& db, const QString& table)
{
    Statement q(db, QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"));
    q.bind(1, table);
    QStringList names;
    while (q.step())
        names.append(q.columnText(0));
    if (names.isEmpty()) // the pragma is silent about a missing table
        throw DbError(SQLITE_ERROR, SQLITE_ERROR, "no such table: " + table.toStdString());
    return names;
}

} // namespace store
