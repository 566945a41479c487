/*
 * Checks how a start day and a period code give the last day of the period, and how an unusable
 * code is replaced in place. A code is a 9, a unit digit (1 days, 2 weeks, 3 months, 4 years) and
 * a count. Each table row runs as its own named test.
 */
#include "PeriodEndDate.h"

#include "DayNumber.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct EndCase {
    const char* name;
    QDate start;
    QString code;
    QString expectedEnd;
    QString expectedCode;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class PeriodEndDateTest : public ::testing::TestWithParam<EndCase> {};

TEST_P(PeriodEndDateTest, GivesTheLastDayAndRepairsTheCode)
{
    const EndCase& c = GetParam();
    // A copy, because the call may rewrite its argument: "821" comes back as "9312".
    QString code = c.code;
    EXPECT_EQ(compute::PeriodEndDate(text::toDayNumber(c.start), code).toStdString(), c.expectedEnd.toStdString());
    EXPECT_EQ(code.toStdString(), c.expectedCode.toStdString());
}

// The end is the start plus the count of units, less one day. January 31, 2002 plus a month runs
// over to March 3, so the period ends on March 2. The oversized count is held to 32767 days.
const EndCase endCases[] = {
    {"TwoYears", {2002, 6, 10}, "942", "Jun 09, 2004", "942"},
    {"SevenDays", {2002, 6, 10}, "917", "Jun 16, 2002", "917"},
    {"TwoWeeks", {2002, 6, 10}, "922", "Jun 23, 2002", "922"},
    {"TwelveMonths", {2002, 1, 1}, "9312", "Dec 31, 2002", "9312"},
    {"MonthFromMidMonth", {2002, 3, 15}, "931", "Apr 14, 2002", "931"},
    {"MonthFromJanuary31", {2002, 1, 31}, "931", "Mar 02, 2002", "931"},
    {"MonthFromJanuary31LeapYear", {2004, 1, 31}, "931", "Mar 01, 2004", "931"},
    {"YearFromLeapDay", {2004, 2, 29}, "941", "Feb 28, 2005", "941"},
    {"NoLeadingNine", {2002, 1, 1}, "821", "Dec 31, 2002", "9312"},
    {"EmptyCode", {2002, 1, 1}, "", "Dec 31, 2002", "9312"},
    {"UnitDigitOutOfRange", {2002, 1, 1}, "952", "Dec 31, 2002", "9312"},
    {"CountMissing", {2002, 6, 10}, "93", "Jun 09, 2002", "93"},
    {"CountBeyondSixteenBits", {2002, 6, 10}, "9199999999", "Feb 24, 2092", "9199999999"},
};

INSTANTIATE_TEST_SUITE_P(Codes, PeriodEndDateTest, ::testing::ValuesIn(endCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
