/*
 * Checks how daily and instantaneous series become the table a chart draws from. Row 0 stays
 * empty, points start at row 1 with the date in column 0 and the series after it, and an empty row
 * marks each gap so that the line breaks there. rowCount is the index of one more empty row after
 * the last point. The switches decoded from a number choose which daily series are filled in and
 * named in the title.
 */
#include "GraphTable.h"

#include "DayNumber.h"

#include <gtest/gtest.h>

using namespace reports;

namespace {

double day(int d) { return text::dateSerial(2002, 3, d); }

// The offsets differ for each series, so a value found in the wrong column shows up: day 5 gives
// 15, 25, 35 and 45.
DailySeriesData days(const std::vector<int>& numbers)
{
    DailySeriesData s;
    for (int d : numbers) {
        s.DayDate.push_back(day(d));
        s.DayMean.push_back(10 + d);
        s.DayMin.push_back(20 + d);
        s.DayMax.push_back(30 + d);
        s.DayTotal.push_back(40 + d);
    }
    return s;
}

// A row counts as filled when it has a date, whether or not any series has a value there.
std::vector<int> filledRows(const GraphTable& t)
{
    std::vector<int> rows;
    for (int r = 0; r < t.data.rows(); ++r)
        if (t.data.cell(r, 0))
            rows.push_back(r);
    return rows;
}

constexpr std::array<bool, 4> all{true, true, true, true};

} // namespace

TEST(GraphTableTest, MissingDaysLeaveOneEmptyRowEach)
{
    const GraphTable t = dailyGraphTable(days({1, 2, 3, 5, 6, 10, 11}), all);
    // The table is sized for the worst case, not for the breaks found: 17 rows for 7 points, of
    // which rowCount uses fewer.
    EXPECT_EQ(t.data.rows(), 2 * 7 + 3);
    EXPECT_EQ(t.data.columns(), 5);
    // Day 3 to 5 and day 6 to 10 each break once, however many days are missing.
    EXPECT_EQ(filledRows(t), (std::vector{1, 2, 3, 5, 6, 8, 9}));
    // Seven points, two breaks and the closing empty row make 10.
    EXPECT_EQ(t.rowCount, 7 + 2 + 1);
    EXPECT_FALSE(t.data.cell(t.rowCount, 0));
    EXPECT_EQ(t.data.cell(5, 0), day(5));
    EXPECT_EQ(t.data.cell(5, 1), 15);
    EXPECT_EQ(t.data.cell(5, 4), 45);
}

TEST(GraphTableTest, SwitchesReadTheDigitsAfterTheLeadingOne)
{
    struct Case {
        int outputSeries;
        std::array<bool, 4> on;
    };
    // The digits are read from the left after the first one: 11010 gives on, off, on, off. In 101
    // just two digits follow, so the second series is on and the rest stay off.
    const Case cases[] = {
        {11010, {true, false, true, false}}, {10000, {false, false, false, false}},
        {11111, {true, true, true, true}},   {10001, {false, false, false, true}},
        {101, {false, true, false, false}},  {0, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outputSeries);
        EXPECT_EQ(dailySeriesSwitches(c.outputSeries), c.on);
    }
}

TEST(GraphTableTest, SwitchedOffSeriesStayEmpty)
{
    const GraphTable t = dailyGraphTable(days({1, 2}), dailySeriesSwitches(10000));
    // The dates still take their rows when all series are off, so the count is two days plus one.
    EXPECT_EQ(t.rowCount, 3);
    for (int r = 1; r <= 2; ++r)
        for (int s = 1; s <= 4; ++s)
            EXPECT_FALSE(t.data.cell(r, s)) << r << "," << s;

    const GraphTable some = dailyGraphTable(days({1}), dailySeriesSwitches(11010));
    EXPECT_EQ(some.rowCount, 2);
    EXPECT_EQ(some.data.cell(1, 1), 11);
    EXPECT_FALSE(some.data.cell(1, 2));
    EXPECT_EQ(some.data.cell(1, 3), 31);
    EXPECT_FALSE(some.data.cell(1, 4));
}

TEST(GraphTableTest, NoPointsGiveRowCountOne)
{
    EXPECT_EQ(dailyGraphTable({}, all).rowCount, 1);
    EXPECT_EQ(instGraphTable({}, 1.0 / 96).rowCount, 1);
}

TEST(GraphTableTest, InstantaneousGapIsMoreThanTheDataGap)
{
    const double gap = 15.0 / 1440;
    InstSeriesData s;
    // Stored times are whole seconds; their differences carry float noise around the data gap.
    for (int k = 0; k < 200; ++k)
        s.InstDate.push_back(text::roundToSecond(day(1) + k * gap));
    s.InstValue.assign(s.InstDate.size(), 1.5);
    // 200 points at exactly the gap make no break, so the count is 200 plus the closing row.
    EXPECT_EQ(instGraphTable(s, gap).rowCount, 201);

    // One second more than the 15 minute gap is enough for a break, so the allowance for noise has
    // to stay below a second.
    s.InstDate.push_back(text::roundToSecond(s.InstDate.back() + gap + 1.0 / 86400));
    s.InstValue.push_back(std::nullopt);
    const GraphTable t = instGraphTable(s, gap);
    EXPECT_EQ(t.rowCount, 201 + 1 + 1);
    EXPECT_FALSE(t.data.cell(201, 0));
    EXPECT_EQ(t.data.cell(202, 0), s.InstDate.back());
    EXPECT_FALSE(t.data.cell(202, 1)); // an empty value stays empty, its date stays
    EXPECT_EQ(t.data.cell(200, 1), 1.5);
    EXPECT_EQ(t.data.columns(), 2);
}

TEST(GraphTableTest, DailyTitleListsTheShownSeries)
{
    EXPECT_EQ(dailyGraphTitle("Upper Weir", dailySeriesSwitches(11010), "Stage"),
              "Upper Weir - Daily Mean, Max Stage");
    // With no series shown the list is empty, and the spaces on both sides of it remain.
    EXPECT_EQ(dailyGraphTitle("Upper Weir", dailySeriesSwitches(10000), "Stage"), "Upper Weir - Daily  Stage");
    EXPECT_EQ(dailyGraphTitle("", dailySeriesSwitches(11111), ""), " - Daily Mean, Min, Max, Total ");
}
