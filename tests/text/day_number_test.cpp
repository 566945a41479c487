/*
 * Pins down the arithmetic between calendar values and day numbers, where the whole part counts
 * days and the fraction is the time of day. Conversions are tested in both directions, followed by
 * rounding, limits and the serial functions that accept fields outside their usual range. Doubles
 * are compared exactly, so a result must be the one canonical value for its second.
 */
#include "DayNumber.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(DayNumber, EdgesOfTheCount)
{
    const struct {
        QDate date;
        double expected;
    } cases[] = {
        {QDate(1899, 12, 30), 0},      {QDate(1899, 12, 29), -1},    {QDate(1801, 1, 1), -36157},
        {QDate(1900, 1, 1), 2},        {QDate(1900, 3, 1), 61},      {QDate(2002, 3, 15), 37330},
        {QDate(3000, 1, 1), 401769},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        // Day 0 is December 30, 1899. January 1, 1900 is 2 and March 1 is 61, so February 1900 has
        // 28 days here, as in the calendar.
        EXPECT_EQ(text::toDayNumber(c.date), c.expected);
        EXPECT_EQ(text::dateOf(c.expected), c.date);
        EXPECT_EQ(text::timeOf(c.expected), QTime(0, 0));
    }
}

TEST(DayNumber, TimesOfDayAreExactToTheSecond)
{
    EXPECT_EQ(text::toDayNumber(QDate(1899, 12, 30), QTime(12, 0)), 0.5);
    EXPECT_EQ(text::toDayNumber(QDate(1899, 12, 30), QTime(0, 0, 1)), 1.0 / 86400);
    // 600 milliseconds round up to a full second.
    EXPECT_EQ(text::toDayNumber(QDate(1899, 12, 30), QTime(0, 0, 0, 600)), 1.0 / 86400);

    // Every second of a day, far from and before day 0, comes back unchanged.
    for (const QDate date : {QDate(2002, 3, 15), QDate(1850, 6, 1), QDate(2999, 12, 31)}) {
        SCOPED_TRACE(date.toString(Qt::ISODate).toStdString());
        // Steps of 7 sample the day; as 7 and 60 share no factor, all seconds of the minute turn
        // up.
        for (int s = 0; s < 86400; s += 7) {
            const QTime time = QTime::fromMSecsSinceStartOfDay(s * 1000);
            const double value = text::toDayNumber(date, time);
            ASSERT_EQ(text::dateOf(value), date) << s;
            ASSERT_EQ(text::timeOf(value), time) << s;
            ASSERT_EQ(text::roundToSecond(value), value) << s;
        }
    }
}

// The value -0.25 lies a quarter day before December 30 begins: its floor is -1, December 29, and
// the remaining 0.75 is 18:00.
TEST(DayNumber, BeforeDayZeroTheFractionStillCountsForward)
{
    EXPECT_EQ(text::dateOf(-0.25), QDate(1899, 12, 29));
    EXPECT_EQ(text::timeOf(-0.25), QTime(18, 0));
    EXPECT_EQ(text::toDayNumber(QDate(1899, 12, 29), QTime(18, 0)), -0.25);
}

TEST(DayNumber, RoundingToTheSecond)
{
    const double noon = 37330.5;
    EXPECT_EQ(text::roundToSecond(noon + 0.4 / 86400), noon);
    EXPECT_EQ(text::roundToSecond(noon + 0.6 / 86400), noon + 1.0 / 86400);
    // Half a second before midnight belongs to the next day.
    EXPECT_EQ(text::dateOf(37331 - 0.4 / 86400), QDate(2002, 3, 16));
    // Date and time must round alike; otherwise midnight would be shown with the day that just
    // ended.
    EXPECT_EQ(text::timeOf(37331 - 0.4 / 86400), QTime(0, 0));
    // A sum of days and a time fraction becomes the canonical value.
    const double sum = 37330 + 1.0 / 3 * (10.0 / 8);
    // The fraction is 1.25 / 3, or 10/24, so the sum means 10:00 but may differ from it in the
    // last bits.
    EXPECT_EQ(text::roundToSecond(sum), text::toDayNumber(QDate(2002, 3, 15), QTime(10, 0)));
}

TEST(DayNumber, CountsBeyondAnyCalendarStayDefined)
{
    EXPECT_EQ(text::secondsOf(std::numeric_limits<double>::quiet_NaN()), 0);
    // The limit of 1e18 seconds fits in 64 bits, whereas converting 1e300 directly would be
    // undefined.
    EXPECT_EQ(text::secondsOf(1e300), std::int64_t(1e18));
    EXPECT_EQ(text::secondsOf(-std::numeric_limits<double>::infinity()), -std::int64_t(1e18));
    EXPECT_EQ(text::secondsOf(1e9), std::int64_t(1e9) * 86400) << "far out, but still counted";
}

TEST(DayNumber, DateTimeCarriesTheWallClock)
{
    // In central Europe clocks skip from 2:00 to 3:00 on this date, so a detour through local time
    // could change 2:30.
    const double value = text::toDayNumber(QDate(2002, 3, 31), QTime(2, 30, 15));
    const QDateTime dateTime = text::toDateTime(value);
    EXPECT_EQ(dateTime.date(), QDate(2002, 3, 31));
    EXPECT_EQ(dateTime.time(), QTime(2, 30, 15));
    EXPECT_EQ(text::toDayNumber(dateTime), value);
    // The UTC offset is ignored: the date and time fields count, not the instant.
    EXPECT_EQ(text::toDayNumber(QDateTime(QDate(2002, 3, 31), QTime(2, 30, 15), Qt::OffsetFromUTC, 3600)), value);
}

// Months carry into years, then days count on from the start of that month: February 31, 2002 is
// February 1 plus 30 days, March 3. Day 0 is the last day of the month before.
TEST(DayNumber, DateSerialCarriesMonthsAndDays)
{
    const struct {
        int y, m, d;
        QDate expected;
    } cases[] = {
        {2002, 3, 15, QDate(2002, 3, 15)}, {2002, 13, 1, QDate(2003, 1, 1)},  {2002, 0, 1, QDate(2001, 12, 1)},
        {2002, 3, 0, QDate(2002, 2, 28)},  {2004, 3, 0, QDate(2004, 2, 29)},  {2002, 1, 32, QDate(2002, 2, 1)},
        {2002, 2, 31, QDate(2002, 3, 3)},  {2002, 25, 1, QDate(2004, 1, 1)},  {2002, -1, 1, QDate(2001, 11, 1)},
        {2002, 1, -30, QDate(2001, 12, 1)}, {2002, 1, 365, QDate(2002, 12, 31)},
        // The period ends of the output settings: (y, m + n, d - 1) and (y + n, m, d) less a day.
        {2002, 1 + 12, 1 - 1, QDate(2002, 12, 31)}, {2002, 1 + 1, 31 - 1, QDate(2002, 3, 2)},
        {2004, 1 + 1, 31 - 1, QDate(2004, 3, 1)},   {2002, 3 + 1, 15 - 1, QDate(2002, 4, 14)},
        {1800, 12, 32, QDate(1801, 1, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d);
        EXPECT_EQ(text::dateOf(text::dateSerial(c.y, c.m, c.d)), c.expected);
        EXPECT_EQ(text::dateSerial(c.y, c.m, c.d), text::toDayNumber(c.expected));
    }
}

// 99 hours 99 minutes is 100:39, or four days and 4:39, hence March 19; negative fields reach back
// into the day before.
TEST(DayNumber, TimeSerialCarriesMinutesAndHours)
{
    const double day = text::dateSerial(2002, 3, 15);
    const struct {
        int h, m, s;
        QDate date;
        QTime time;
    } cases[] = {
        {10, 30, 0, QDate(2002, 3, 15), QTime(10, 30)},   {10, 75, 0, QDate(2002, 3, 15), QTime(11, 15)},
        {24, 0, 0, QDate(2002, 3, 16), QTime(0, 0)},      {25, 90, 30, QDate(2002, 3, 16), QTime(2, 30, 30)},
        {0, 0, 61, QDate(2002, 3, 15), QTime(0, 1, 1)},   {-1, 0, 0, QDate(2002, 3, 14), QTime(23, 0)},
        {0, -30, 0, QDate(2002, 3, 14), QTime(23, 30)},   {99, 99, 0, QDate(2002, 3, 19), QTime(4, 39)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.h << ":" << c.m << ":" << c.s);
        const double value = text::roundToSecond(day + text::timeSerial(c.h, c.m, c.s));
        EXPECT_EQ(text::dateOf(value), c.date);
        EXPECT_EQ(text::timeOf(value), c.time);
    }
    EXPECT_EQ(text::timeSerial(12, 0, 0), 0.5);
}

} // namespace
