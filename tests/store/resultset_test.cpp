/*
 * Checks ResultSet, which holds the rows of a query behind a cursor, and updateField(), which
 * writes one field of the row with a given id. The cursor starts on the first row, or at the end
 * if there is none, and values can be read only while it is on a row.
 */
#include "Database.h"
#include "DbError.h"
#include "FieldUpdate.h"
#include "ResultSet.h"
#include "StationSchema.h"
#include "Statement.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <stdexcept>

using store::Database;
using store::ResultSet;

namespace {

// Stores chan1 as a tenth of the day and chan2 as NULL, in the order given. One prepared statement
// serves all rows, each exec() leaving it ready for new values.
Database stationWithRecords(const QString& name, std::initializer_list<double> days)
{
    Database db = Database::create(testsupport::tempPath(name));
    store::createStationSchema(db, 2);
    store::Statement q(db, "INSERT INTO Records (DateTime, chan1, chan2) VALUES (?, ?, NULL)");
    for (double day : days) {
        q.bindDateTime(1, day);
        q.bindSingle(2, day / 10);
        q.exec();
    }
    return db;
}

} // namespace

TEST(ResultSet, HoldsAllRowsInTimeOrderWhateverTheInsertOrder)
{
    Database db = stationWithRecords("order.mdb", {37003.5, 37001.0, 37004.25, 37002.0});
    // The list fills the question marks in order; 37004.25 lies beyond the upper bound.
    ResultSet rs(db, "SELECT * FROM Records WHERE DateTime >= ? AND DateTime <= ? ORDER BY DateTime",
                 {37001.0, 37003.5});
    ASSERT_EQ(rs.rowCount(), 3); // both ends included
    ASSERT_EQ(rs.fieldCount(), 3);
    EXPECT_EQ(rs.fieldName(0), "DateTime");
    EXPECT_EQ(rs.fieldName(2), "chan2");

    QList<double> days;
    for (rs.moveFirst(); !rs.isEof(); rs.moveNext())
        days.append(rs.value(0).toDouble());
    EXPECT_EQ(days, QList<double>({37001.0, 37002.0, 37003.5}));
    // The loop left the cursor past the last row, where there is no value to read.
    EXPECT_THROW(rs.value(0), std::out_of_range);

    rs.moveLast();
    EXPECT_EQ(rs.position(), 2);
    EXPECT_DOUBLE_EQ(rs.value("DATETIME").toDouble(), 37003.5);
    // The value was stored in single precision, so it is compared as a float. Field names match in
    // any case.
    EXPECT_FLOAT_EQ(rs.value("Chan1").toFloat(), 3700.35f);
    EXPECT_TRUE(rs.isNull("CHAN2"));
    EXPECT_TRUE(rs.value(2).isNull());
    EXPECT_EQ(rs.text("chan2"), "");
    // Looking up an unknown name gives -1, while reading by it throws.
    EXPECT_EQ(rs.fieldIndex("nosuch"), -1);
    EXPECT_THROW(rs.value("nosuch"), std::out_of_range);
    EXPECT_THROW(rs.value(3), std::out_of_range);
}

TEST(ResultSet, EmptyResultIsAtEndAtOnce)
{
    Database db = stationWithRecords("empty.mdb", {});
    ResultSet rs(db, "SELECT DateTime FROM Records ORDER BY DateTime ");
    EXPECT_EQ(rs.rowCount(), 0);
    EXPECT_TRUE(rs.isEof());
    // With no last row to go to, the cursor stays at the end.
    rs.moveLast();
    EXPECT_TRUE(rs.isEof());
    EXPECT_EQ(rs.fieldCount(), 1);
}

TEST(UpdateField, WritesByStoredOrderAndFailsPerField)
{
    Database db = Database::create(testsupport::tempPath("fields.mdb"));
    store::createStationSchema(db, 3);
    // One id per channel, in stored order, so rows[0] belongs to channel 1.
    const std::vector<std::int64_t> rows = store::storedRowIds(db, store::informationTable);
    ASSERT_EQ(rows.size(), 3u);

    store::updateField(db, store::informationTable, "RecDesc", rows[1], QString("Stage"));
    store::updateField(db, store::informationTable, "graphmax", rows[2], 12.5);
    store::updateField(db, store::informationTable, "digitsout", rows[2], 3);
    // Empty text is stored as NULL, just as the invalid QVariant below is.
    store::updateField(db, store::informationTable, "reclabel", rows[0], QString(""));
    store::updateField(db, store::informationTable, "graphmin", rows[0], QVariant());
    EXPECT_THROW(store::updateField(db, store::informationTable, "nosuch", rows[0], 1), store::DbError);
    // No row has this id: the update must throw rather than quietly change nothing.
    EXPECT_THROW(store::updateField(db, store::informationTable, "digitsout", rows[2] + 10, 1), std::out_of_range);

    ResultSet rs(db, "SELECT rowid, * FROM Information ORDER BY rowid");
    ASSERT_EQ(rs.rowCount(), 3);
    EXPECT_TRUE(rs.isNull("reclabel"));
    EXPECT_TRUE(rs.isNull("graphmin"));
    rs.moveNext();
    EXPECT_EQ(rs.text("recdesc"), "Stage");
    rs.moveNext();
    EXPECT_EQ(rs.value("GraphMax"), QVariant(12.5));
    EXPECT_EQ(rs.value("digitsout").toInt(), 3);
}
