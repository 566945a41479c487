/*
 * Checks the reduction of a series to one row per day with mean, minimum, maximum and total. The
 * mean is weighted by time: each value counts for the gap to the next value, capped at the data
 * gap, and the last one for the full data gap. The total is the plain sum of the day's values.
 * Hand-worked cases call the summary directly, while the fixture tests go through the station file
 * and include the loading step.
 */
#include "ChannelSeries.h"
#include "DailySummary.h"
#include "DayNumber.h"
#include "StationFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <string>

namespace {

// Dates are day numbers, so hours and minutes are fractions of 1.
constexpr double hour = 1.0 / 24;
constexpr double minute = hour / 60;
constexpr double day0 = 45000; // a midnight

struct Row {
    double date;
    double mean;
    double min;
    double max;
    double total;
};

// Gathers the parallel arrays of the series into rows, so that a day can be compared as one unit.
std::vector<Row> rowsOf(const DailySeriesData& s)
{
    std::vector<Row> rows;
    for (int i = 0; i < s.DayCount(); ++i)
        rows.push_back({s.DayDate[i], s.DayMean[i], s.DayMin[i], s.DayMax[i], s.DayTotal[i]});
    return rows;
}

// Dates, minima and maxima are taken over unchanged and must match exactly. Means and totals come
// from sums and get a small tolerance.
void expectRows(const std::vector<Row>& got, const std::vector<Row>& expected)
{
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].date, expected[i].date);
        EXPECT_NEAR(got[i].mean, expected[i].mean, 1e-9);
        EXPECT_EQ(got[i].min, expected[i].min);
        EXPECT_EQ(got[i].max, expected[i].max);
        EXPECT_NEAR(got[i].total, expected[i].total, 1e-9);
    }
}

struct Case {
    std::string name;
    std::vector<double> dates;
    std::vector<std::optional<double>> values;
    std::vector<Row> expected; // with a data gap of one hour
};

// GoogleTest finds this by argument type and prints the case name in place of the raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class SummariseDays : public ::testing::TestWithParam<Case> {};

TEST_P(SummariseDays, GivesOneRowPerDayWithValues)
{
    const Case& c = GetParam();
    expectRows(rowsOf(compute::summariseDays(c.dates, c.values, hour)), c.expected);
}

// In the first case the values 1, 3 and 5 weigh 15, 45 and 60 minutes: (15 + 135 + 300) / 120 =
// 3.75, with a total of 9. A series whose only value is its last entry gives no row, but the same
// value followed by an empty entry does. In the last case -1.5 belongs to day -2, so days are
// found by rounding down, not toward zero.
INSTANTIATE_TEST_SUITE_P(
    Days, SummariseDays,
    ::testing::ValuesIn(std::vector<Case>{
        {"WeightsOfFifteenFortyFiveAndSixtyMinutes",
         {day0, day0 + 15 * minute, day0 + hour},
         {1.0, 3.0, 5.0},
         {{day0, 3.75, 1, 5, 9}}},
        {"EqualGapsGiveThePlainAverage", {day0 + hour, day0 + 2 * hour}, {2.0, 4.0}, {{day0, 3, 2, 4, 6}}},
        {"TwoDayGapWeighsTheDataGapAndLeavesTheGapDaysOut",
         {day0 + 2 * hour, day0 + 2 * hour + 30 * minute, day0 + 2 + hour},
         {2.0, 8.0, 6.0},
         // 2 for 30 minutes, 8 for one hour (the gap is capped); the later day gets its own row.
         {{day0, (2 * 0.5 + 8.0) / 1.5, 2, 8, 10}, {day0 + 2, 6, 6, 6, 6}}},
        {"LateValueCountsForItsOwnDayOnly",
         {day0 + 22 * hour, day0 + 23 * hour, day0 + 1 + hour},
         {1.0, 4.0, 9.0},
         {{day0, 2.5, 1, 4, 5}, {day0 + 1, 9, 9, 9, 9}}},
        {"OneValue", {day0}, {1.0}, {}},
        {"OnlyValueIsTheLastEntry", {day0, day0 + hour}, {std::nullopt, 1.0}, {}},
        {"OnlyValueFollowedByAnEmptyEntry", {day0, day0 + hour}, {5.0, std::nullopt}, {{day0, 5, 5, 5, 5}}},
        {"NoValue", {day0, day0 + hour}, {std::nullopt, std::nullopt}, {}},
        {"NoEntry", {}, {}, {}},
        {"EmptyEntriesAreSkipped",
         {day0, day0 + 10 * minute, day0 + 30 * minute},
         {2.0, std::nullopt, 6.0},
         {{day0, (2 * 0.5 + 6) / 1.5, 2, 6, 8}}},
        {"AllOnOneDayLastWeighsTheFullGap",
         {day0 + hour, day0 + 90 * minute, day0 + 2 * hour},
         {3.0, 6.0, 9.0},
         {{day0, (3 * 0.5 + 6 * 0.5 + 9) / 2, 3, 9, 18}}},
        {"NegativeValuesAndDaysBeforeDayZero",
         {-1.5, -1 + hour},
         {-4.0, -2.0},
         {{-2, -4, -4, -4, -4}, {-1, -2, -2, -2, -2}}},
    }),
    [](const auto& info) { return info.param.name; });

TEST(SummariseDaysGap, ZeroDataGapGivesNoRow)
{
    const std::vector<double> dates{day0, day0 + hour};
    const std::vector<std::optional<double>> values{1.0, 2.0};
    // With no gap allowed all weights are zero, and a day without weight has no mean.
    EXPECT_EQ(compute::summariseDays(dates, values, 0).DayCount(), 0);
}

class ComputeDailySummaryTest : public StationFixture {};

// A second, plain reading of the rule: each value's weight is the capped gap to the next value (the
// full gap for the last), summed per day of the value.
std::map<double, double> referenceMeans(const std::vector<std::pair<double, double>>& points, double gap)
{
    std::map<double, std::pair<double, double>> sums;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // With a gap of 90 minutes, a value followed after 20 minutes weighs 20 and one followed
        // after 200 weighs 90.
        const double w = i + 1 < points.size() ? std::min(points[i + 1].first - points[i].first, gap) : gap;
        // Rounding down gives the day of the value itself, so a weight that reaches past midnight
        // is not split between days.
        auto& [sw, swv] = sums[std::floor(points[i].first)];
        sw += w;
        swv += w * points[i].second;
    }
    std::map<double, double> means;
    for (const auto& [day, s] : sums)
        means[day] = s.second / s.first;
    return means;
}

TEST_F(ComputeDailySummaryTest, MeansAgreeWithAPlainComputation)
{
    // The fixed seed repeats the same data on each run with the same standard library.
    std::mt19937 random(11);
    // Steps run up to 200 minutes against a gap of 90, so both capped and uncapped weights occur.
    std::uniform_int_distribution<int> stepMinutes(1, 200);
    std::uniform_real_distribution<double> value(-5, 50);
    std::bernoulli_distribution missing(0.1);
    std::vector<std::pair<double, double>> points;
    const double start = at(2021, 6, 1);
    double t = start;
    int minutes = 0;
    for (int i = 0; i < 400; ++i) {
        minutes += stepMinutes(random);
        // Each time is worked out from the start and the whole number of minutes, so rounding
        // errors do not add up over 400 steps.
        t = text::roundToSecond(start + text::timeSerial(0, minutes, 0));
        if (missing(random)) {
            // An empty reading is stored but left out of the reference, because the gap is
            // measured to the next value and not to the next record.
            addRecord(t, std::nullopt);
            continue;
        }
        // The file keeps single precision, so the reference must use the value as it will be read
        // back.
        const double v = static_cast<float>(value(random));
        addRecord(t, v);
        points.emplace_back(t, v);
    }
    shared.StationInfo.TimeIncrement = 90 * minute;
    compute::ComputeDailySummary(shared, start, t + 1, 1);

    const std::map<double, double> expected = referenceMeans(points, 90 * minute);
    ASSERT_EQ(shared.DailySeries.DayCount(), static_cast<int>(expected.size()));
    int i = 0;
    // The map is sorted by day, which is the order expected of the summary rows.
    for (const auto& [day, mean] : expected) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shared.DailySeries.DayDate[i], day);
        EXPECT_NEAR(shared.DailySeries.DayMean[i], mean, 1e-9);
        ++i;
    }
}

TEST_F(ComputeDailySummaryTest, RecordAtTheMidnightAfterThePeriodGetsItsOwnRow)
{
    const double periodEnd = at(2020, 5, 31);
    // The period ends at the midnight after 31 May and includes it. The value 7 stored there opens
    // a row for 1 June, while the 9 one hour later is outside.
    addRecord(periodEnd + 23 * hour, 2.0);
    addRecord(periodEnd + 1, 7.0);
    addRecord(periodEnd + 1 + hour, 9.0);
    compute::ComputeDailySummary(shared, at(2020, 5, 1), periodEnd + 1, 1);
    expectRows(rowsOf(shared.DailySeries), {{periodEnd, 2, 2, 2, 2}, {periodEnd + 1, 7, 7, 7, 7}});
    EXPECT_EQ(shared.InstSeries.InstCount(), 2);
}

TEST_F(ComputeDailySummaryTest, FailedLoadLeavesNoRows)
{
    addRecord(at(2020, 1, 1), 1.0);
    addRecord(at(2020, 1, 1, 1), 1.0);
    compute::ComputeDailySummary(shared, at(2020, 1, 1), at(2020, 1, 2), 1);
    // The first summary must leave a row, or the empty result below would prove nothing.
    ASSERT_EQ(shared.DailySeries.DayCount(), 1);
    compute::ComputeDailySummary(shared, at(2021, 1, 1), at(2021, 1, 2), 1);
    EXPECT_EQ(shared.DailySeries.DayCount(), 0);
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].text, QString::fromLatin1(compute::NoDataMessage));
}

} // namespace
