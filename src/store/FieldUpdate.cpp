/*
 * Lists a table's rowids and sets single fields by rowid, with quoted names put into the SQL text
 * because a parameter can stand for a value but not for an identifier.
 */
#include "FieldUpdate.h"

#include "Database.h"
#include "SqlNames.h"
#include "Statement.h"

#include <stdexcept>

namespace store {

std::vector<std::int64_t> storedRowIds(Database& db, const QString& table)
{
    Statement q(db, QStringLiteral("SELECT rowid FROM %1 ORDER BY rowid").arg(quoteIdentifier(table)));
    std::vector<std::int64_t> ids;
    while (q.step())
        ids.push_back(q.columnInt(0));
    return ids;
}

void updateField(Database& db, const QString& table, const QString& column, std::int64_t rowid,
                 const QVariant& value)
{
    Statement q(db, QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?")
                        .arg(quoteIdentifier(table), quoteIdentifier(column)));
    q.bindValue(1, value);
    q.bind(2, rowid);
    q.exec();
    // An UPDATE that matches no row still succeeds in SQLite, so only the change count tells that
    // the rowid is missing.
    if (db.changes() == 0)
        throw std::out_of_range("no row " + std::to_string(rowid) + " in " + table.toStdString());
}

} // namespace store
