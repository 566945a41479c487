/*
 * Feeds date texts, under a default locale per row, to text::isDate and text::toDate and checks
 * that both give the same verdict. Accepted texts must yield the exact day number of the expected
 * date and time; refused ones must yield no value. LocaleGuard switches the default locale for the
 * length of one row.
 */
#include "DateReading.h"

#include "DayNumber.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

struct DateCase {
    const char* locale;
    const char* text;
    QDateTime expected; // invalid: not a date
};

// The time defaults to midnight, which is what a text without a time must read as.
QDateTime at(int y, int m, int d, int h = 0, int min = 0, int s = 0) { return {QDate(y, m, d), QTime(h, min, s)}; }

// The locale decides the order: en_US takes 3/15/02 and refuses 15/3/2002, de_DE the reverse.
// Two-digit years turn at 30, so 29 is 2029 and 30 is 1930. An hour alone needs an AM or PM mark:
// "10 PM" is 22:00, a bare "10" is refused, and so is "13:00 PM".
const DateCase dateCases[] = {
    {"en_US", "03/15/02 10:30", at(2002, 3, 15, 10, 30)},
    {"en_US", "3/15/02", at(2002, 3, 15)},
    {"en_US", " 3/15/2002 ", at(2002, 3, 15)},
    {"en_US", "3-15-02 10:30:45", at(2002, 3, 15, 10, 30, 45)},
    {"en_US", "3.15.02 0:05", at(2002, 3, 15, 0, 5)},
    {"en_US", "3 15 02 23:59:59", at(2002, 3, 15, 23, 59, 59)},
    {"en_US", "3/15/02 1:05:00 PM", at(2002, 3, 15, 13, 5)},
    {"en_US", "3/15/02 12:00 am", at(2002, 3, 15, 0, 0)},
    {"en_US", "3/15/02 12:30 PM", at(2002, 3, 15, 12, 30)},
    {"en_US", "3/15/02 10 PM", at(2002, 3, 15, 22, 0)},
    {"en_US", "3/15/02    10:30", at(2002, 3, 15, 10, 30)},
    {"en_US", "1/1/00", at(2000, 1, 1)},
    {"en_US", "12/31/29", at(2029, 12, 31)},
    {"en_US", "1/1/30", at(1930, 1, 1)},
    {"en_US", "1/1/99", at(1999, 1, 1)},
    {"en_US", "1/1/1801", at(1801, 1, 1)},
    {"en_US", "2002-03-15 10:30", at(2002, 3, 15, 10, 30)},
    {"en_US", "2/29/2004", at(2004, 2, 29)},
    {"en_US", "Jan 5, 2002", at(2002, 1, 5)},
    {"en_US", "jan 05, 02", at(2002, 1, 5)},
    {"en_US", "January 5 2002 6:00", at(2002, 1, 5, 6, 0)},
    {"en_US", "5-Mar-2002", at(2002, 3, 5)},
    {"en_US", "Jun 09, 2004", at(2004, 6, 9)},
    {"en_US", "Sep 30, 2002", at(2002, 9, 30)},
    {"en_US", "2/30/2002", {}},
    {"en_US", "13/1/2002", {}},
    {"en_US", "15/3/2002", {}},
    {"en_US", "3/15", {}},
    {"en_US", "10:30", {}},
    {"en_US", "", {}},
    {"en_US", "Date", {}},
    {"en_US", "3/15/02 24:00", {}},
    {"en_US", "3/15/02 10:60", {}},
    {"en_US", "3/15/02 13:00 PM", {}},
    {"en_US", "3/15/02 10", {}},
    {"en_US", "3/15/02 10:30 xyz", {}},
    {"en_US", "3/15/02/07", {}},
    {"en_US", "3,15,02", {}},
    {"en_US", "3/15/02,10:30", {}},
    {"en_US", "3/15/20021", {}},
    {"en_US", "Foo 5, 2002", {}},
    {"de_DE", "15.03.02 10:30", at(2002, 3, 15, 10, 30)},
    {"de_DE", "15.3.2002", at(2002, 3, 15)},
    {"de_DE", "15/03/02", at(2002, 3, 15)},
    {"de_DE", "15. März 2002", at(2002, 3, 15)},
    {"de_DE", "5. Jan. 2002", at(2002, 1, 5)},
    {"de_DE", "Mar 5, 2002", at(2002, 3, 5)},
    {"de_DE", "03/15/02", {}},
    {"de_DE", "31.04.2002", {}},
    {"fi_FI", "15.3.2002 10.30.00", at(2002, 3, 15, 10, 30)},
    {"hu_HU", "2002. 03. 15.", at(2002, 3, 15)},
};

TEST(DateReading, LocaleAwareDatesWithAndWithoutTime)
{
    for (const DateCase& c : dateCases) {
        SCOPED_TRACE(std::string(c.locale) + " \"" + c.text + "\"");
        // Declared inside the loop, so the previous locale is back before the next row starts.
        testsupport::LocaleGuard guard{QLocale(QString::fromLatin1(c.locale))};
        const QString input = QString::fromUtf8(c.text);
        const auto value = text::toDate(input);
        EXPECT_EQ(text::isDate(input), c.expected.isValid());
        if (c.expected.isValid()) {
            ASSERT_TRUE(value.has_value());
            // Compared without tolerance: 10:30 on March 15, 2002 must be 37330.4375 exactly.
            EXPECT_EQ(*value, text::toDayNumber(c.expected));
        } else {
            EXPECT_EQ(value, std::nullopt);
        }
    }
}

} // namespace
