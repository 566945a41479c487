/*
 * Deletes records or blanks one channel over a span of time, by putting the same range condition
 * after either statement and running it in a transaction.
 */
#include "RecordDeletion.h"

#include "Database.h"
#include "SqlNames.h"
#include "StationSchema.h"
#include "Statement.h"
#include "Transaction.h"

namespace store {

namespace {

int runInRange(Database& db, const QString& sqlBeforeRange, double from, double to)
{
    Transaction t(db);
    Statement s(db, sqlBeforeRange + QStringLiteral(" WHERE DateTime >= ? AND DateTime <= ?"));
    s.bindDateTime(1, from);
    s.bindDateTime(2, to);
    s.exec();
    // Taken right after the statement, because SQLite's count is that of the latest change on the
    // connection.
    const int changed = db.changes();
    t.commit();
    return changed;
}

} // namespace

int deleteRecords(Database& db, double from, double to)
{
    return runInRange(db, QStringLiteral("DELETE FROM ") + recordsTable, from, to);
}

int blankChannel(Database& db, int k, double from, double to)
{
    // Rows whose channel is already Null match the range too and are counted.
    return runInRange(db,
                      QStringLiteral("UPDATE %1 SET %2 = NULL")
                          .arg(QString(recordsTable), quoteIdentifier(channelColumn(k))),
                      from, to);
}

} // namespace store
