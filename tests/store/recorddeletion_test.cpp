/*
 * Checks deleting records and blanking one channel over a range of times, where both ends belong
 * to the range. One table of ranges is run through both functions, and each time the returned
 * count and the complete contents left in the file are compared with what the case lists. The
 * remaining tests cover a row with all channels blank and writes that are refused, after which the
 * data must be whole and the connection usable.
 */
#include "Database.h"
#include "DbError.h"
#include "RecordDeletion.h"
#include "RecordsStation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

using namespace recordsstation;
using store::Database;

namespace {

// One range, given as two rows plus shifts, and the rows it must hit. The shifts put an end
// between records: row 1 plus 60 s to row 1 plus 1800 s runs from one to thirty minutes after that
// record, and the next comes after an hour, so nothing is hit.
struct RangeCase {
    const char* name;
    int fromRow;
    int toRow;
    double fromShift; ///< days added to the From time
    double toShift;
    std::vector<int> hitRows;
};

// GoogleTest finds this by its argument type and prints the case's name; without it a failure
// would show the raw bytes of the struct.
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

// Five records an hour apart: rows 0..4.
const RangeCase rangeCases[] = {
    {"FromEqualToIsOneRecord", 2, 2, 0, 0, {2}},
    {"BothEndsIncluded", 1, 3, 0, 0, {1, 2, 3}},
    {"OneSecondShortMissesTheEnds", 1, 3, 1.0 / 86400, -1.0 / 86400, {2}},
    {"RangeBetweenRecordsHitsNothing", 1, 1, 60.0 / 86400, 1800.0 / 86400, {}},
    {"RangeBeforeAllRecordsHitsNothing", 0, 0, -10, -1, {}},
    {"FromLaterThanToHitsNothing", 3, 1, 0, 0, {}},
    {"WholeTable", 0, 4, 0, 0, {0, 1, 2, 3, 4}},
};

class DeletionRange : public ::testing::TestWithParam<RangeCase> {};

bool hit(const RangeCase& c, int row)
{
    return std::find(c.hitRows.begin(), c.hitRows.end(), row) != c.hitRows.end();
}

} // namespace

TEST_P(DeletionRange, DeleteRecordsRemovesExactlyTheRange)
{
    const RangeCase& c = GetParam();
    // The prefixes del_ and blank_ keep the two tests from sharing a file, and the case name
    // separates the cases.
    Database db = Database::open(makeStation(QStringLiteral("del_%1.mdb").arg(c.name), 5));
    const int n = store::deleteRecords(db, timeOf(c.fromRow) + c.fromShift, timeOf(c.toRow) + c.toShift);
    EXPECT_EQ(n, static_cast<int>(c.hitRows.size()));
    std::vector<double> expected;
    for (int i = 0; i < 5; ++i)
        if (!hit(c, i))
            expected.push_back(timeOf(i));
    EXPECT_EQ(readTimes(db), expected);
}

TEST_P(DeletionRange, BlankChannelNullsOnlyThatChannelInTheRange)
{
    const RangeCase& c = GetParam();
    Database db = Database::open(makeStation(QStringLiteral("blank_%1.mdb").arg(c.name), 5));
    // Channel 4 has neighbours on both sides, so a column that is off by one in either direction
    // shows up.
    const int k = 4;
    const int n = store::blankChannel(db, k, timeOf(c.fromRow) + c.fromShift, timeOf(c.toRow) + c.toShift);
    EXPECT_EQ(n, static_cast<int>(c.hitRows.size()));
    const std::vector<Row> rows = readRows(db);
    ASSERT_EQ(rows.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].time, timeOf(i));
        for (int ch = 1; ch <= channels; ++ch) {
            // For BothEndsIncluded only channel 4 of rows 1, 2 and 3 is expected empty; every
            // other cell must still hold its original value.
            const auto expected = ch == k && hit(c, i) ? std::nullopt : std::optional<double>(valueOf(i, ch));
            EXPECT_EQ(rows[i].values[ch - 1], expected) << "channel " << ch;
        }
    }
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Records, DeletionRange, ::testing::ValuesIn(rangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RecordDeletion, BlankingEveryChannelKeepsTheRow)
{
    Database db = Database::open(makeStation("allblank.mdb", 3));
    // Even with its last value gone the record remains with its time; only deleteRecords takes
    // rows away.
    for (int k = 1; k <= channels; ++k)
        store::blankChannel(db, k, timeOf(1), timeOf(1));
    const std::vector<Row> rows = readRows(db);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].time, timeOf(1));
    for (const auto& v : rows[1].values)
        EXPECT_FALSE(v.has_value());
}

TEST(RecordDeletion, FailureChangesNothing)
{
    struct Case {
        const char* name;
        bool lockByOther; ///< else the connection may only read
    };
    // Two ways to refuse a write: another connection holds the write lock, or this connection is
    // set to read only.
    for (const Case c : {Case{"locked", true}, Case{"readOnly", false}}) {
        SCOPED_TRACE(c.name);
        const QString path = makeStation(QStringLiteral("fail_%1.mdb").arg(c.name), 5);
        Database db = Database::open(path);
        Database other = Database::open(path);
        if (c.lockByOther)
            other.exec("BEGIN IMMEDIATE");
        else
            db.exec("PRAGMA query_only = ON");
        // Both functions are tried in each state, over the whole table, so a partial change would
        // show in any row.
        for (bool wholeRecords : {true, false}) {
            try {
                if (wholeRecords)
                    store::deleteRecords(db, timeOf(0), timeOf(4));
                else
                    store::blankChannel(db, 2, timeOf(0), timeOf(4));
                ADD_FAILURE() << "the deletion did not fail";
            } catch (const store::DbError& e) {
                EXPECT_TRUE(e.code() == 5 /* SQLITE_BUSY */ || e.code() == 8 /* SQLITE_READONLY */) << e.what();
            }
        }
        if (c.lockByOther)
            other.exec("ROLLBACK");
        // Needed for the readOnly case, where the deletion at the end has to succeed; in the other
        // case it changes nothing.
        db.exec("PRAGMA query_only = OFF");
        const std::vector<Row> rows = readRows(db);
        ASSERT_EQ(rows.size(), 5u);
        // Row 3, channel 2 lies in the range both calls aimed at, so it shows that neither took
        // effect.
        EXPECT_EQ(rows[3].values[1], valueOf(3, 2));
        // The failed deletion left no transaction open behind it.
        EXPECT_NO_THROW(store::deleteRecords(db, timeOf(0), timeOf(0)));
    }
}
