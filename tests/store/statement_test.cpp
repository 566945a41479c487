/*
 * Checks Statement, the wrapper of a prepared SQLite statement: binding, stepping, reading columns
 * and the errors thrown on the way. Parameters are numbered from 1 and columns from 0. A value can
 * be read only after step() returned true, and reset() makes the statement run afresh. Dates are
 * rounded to the second and channel values to single precision when they are bound.
 */
#include "Database.h"
#include "DbError.h"
#include "StationSchema.h"
#include "Statement.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <stdexcept>

using store::Database;
using store::DbError;
using store::Statement;

namespace {

class StatementTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Named after the running test, so each test works on a database of its own.
        const QString path = testsupport::tempPath(
            QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".mdb");
        db = std::make_unique<Database>(Database::create(path));
        store::createStationSchema(*db, 2);
    }

    void insertRecord(double day, double chan1)
    {
        Statement q(*db, "INSERT INTO Records (DateTime, chan1) VALUES (?, ?)");
        q.bindDateTime(1, day);
        q.bindSingle(2, chan1);
        q.exec();
    }

    // Held by pointer because the database is made only in SetUp().
    std::unique_ptr<Database> db;
};

} // namespace

TEST_F(StatementTest, DuplicateDateTimeIsDuplicateKey)
{
    insertRecord(37000.5, 1.0);
    try {
        // Adds 0.2 seconds to noon of day 37000, which rounds back to 37000.5 and meets the
        // existing key.
        insertRecord(37000.5 + 0.2 / 86400, 2.0); // the same second once rounded
        FAIL() << "second row stored";
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), SQLITE_CONSTRAINT);
        EXPECT_TRUE(e.isDuplicateKey());
        // The message must carry SQLite's own text, which names the table and column.
        EXPECT_NE(std::string(e.what()).find("UNIQUE constraint failed: Records.DateTime"), std::string::npos)
            << e.what();
    }
}

TEST_F(StatementTest, NullDateTimeIsAnotherConstraintFailure)
{
    Statement q(*db, "INSERT INTO Records (DateTime, chan1) VALUES (?, 1)");
    q.bindNull(1);
    try {
        q.exec();
        FAIL() << "row stored";
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), SQLITE_CONSTRAINT);
        // The primary code is the same as for a duplicate; only the extended code tells the two
        // apart.
        EXPECT_EQ(e.extendedCode(), SQLITE_CONSTRAINT_NOTNULL);
        EXPECT_FALSE(e.isDuplicateKey());
    }
    // The statement stays usable after a failed step.
    q.reset();
    // Replaces the NULL, which would otherwise stay bound, as a reset does not clear bindings in
    // SQLite.
    q.bind(1, 40000.0);
    q.exec();
    EXPECT_EQ(db->changes(), 1);
}

TEST_F(StatementTest, NullRoundTripsForTextsAndNumbers)
{
    Statement write(*db, "INSERT INTO Calibration (DateTime, chan, read1, notes) VALUES (?, ?, ?, ?)");
    write.bindDateTime(1, 1.0);
    write.bind(2, 1);
    write.bindNull(3);
    // Empty text is stored as NULL, as typeof() shows below.
    write.bindText(4, "");
    write.exec();
    // Runs the same statement again without a reset() here, so exec() must leave it ready for new
    // values.
    write.bindDateTime(1, 2.0);
    write.bind(2, std::int64_t{2});
    // Zero is a value and must not come back as NULL.
    write.bind(3, 0.0);
    write.bindText(4, "gauge cleaned");
    write.exec();

    // typeof() is needed because columnText() gives the same empty string for NULL and for empty
    // text.
    Statement read(*db, "SELECT read1, notes, typeof(notes) FROM Calibration ORDER BY DateTime");
    ASSERT_TRUE(read.step());
    EXPECT_TRUE(read.isNull(0));
    EXPECT_TRUE(read.columnValue(0).isNull());
    EXPECT_TRUE(read.isNull(1));
    EXPECT_EQ(read.columnText(1), "");
    EXPECT_EQ(read.columnText(2), "null");
    ASSERT_TRUE(read.step());
    EXPECT_FALSE(read.isNull(0));
    EXPECT_EQ(read.columnValue(0), QVariant(0.0));
    EXPECT_EQ(read.columnText(1), "gauge cleaned");
    EXPECT_FALSE(read.step());
}

TEST_F(StatementTest, WritesRoundDateTimesToTheSecondAndValuesToSinglePrecision)
{
    struct Case {
        const char* name;
        double day;
        double value;
    };
    // 10.49 seconds go down to 10 and 10.51 up to 11. Before the epoch, -1.25 days less 0.3
    // seconds is -108000.3 seconds and rounds to -108000.
    const Case cases[] = {
        {"ExactSecond", 37000.0 + 3600.0 / 86400, 1.5},
        {"JustBelowHalfSecond", 37000.0 + (10.0 + 0.49) / 86400, 0.1},
        {"JustAboveHalfSecond", 37001.0 + (10.0 + 0.51) / 86400, 123.456789},
        {"BeforeEpoch", -1.25 - 0.3 / 86400, -7.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Leaves one row per case, so the query below needs no condition.
        db->exec("DELETE FROM Records");
        insertRecord(c.day, c.value);
        Statement q(*db, "SELECT DateTime, chan1 FROM Records");
        ASSERT_TRUE(q.step());
        const double seconds = q.columnDouble(0) * 86400;
        // Days near 37000 are held to about a millionth of a second, so the product is not exactly
        // whole; the tolerance covers that.
        EXPECT_NEAR(seconds, std::round(c.day * 86400), 1e-4);
        EXPECT_EQ(q.columnDouble(0), store::roundToSecond(c.day));
        EXPECT_EQ(q.columnDouble(1), static_cast<double>(static_cast<float>(c.value)));
    }
    // Beyond the range of single precision the result is an infinity of the same sign, not the
    // largest finite value.
    EXPECT_EQ(store::roundToSingle(-1e300), -std::numeric_limits<double>::infinity());
}

TEST_F(StatementTest, GettersNeedARowAndAColumnInRange)
{
    Statement q(*db, "SELECT DateTime, chan1 AS CHAN1 FROM Records");
    EXPECT_EQ(q.columnCount(), 2);
    EXPECT_EQ(q.columnName(1), "CHAN1");
    EXPECT_EQ(q.columnIndex("chan1"), 1);
    EXPECT_EQ(q.columnIndex("datetime"), 0);
    // The table has chan2, but only the columns of the query count.
    EXPECT_EQ(q.columnIndex("chan2"), -1);
    // There is no row before the first step(), nor after one that returned false.
    EXPECT_THROW(q.columnDouble(0), std::out_of_range);
    EXPECT_FALSE(q.step());
    EXPECT_THROW(q.isNull(0), std::out_of_range);

    insertRecord(1.0, 2.0);
    // The statement had run to its end; it must start again to see the new row.
    q.reset();
    ASSERT_TRUE(q.step());
    EXPECT_EQ(q.columnDouble(1), 2.0);
    EXPECT_THROW(q.columnDouble(2), std::out_of_range);
    EXPECT_THROW(q.columnText(-1), std::out_of_range);
}

TEST_F(StatementTest, PrepareFailureThrows)
{
    try {
        // The constructor prepares the SQL, so a wrong column shows before any step.
        Statement q(*db, "SELECT nosuch FROM Records");
        FAIL() << "prepared";
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), SQLITE_ERROR);
        EXPECT_NE(std::string(e.what()).find("no such column: nosuch"), std::string::npos) << e.what();
    }
    // A quoted name that matches no column is an error too, not a text literal.
    EXPECT_THROW(Statement(*db, "SELECT \"nosuch\" FROM Records"), DbError);
}

TEST_F(StatementTest, BindOfAParameterOutOfRangeThrows)
{
    Statement q(*db, "SELECT ? + 1");
    // The statement has one parameter. The refused bind leaves it usable, as the next lines show.
    EXPECT_THROW(q.bind(2, 1.0), DbError);
    q.bind(1, 41);
    ASSERT_TRUE(q.step());
    EXPECT_EQ(q.columnInt(0), 42);
}
