/*
 * Checks the arithmetic behind the chart axes without drawing anything. valueSteps turns a value
 * range into major and minor steps, dateAxisRow picks day steps or a month stride from the length
 * of the period, monthStarts lists the first days of months, and forEachInRun walks an axis by
 * repeated addition. The cases sit mostly at the limits where one choice gives way to the next.
 */
#include "ChartAxes.h"
#include "DayNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace reports;

namespace {

// The steps expected for one value range. In the table a major step of 2 splits into four minor
// steps of 0.5, the others into five, as 50 into 10.
struct StepCase {
    double range;
    double major;
    double minor;
    const char* name;
};

TEST(ValueStepsTest, StepTableRows)
{
    const StepCase cases[] = {
        {10, 1, 0.2, "zeroToTen"},
        {250, 50, 10, "zeroTo250"},
        {0.05, 0.01, 0.002, "zeroToFiveHundredths"},
        {6.5, 1, 0.2, "threePointFiveToTen"},
        {100, 10, 2, "exactHundred"},
        {1000, 100, 20, "exactThousand"},
        {std::nextafter(1000.0, 0.0), 100, 20, "justBelowThousand"},
        {std::nextafter(10.0, 0.0), 1, 0.2, "justBelowTen"},
        {20, 2, 0.5, "twenty"},
        {3000, 500, 100, "threeThousand"},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ValueSteps steps = valueSteps(c.range);
        // The tolerance is relative, since the steps run from 0.002 to 500 and a fixed one would
        // be too loose or too tight at one end.
        EXPECT_NEAR(steps.major, c.major, c.major * 1e-12);
        EXPECT_NEAR(steps.minor, c.minor, c.minor * 1e-12);
    }
}

TEST(DateAxisTest, RowsBySpan)
{
    // Steps are in days, so 0.5 is twelve hours and 1.0 / 24 an hour. Zero steps go with a month
    // stride, and a zero stride with day steps.
    struct Case {
        double span;
        double major;
        double minor;
        int stride;
        const char* format;
    };
    const Case cases[] = {
        {0.25, 0.5, 1.0 / 24, 0, "M/d/yy hh:mm"}, {2, 0.5, 1.0 / 24, 0, "M/d/yy hh:mm"},
        {3.5, 1, 0.25, 0, "M/d/yy"},              {7, 1, 0.25, 0, "M/d/yy"},
        {24, 2, 0.5, 0, "M/d/yy"},                {89, 7, 1, 0, "M/d/yy"},
        {89.5, 0, 0, 1, "M/d/yy"},                {90, 0, 0, 1, "M/d/yy"},
        {366, 0, 0, 1, "M/d/yy"},                 {367, 0, 0, 3, "M/d/yy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.span);
        const DateAxisRow row = dateAxisRow(c.span);
        EXPECT_DOUBLE_EQ(row.majorStep, c.major);
        EXPECT_DOUBLE_EQ(row.minorStep, c.minor);
        EXPECT_EQ(row.labelMonthStride, c.stride);
        EXPECT_EQ(row.format, QString::fromLatin1(c.format));
    }
}

TEST(DateAxisTest, MonthStartsFollowTheFirstDayRule)
{
    const double midMonth = text::dateSerial(2002, 11, 15);
    // 15 November plus 120 days is 15 March, which leaves the firsts of December to March.
    // November's own first lies before the span.
    std::vector<double> starts = monthStarts(midMonth, midMonth + 120, 1);
    ASSERT_EQ(starts.size(), 4u);
    EXPECT_EQ(starts.front(), text::dateSerial(2002, 12, 1));
    EXPECT_EQ(starts.back(), text::dateSerial(2003, 3, 1)); // across the year end

    const double firstDay = text::dateSerial(2002, 11, 1);
    starts = monthStarts(firstDay, firstDay + 120, 1);
    ASSERT_EQ(starts.size(), 5u); // 3/1/03 is the last day of the span
    EXPECT_EQ(starts.front(), firstDay);

    // 400 days reach 6 December 2003, so every third month gives November, February, May, August
    // and November again.
    starts = monthStarts(firstDay, firstDay + 400, 3);
    ASSERT_EQ(starts.size(), 5u);
    EXPECT_EQ(starts[1], text::dateSerial(2003, 2, 1));
}

TEST(RunTest, VisitsTheUpperLimitAndStopsWhenTheSumStopsGrowing)
{
    std::vector<double> visited;
    // 0.25 is exact in binary, so the sums can be compared for equality.
    forEachInRun(0, 1, 0.25, [&](double v) { visited.push_back(v); });
    EXPECT_EQ(visited, (std::vector<double>{0, 0.25, 0.5, 0.75, 1}));

    visited.clear();
    // Doubles near 1e20 are 16384 apart, so adding 1 changes nothing and a plain loop up to the
    // limit would never end.
    forEachInRun(1e20, 2e20, 1, [&](double v) { visited.push_back(v); });
    EXPECT_EQ(visited.size(), 1u);
}

} // namespace
