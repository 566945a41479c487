/*
 * Checks how rating tables, rating equations and journal offsets are read back from the station
 * file. The loaders return one channel's rows in time order and put a sentinel at each end that
 * repeats the nearest real row, so a time before the first or after the last row still falls
 * between two. A channel without rating points gets placeholder tables, while one without rows
 * gets an empty list.
 */
#include "CorrectionLoaders.h"
#include "Segments.h"
#include "StationFixture.h"

#include <gtest/gtest.h>

namespace {

class CorrectionLoadersTest : public StationFixture {
protected:
    store::Database& db() { return shared.StationConn.db(); }
};

// Turns the points into pairs, which can be compared and printed as a whole.
std::vector<std::pair<double, double>> pointsOf(const compute::RatingTable& t)
{
    std::vector<std::pair<double, double>> points;
    for (const compute::RatingPoint& p : t.points)
        points.emplace_back(p.depth, p.flow);
    return points;
}

TEST_F(CorrectionLoadersTest, RatingTablesAreGroupedByDateInDepthOrderAndFramed)
{
    // Tables and points are inserted out of order, and the one of channel 2 must not show up. Two
    // tables plus two sentinels give four.
    addTable(at(2020, 6, 1), {{3, 30}, {1, 10}, {2, 20}});
    addTable(at(2020, 1, 1), {{5, 50}});
    addTable(at(2020, 3, 1), {{9, 90}, {8, 80}}, 2);
    const std::vector<compute::RatingTable> tables = compute::LoadRatingTables(db(), 1);

    ASSERT_EQ(tables.size(), 4u);
    const std::vector<double> dates{compute::SentinelStart, at(2020, 1, 1), at(2020, 6, 1), compute::SentinelEnd};
    for (std::size_t t = 0; t < tables.size(); ++t)
        EXPECT_EQ(tables[t].DateTime, dates[t]) << t;
    using Points = std::vector<std::pair<double, double>>;
    EXPECT_EQ(pointsOf(tables[0]), (Points{{5, 50}}));
    EXPECT_EQ(pointsOf(tables[1]), (Points{{5, 50}}));
    EXPECT_EQ(pointsOf(tables[2]), (Points{{1, 10}, {2, 20}, {3, 30}}));
    EXPECT_EQ(pointsOf(tables[3]), (Points{{1, 10}, {2, 20}, {3, 30}}));
}

TEST_F(CorrectionLoadersTest, ChannelWithoutPointsGetsThePlaceholderTables)
{
    // The table of channel 1 has a header but no points. All three tables then hold the points (0,
    // 0) and (1, 1), and nothing is borrowed from channel 2.
    addTable(at(2020, 1, 1), {}, 1);
    addTable(at(2020, 1, 1), {{1, 2}, {2, 4}}, 2);
    const std::vector<compute::RatingTable> tables = compute::LoadRatingTables(db(), 1);
    ASSERT_EQ(tables.size(), 3u);
    for (const compute::RatingTable& t : tables)
        EXPECT_EQ(pointsOf(t), (std::vector<std::pair<double, double>>{{0, 0}, {1, 1}}));
    EXPECT_EQ(tables[2].DateTime, compute::SentinelEnd);
}

TEST_F(CorrectionLoadersTest, RowsComeInTimeOrderFramedBySentinels)
{
    addEquation(at(2020, 5, 1), 1, 2, 3);
    addEquation(at(2020, 2, 1), 4, 5, 6);
    addJournal(at(2020, 4, 1), 1.0, 2.0, true);
    addJournal(at(2020, 3, 1), 3.0, std::nullopt, true);

    const std::vector<compute::RatingRow> ratings = compute::LoadRatingRows(db(), 1);
    ASSERT_EQ(ratings.size(), 4u);
    EXPECT_EQ(ratings[0].DateTime, compute::SentinelStart);
    // The start sentinel carries the values of the earliest equation, the one of February, though
    // it was inserted second.
    EXPECT_EQ(ratings[0].A, 4.0);
    EXPECT_EQ(ratings[1].DateTime, at(2020, 2, 1));
    EXPECT_EQ(ratings[2].c, 3.0);
    EXPECT_EQ(ratings[2].RatingTable, 0.0);
    EXPECT_EQ(ratings[3].DateTime, compute::SentinelEnd);
    EXPECT_EQ(ratings[3].A, 1.0);

    const std::vector<compute::OffsetRow> offsets = compute::LoadOffsetRows(db(), 1);
    ASSERT_EQ(offsets.size(), 4u);
    EXPECT_EQ(offsets[0].read1, 3.0);
    // A marked entry without a hand value is kept as a row with an empty field, not dropped.
    EXPECT_EQ(offsets[1].actual1, std::nullopt);
    EXPECT_EQ(offsets[2].DateTime, at(2020, 4, 1));
    EXPECT_EQ(offsets[3].actual1, 2.0);

    // No rows means no sentinels either, so callers can test for an empty list.
    EXPECT_TRUE(compute::LoadRatingRows(db(), 2).empty());
    EXPECT_TRUE(compute::LoadOffsetRows(db(), 2).empty());
}

} // namespace
