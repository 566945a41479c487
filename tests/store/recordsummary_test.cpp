/*
 * Checks that recordSummary() counts 0 for a new station, counts rows whose channel is NULL, and
 * finds the first and last time by value: the earliest is inserted second here.
 */
#include "Database.h"
#include "RecordSummary.h"
#include "StationSchema.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

TEST(RecordSummary, CountsRowsAndFindsFirstAndLastTimeWhateverTheirStoredOrder)
{
    store::Database db = store::Database::create(testsupport::tempPath("summary.mdb"));
    store::createStationSchema(db, 1);
    store::RecordSummary empty = store::recordSummary(db);
    EXPECT_EQ(empty.count, 0);

    db.exec("INSERT INTO Records (DateTime, chan1) VALUES (37300.5, 1), (37257.25, NULL), (37400, 3)");
    const store::RecordSummary s = store::recordSummary(db);
    EXPECT_EQ(s.count, 3);
    EXPECT_DOUBLE_EQ(s.first, 37257.25);
    EXPECT_DOUBLE_EQ(s.last, 37400);
}
