/*
 * Checks RecordsModel, a Qt table model that reads a station's records in pages, against files
 * whose contents timeOf() and valueOf() give from the row number. One file of several pages is
 * made for the whole suite and only read; tests that blank, delete or update records make a file
 * of their own. Such changes go through the store on the same connection, and the model is then
 * told of them by reload().
 */
#include "Database.h"
#include "DbError.h"
#include "RecordDeletion.h"
#include "RecordsModel.h"
#include "RecordsStation.h"

#include <gtest/gtest.h>

#include <random>

using namespace recordsstation;
using store::Database;
using store::RecordsModel;

namespace {

constexpr int pageRows = RecordsModel::pageRows;
// Several pages and a short last one.
constexpr int rows = pageRows * 5 + 37;

class RecordsModelTest : public ::testing::Test {
protected:
    // Runs once for the suite, so a test that uses s_path must leave the file as it is.
    static void SetUpTestSuite() { s_path = makeStation("model.mdb", rows); }
    static inline QString s_path;
};

// A failed ASSERT leaves only this helper, so the caller's loop goes on with the next row; the
// trace names the row that failed.
void expectRow(const RecordsModel& model, int row)
{
    SCOPED_TRACE(row);
    ASSERT_EQ(model.dateTime(row), timeOf(row));
    for (int k = 1; k <= channels; ++k)
        ASSERT_EQ(model.value(row, k), valueOf(row, k));
}

} // namespace

TEST_F(RecordsModelTest, ReadsEveryRowWhateverTheOrderOfAccess)
{
    struct Order {
        const char* name;
        std::vector<int> rowsInOrder;
    };
    std::vector<int> forward(rows), backward(rows), shuffled(rows);
    for (int i = 0; i < rows; ++i)
        forward[i] = backward[rows - 1 - i] = shuffled[i] = i;
    // The fixed seed repeats the same order on each run, so a failure can be reproduced.
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
    // Middle pages first, then outwards: pages are found next to ones already read from both sides.
    std::vector<int> fromMiddle;
    // With 5 rows the middle is 2 and the order is 2, 3, 1, 4, 0. The test d > 0 keeps the middle
    // row from being added twice.
    for (int d = 0; d < rows; ++d) {
        const int mid = rows / 2;
        if (mid + d < rows)
            fromMiddle.push_back(mid + d);
        if (d > 0 && mid - d >= 0)
            fromMiddle.push_back(mid - d);
    }
    for (const Order& o : {Order{"forward", forward}, Order{"backward", backward}, Order{"shuffled", shuffled},
                           Order{"fromMiddle", fromMiddle}}) {
        SCOPED_TRACE(o.name);
        // A fresh connection and model for each order, so that no page read by the order before
        // helps this one.
        Database db = Database::open(s_path);
        RecordsModel model(db, channels);
        ASSERT_EQ(model.rowCount(), rows);
        for (int row : o.rowsInOrder)
            expectRow(model, row);
    }
}

TEST_F(RecordsModelTest, ShowsDatesValuesAndCaptionsReadOnly)
{
    Database db = Database::open(makeStation("shown.mdb", 2));
    // Both ends of the range are included: the same time twice blanks just row 1.
    store::blankChannel(db, 3, timeOf(1), timeOf(1));
    RecordsModel model(db, channels);
    // Captions go by column, the time first. Column 3 gets none, so its header is an invalid
    // QVariant.
    model.setColumnCaptions({"DateTime", "Weir Stage", "Weir Flow"});
    EXPECT_EQ(model.columnCount(), channels + 1);
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), "1/1/2000 12:00:30 AM");
    EXPECT_EQ(model.data(model.index(1, 2)).toString(), "12");
    EXPECT_FALSE(model.data(model.index(1, 3)).isValid());
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Weir Stage");
    EXPECT_FALSE(model.headerData(3, Qt::Horizontal).isValid());
    EXPECT_FALSE(model.flags(model.index(0, 1)).testFlag(Qt::ItemIsEditable));
}

TEST(RecordsModel, ShowsChannelValuesToTheirSinglePrecision)
{
    struct Case {
        double written;
        const char* shown;
    };
    // Seven significant digits hide the error of single precision: 12.3 widens to 12.30000019 but
    // shows as 12.3, and 1234567.9 is stored as 1234567.875 and shows as 1234568.
    const Case cases[] = {{12.3, "12.3"}, {-0.1, "-0.1"}, {1234567.9, "1234568"}, {3.14159265, "3.141593"},
                          {0.0001, "0.0001"}};
    Database db = Database::open(makeStation("singles.mdb", 1));
    RecordsModel model(db, channels);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        store::Statement update(db, "UPDATE Records SET chan1 = ?");
        update.bindSingle(1, c.written);
        update.exec();
        model.reload();
        EXPECT_EQ(model.data(model.index(0, 1)).toString(), c.shown);
    }
}

TEST_F(RecordsModelTest, ReloadShowsDeletionsAndBlanks)
{
    const QString path = makeStation("reload.mdb", pageRows * 2);
    Database db = Database::open(path);
    RecordsModel model(db, channels);
    // Reads the last page before the change, so that reload() has something outdated to replace.
    expectRow(model, pageRows * 2 - 1);

    store::blankChannel(db, 2, timeOf(0), timeOf(pageRows * 2 - 1));
    int changed = 0;
    int reset = 0;
    QObject::connect(&model, &RecordsModel::dataChanged, [&] { ++changed; });
    QObject::connect(&model, &RecordsModel::modelReset, [&] { ++reset; });
    // With the row count unchanged, one dataChanged is enough; a reset would make views lose their
    // selection and scroll position.
    model.reload();
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(reset, 0);
    EXPECT_FALSE(model.value(pageRows * 2 - 1, 2).has_value());

    // Takes out rows 1 to pageRows, both included. Row 0 and the pageRows - 1 rows after the gap
    // remain, so old row pageRows + 1 becomes row 1.
    store::deleteRecords(db, timeOf(1), timeOf(pageRows));
    model.reload();
    EXPECT_EQ(reset, 1);
    ASSERT_EQ(model.rowCount(), pageRows);
    EXPECT_EQ(model.dateTime(0), timeOf(0));
    EXPECT_EQ(model.dateTime(1), timeOf(pageRows + 1));
    EXPECT_EQ(model.dateTime(pageRows - 1), timeOf(pageRows * 2 - 1));
    EXPECT_THROW(model.dateTime(pageRows), std::out_of_range);
}

TEST_F(RecordsModelTest, RowAfterCountsRowsUpToTheTime)
{
    Database db = Database::open(s_path);
    RecordsModel model(db, channels);
    // Times count in days, so this is a day before the first row.
    EXPECT_EQ(model.rowAfter(timeOf(0) - 1), 0);
    EXPECT_EQ(model.rowAfter(timeOf(0)), 1);
    EXPECT_EQ(model.rowAfter(timeOf(10) + hour / 2), 11);
    // At the last time the result is rowCount(), one past the last valid row.
    EXPECT_EQ(model.rowAfter(timeOf(rows - 1)), rows);
}

TEST(RecordsModel, EmptyTableAndMissingChannelColumn)
{
    Database db = Database::open(makeStation("emptymodel.mdb", 0));
    RecordsModel model(db, channels);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_THROW(model.dateTime(0), std::out_of_range);
    // A missing channel column shows in the constructor, not at the first read.
    EXPECT_THROW(RecordsModel(db, channels + 1), store::DbError);
}
