#include "ChannelTables.h"

#include "Database.h"
#include "StationSchema.h"
#include "Statement.h"
#include "Transaction.h"

namespace setup {

namespace {

int informationRows(store::Database& db)
{
    store::Statement q(db, QStringLiteral("SELECT count(*) FROM Information"));
    q.step();
    return static_cast<int>(q.columnInt(0));
}

void deleteLastInformationRows(store::Database& db, int count)
{
    store::Statement q(db, QStringLiteral(
        "DELETE FROM Information WHERE rowid IN (SELECT rowid FROM Information ORDER BY rowid DESC LIMIT ?)"));
    q.bind(1, count);
    q.exec();
}

} // namespace

void fitChannelTables(store::Database& db, int channels)
{
    store::Transaction transaction(db);
    // The table as it is now decides, not the stored count, which may have fallen out of step.
    const int columns = store::recordsChannelCount(db);
    for (int k = columns + 1; k <= channels; ++k)
        store::addChannelColumn(db, k);
    for (int k = channels + 1; k <= columns; ++k)
        store::dropChannelColumn(db, k);

    const int rows = informationRows(db);
    if (rows < channels)
        store::appendChannelRows(db, channels - rows);
    else if (rows > channels)
        deleteLastInformationRows(db, rows - channels);

    // The stored count moves with the tables, so the file never says otherwise than its columns.
    store::Statement count(db, QStringLiteral(
        "UPDATE Information SET channels = ? WHERE rowid = (SELECT min(rowid) FROM Information)"));
    count.bind(1, channels);
    count.exec();
    transaction.commit();
}

} // namespace setup
