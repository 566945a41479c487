/*
 * Checks number output in three forms: fixed decimals with the locale's signs, a plain form that
 * ignores the locale, and a general form that follows it. The last test sends written texts back
 * through text::toNumber, so writing and reading must agree on signs.
 */
#include "NumberWriting.h"

#include "NumberReading.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using text::Grouping;

// A negative count of decimals acts as 0, so 0.75 becomes "1", and a huge one is capped at 15
// places.
TEST(NumberWriting, FormatNumberUsesTheLocaleSigns)
{
    const struct {
        const char* locale;
        double value;
        int decimals;
        Grouping grouping;
        const char* expected;
    } cases[] = {
        {"en_US", 1234.5, 2, Grouping::On, "1,234.50"},
        {"en_US", -1234.5, 2, Grouping::On, "-1,234.50"},
        {"en_US", 1234.5, 2, Grouping::Off, "1234.50"},
        {"en_US", 0.125, 0, Grouping::On, "0"},
        {"en_US", 2.675, 1, Grouping::On, "2.7"},
        {"en_US", 0.75, -1, Grouping::On, "1"},
        {"en_US", 1234567.891, 3, Grouping::On, "1,234,567.891"},
        {"en_US", 0.5, 32767, Grouping::On, "0.500000000000000"},
        {"de_DE", 1234.5, 2, Grouping::On, "1.234,50"},
        {"de_DE", -0.25, 2, Grouping::Off, "-0,25"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.expected);
        testsupport::LocaleGuard guard{QLocale(QString::fromLatin1(c.locale))};
        EXPECT_EQ(text::formatNumber(c.value, c.decimals, c.grouping), QString::fromLatin1(c.expected));
    }
}

// Fifteen significant digits are kept, which turns 0.1 + 0.2 into "0.3". An exponent appears from
// 1E+15 upwards and for 0.00002, but not for 0.0001. Negative zero loses its sign.
TEST(NumberWriting, PlainNumberIsTheShortestGeneralForm)
{
    const struct {
        double value;
        const char* expected;
    } cases[] = {
        {0, "0"},          {-0.0, "0"},          {0.1, "0.1"},      {12.5, "12.5"},
        {-2.5, "-2.5"},    {100, "100"},         {1.0 / 3, "0.333333333333333"},
        {0.1 + 0.2, "0.3"}, {123456789012345.0, "123456789012345"}, {1e15, "1E+15"},
        {1e16, "1E+16"},   {0.0001, "0.0001"},   {0.00002, "2E-05"}, {double(0.3f), "0.300000011920929"},
    };
    // A German default shows that the decimal point does not follow the locale.
    testsupport::LocaleGuard guard{QLocale(QLocale::German, QLocale::Germany)};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(text::plainNumber(c.value), QString::fromLatin1(c.expected));
    }
}

TEST(NumberWriting, GeneralNumberTakesTheLocaleSignsAndReadsBack)
{
    {
        testsupport::LocaleGuard guard{QLocale(QLocale::English, QLocale::UnitedStates)};
        EXPECT_EQ(text::generalNumber(-1234.5), QStringLiteral("-1234.5"));
    }
    for (const char* locale : {"de_DE", "sv_SE"}) {
        SCOPED_TRACE(locale);
        testsupport::LocaleGuard guard{QLocale(QString::fromLatin1(locale))};
        for (double value : {-1234.5, 0.1, 2.5e-7, 1e16}) {
            SCOPED_TRACE(value);
            const QString written = text::generalNumber(value);
            // Neither locale has the point as its decimal sign, so one here would be a number
            // written without the locale.
            EXPECT_FALSE(written.contains(u'.'));
            EXPECT_EQ(text::toNumber(written), value);
            // Two decimals lose the rest: 2.5e-7 comes back as 0.
            EXPECT_EQ(text::toNumber(text::formatNumber(value, 2)), std::round(value * 100) / 100);
        }
    }
}

} // namespace
