#include "Database.h"
#include "DbError.h"
#include "RecordFeed.h"
#include "StationSchema.h"
#include "Statement.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

QString feedSelect() { return QStringLiteral("SELECT * FROM ") + QLatin1String(store::RecordFeed::feedTable); }

} // namespace

// The rows come out as the inserts of single rows would store them: values widened from single
// precision, no value as Null; and each run reads the rows shown last.
TEST(RecordFeed, ShowsTheRowsAsTheyWouldBeBound)
{
    store::Database db = store::Database::create(testsupport::tempPath("feed.mdb"));
    store::createStationSchema(db, 2);
    store::RecordFeed feed(db, 2);
    const double times[] = {store::roundToSecond(37257.25 + 1.0 / 86400), 37257.5};
    const float values[] = {0.1f, std::numeric_limits<float>::quiet_NaN(), -3.4e38f, 7};
    store::Statement select(db, feedSelect());
    feed.show(times, values, 2);
    ASSERT_TRUE(select.step());
    EXPECT_EQ(select.columnDouble(0), times[0]);
    EXPECT_EQ(select.columnDouble(1), static_cast<double>(0.1f));
    EXPECT_TRUE(select.isNull(2));
    ASSERT_TRUE(select.step());
    EXPECT_EQ(select.columnDouble(1), static_cast<double>(-3.4e38f));
    EXPECT_EQ(select.columnDouble(2), 7.0);
    EXPECT_FALSE(select.step());

    select.reset();
    feed.show(times + 1, values + 2, 1);
    ASSERT_TRUE(select.step());
    EXPECT_EQ(select.columnDouble(0), 37257.5);
    EXPECT_FALSE(select.step());
    feed.show(times, values, 0);
    select.reset();
    EXPECT_FALSE(select.step());
}

// The table lives on the connection only: nothing of it reaches the file, no stored schema can use
// it, and it is gone with the feed.
TEST(RecordFeed, NeverReachesTheFileAndEndsWithTheFeed)
{
    const QString path = testsupport::tempPath("feedfile.mdb");
    {
        store::Database db = store::Database::create(path);
        store::createStationSchema(db, 1);
        {
            store::RecordFeed feed(db, 1);
            const QString name = QLatin1String(store::RecordFeed::feedTable);
            EXPECT_THROW(db.exec(QStringLiteral("CREATE VIRTUAL TABLE kept USING %1").arg(name)), store::DbError);
            db.exec(QStringLiteral("CREATE VIEW v AS SELECT * FROM %1").arg(name));
            EXPECT_THROW(db.exec(QStringLiteral("SELECT * FROM v")), store::DbError);
            db.exec(QStringLiteral("DROP VIEW v"));
        }
        EXPECT_THROW(store::Statement(db, feedSelect()), store::DbError);
    }
    store::Database reopened = store::Database::open(path);
    store::Statement tables(reopened, QStringLiteral("SELECT group_concat(name) FROM sqlite_master"));
    tables.step();
    EXPECT_EQ(tables.columnText(0), QStringLiteral("Information,Records,Calibration,ConversionEq,ConversionT"));

    // A table of the feed's name would be read in its place: refused.
    reopened.exec(QStringLiteral("CREATE TEMP TABLE ") + QLatin1String(store::RecordFeed::feedTable) + QStringLiteral(" (x)"));
    EXPECT_THROW(store::RecordFeed(reopened, 1), store::DbError);
}
