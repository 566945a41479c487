/*
 * Checks how day numbers are written as text: in the default formats of a locale, through fixed
 * patterns, and as month abbreviations. Many inputs come from the at helper, which builds a day
 * number from calendar fields, and the round trip feeds the written text back to text::toDate.
 */
#include "DateWriting.h"

#include "DateReading.h"
#include "DayNumber.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

double at(int y, int m, int d, int h = 0, int min = 0, int s = 0)
{
    return text::toDayNumber(QDate(y, m, d), QTime(h, min, s));
}

// Midnight counts as no time: generalDate then writes the date alone, while longTime still writes
// 12:00:00 AM or 00:00:00.
TEST(DateWriting, DefaultTextsOfTheLocale)
{
    const struct {
        const char* locale;
        double value;
        const char* shortDate;
        const char* longTime;
        const char* general;
    } cases[] = {
        {"en_US", at(2002, 3, 5, 13, 5), "3/5/2002", "1:05:00 PM", "3/5/2002 1:05:00 PM"},
        {"en_US", at(2002, 3, 5), "3/5/2002", "12:00:00 AM", "3/5/2002"},
        {"en_US", at(1801, 1, 1, 0, 0, 1), "1/1/1801", "12:00:01 AM", "1/1/1801 12:00:01 AM"},
        {"de_DE", at(2002, 3, 5, 13, 5, 9), "05.03.2002", "13:05:09", "05.03.2002 13:05:09"},
        {"de_DE", at(2002, 3, 5), "05.03.2002", "00:00:00", "05.03.2002"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.general);
        testsupport::LocaleGuard guard{QLocale(QString::fromLatin1(c.locale))};
        EXPECT_EQ(text::shortDate(c.value), QString::fromLatin1(c.shortDate));
        // The expected text has an ordinary blank before AM and PM, so a narrow no-break space
        // from the locale data would fail here.
        EXPECT_EQ(text::longTime(c.value), QString::fromLatin1(c.longTime));
        EXPECT_EQ(text::generalDate(c.value), QString::fromLatin1(c.general));
    }
}

TEST(DateWriting, DefaultTextReadsBackToTheSameValue)
{
    for (const char* locale : {"en_US", "de_DE", "en_GB", "fi_FI", "sv_SE", "hu_HU", "ja_JP"}) {
        testsupport::LocaleGuard guard{QLocale(QString::fromLatin1(locale))};
        // If the short date wrote two-digit years, 1929 would become 29, which reads back as 2029
        // under en_US, so these years would expose a lost century.
        for (int year : {1901, 1929, 1930, 2002, 2029}) {
            for (const double value : {at(year, 12, 31), at(year, 1, 2, 23, 59, 59), at(year, 7, 4, 12, 0, 30)}) {
                const QString written = text::generalDate(value);
                SCOPED_TRACE(std::string(locale) + " " + written.toStdString());
                EXPECT_EQ(text::toDate(written), value);
                // The short date drops the time, so reading it gives the whole day number, the
                // midnight that began the day.
                EXPECT_EQ(text::toDate(text::shortDate(value)), std::floor(value));
            }
        }
    }
}

// Both mmm and MMM write the month's name, while mm after hh writes minutes, and yyy gives the
// full year. Seconds are cut, so 07:04:59 shows 07:04, but 23:59:59.6 first rounds to a whole
// second and so lands on 12:00 AM of the next day.
TEST(DateWriting, FixedPatterns)
{
    const struct {
        double value;
        const char* pattern;
        const char* expected;
    } cases[] = {
        {at(2002, 3, 5, 12, 0), "M/d/yy hh:mm", "3/5/02 12:00"},
        {at(2002, 3, 5, 7, 4, 59), "M/d/yy hh:mm", "3/5/02 07:04"},
        {at(2002, 10, 1), "M/d/yy", "10/1/02"},
        {at(2000, 12, 25), "M/d/yy", "12/25/00"},
        {at(2002, 1, 31), "mmm dd, yyyy", "Jan 31, 2002"},
        {at(2004, 6, 9), "mmm dd, yyyy", "Jun 09, 2004"},
        {at(2002, 3, 5, 18, 0), "MMM d, yyyy", "Mar 5, 2002"},
        {at(2002, 12, 1), "MMM-yyyy", "Dec-2002"},
        {at(2002, 6, 9), "MMM dd, yyy", "Jun 09, 2002"},
        {at(2002, 3, 15), "MMM, yyy", "Mar, 2002"},
        {at(2002, 3, 15, 0, 5), "M/d/yy h:mm tt", "3/15/02 12:05 AM"},
        {at(2002, 3, 15, 12, 0), "M/d/yy h:mm tt", "3/15/02 12:00 PM"},
        {at(2002, 3, 15, 13, 30), "M/d/yy h:mm tt", "3/15/02 1:30 PM"},
        {at(2002, 3, 15, 23, 59, 59) + 0.6 / 86400, "M/d/yy h:mm tt", "3/16/02 12:00 AM"},
    };
    // Under a German default the expected texts keep English month names and slashes, so the
    // patterns must not follow the locale.
    testsupport::LocaleGuard guard{QLocale(QLocale::German, QLocale::Germany)};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " " + c.expected);
        EXPECT_EQ(text::formatDate(c.value, QString::fromLatin1(c.pattern)), QString::fromLatin1(c.expected));
    }
}

// The count is held between January 1 of year 100 (-657434) and the last second of 9999;
// infinities land on the ends, and NaN reads as day 0.
TEST(DateWriting, DayNumbersFarOutsideTheCalendarShowItsFirstOrLastDay)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        const char* expected;
    } cases[] = {
        {-657434, "Jan 01, 100 00:00:00"},
        {-657434.5, "Jan 01, 100 00:00:00"},
        {-1e15, "Jan 01, 100 00:00:00"},
        {-1e300, "Jan 01, 100 00:00:00"},
        {-inf, "Jan 01, 100 00:00:00"},
        {2958465 + 86399.0 / 86400, "Dec 31, 9999 23:59:59"},
        {2958466, "Dec 31, 9999 23:59:59"},
        {1e15, "Dec 31, 9999 23:59:59"},
        {1e300, "Dec 31, 9999 23:59:59"},
        {inf, "Dec 31, 9999 23:59:59"},
        {std::numeric_limits<double>::quiet_NaN(), "Dec 30, 1899 00:00:00"},
    };
    testsupport::LocaleGuard guard{QLocale(QLocale::English, QLocale::UnitedStates)};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // Date and time come from separate calls, so both must stop at the same end.
        const QString written = text::formatDate(c.value, QStringLiteral("mmm dd, yyyy")) + u' '
                                + text::timeOf(c.value).toString(QStringLiteral("HH:mm:ss"));
        EXPECT_EQ(written, QString::fromLatin1(c.expected)) << c.value;
        EXPECT_FALSE(text::generalDate(c.value).isEmpty());
    }
    EXPECT_EQ(text::shortDate(1e300), QStringLiteral("12/31/9999"));
}

TEST(DateWriting, ProgramMonthAbbreviations)
{
    EXPECT_EQ(text::monthAbbr(1), QStringLiteral("Jan"));
    EXPECT_EQ(text::monthAbbr(9), QStringLiteral("Sep"));
    EXPECT_EQ(text::monthAbbr(12), QStringLiteral("Dec"));
    // Months outside 1 to 12 give an empty text.
    EXPECT_EQ(text::monthAbbr(0), QString());
    EXPECT_EQ(text::monthAbbr(13), QString());
}

} // namespace
