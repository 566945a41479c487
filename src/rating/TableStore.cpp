/*
 * Reads and replaces rating tables, each of which is kept in two places: its points in ConversionT
 * and a header row with RatingTable = 1 in ConversionEq. Channel and date tie the two together.
 * Saving deletes the old rows and inserts the new ones in one transaction, so points and header
 * change together.
 */
#include "TableStore.h"

#include "Statement.h"
#include "Transaction.h"

namespace rating {

namespace {

// Takes both the header and the points, and must run inside the caller's transaction so that
// neither goes without the other. The RatingTable test spares an equation at the same date.
void deleteTable(store::Database& db, int chan, double date)
{
    store::Statement header(db, QStringLiteral("DELETE FROM ConversionEq WHERE chan = ? AND DateTime = ? "
                                               "AND RatingTable = 1"));
    header.bind(1, chan);
    header.bindDateTime(2, date);
    header.exec();
    store::Statement points(db, QStringLiteral("DELETE FROM ConversionT WHERE chan = ? AND DateTime = ?"));
    points.bind(1, chan);
    points.bindDateTime(2, date);
    points.exec();
}

} // namespace

std::vector<TablePoint> loadTablePoints(store::Database& db, int chan, double date)
{
    // The rowid settles the order of points with equal depth.
    store::Statement q(db, QStringLiteral("SELECT depth, flow FROM ConversionT WHERE chan = ? AND DateTime = ? "
                                          "ORDER BY depth, rowid"));
    q.bind(1, chan);
    q.bindDateTime(2, date);
    std::vector<TablePoint> points;
    while (q.step())
        points.push_back({q.columnDouble(0), q.columnDouble(1)});
    return points;
}

std::optional<RatingTableEntry> loadTableHeader(store::Database& db, int chan, double date)
{
    store::Statement q(db, QStringLiteral("SELECT DateTime, notes FROM ConversionEq WHERE chan = ? "
                                          "AND DateTime = ? AND RatingTable = 1 ORDER BY rowid"));
    q.bind(1, chan);
    q.bindDateTime(2, date);
    if (!q.step())
        return std::nullopt;
    return RatingTableEntry{q.columnDouble(0), q.columnText(1), {}};
}

void saveTable(store::Database& db, int chan, double oldDate, const RatingTableEntry& table)
{
    store::Transaction transaction(db);
    deleteTable(db, chan, oldDate);
    // The table may have moved to a date that already has one; with the date unchanged, this
    // second call finds nothing left to delete.
    deleteTable(db, chan, table.DateTime);
    store::Statement point(db, QStringLiteral("INSERT INTO ConversionT (chan, DateTime, depth, flow) "
                                              "VALUES (?, ?, ?, ?)"));
    // One prepared statement serves every point; each round binds all four values again.
    for (const TablePoint& p : table.points) {
        point.bind(1, chan);
        point.bindDateTime(2, table.DateTime);
        point.bind(3, p.depth);
        point.bind(4, p.flow);
        point.exec();
    }
    store::Statement header(db, QStringLiteral("INSERT INTO ConversionEq (chan, DateTime, notes, RatingTable) "
                                               "VALUES (?, ?, ?, 1)"));
    header.bind(1, chan);
    header.bindDateTime(2, table.DateTime);
    header.bindText(3, table.notes);
    header.exec();
    transaction.commit();
}

} // namespace rating
