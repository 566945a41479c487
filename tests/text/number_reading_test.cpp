/*
 * Checks three ways of turning text or doubles into numbers. The strict reading, toNumber with
 * isNumeric, follows the locale and refuses a text that does not fit as a whole. The lenient
 * leadingNumber ignores the locale and takes what it can from the front. Last comes toInt16, which
 * rounds and checks the range, for doubles as well as for texts read by the locale.
 */
#include "NumberReading.h"

#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct NumberCase {
    const char* locale;
    const char* text;
    std::optional<double> expected;
};

// Group signs must split the digits in threes: "1,234" is 1234, but "1,5" and "1,234,5" are
// refused. For the same reason "12.5" fails under de_DE, where the point is the group sign. Too
// small a number reads as 0, while too large a one is refused.
const NumberCase numberCases[] = {
    {"en_US", "12.5", 12.5},
    {"en_US", " \t12.5  ", 12.5},
    {"en_US", "-0.75", -0.75},
    {"en_US", "+3", 3},
    {"en_US", ".5", 0.5},
    {"en_US", "5.", 5},
    {"en_US", "1,234", 1234},
    {"en_US", "-1,234,567.25", -1234567.25},
    {"en_US", "1e3", 1000},
    {"en_US", "2.5E-2", 0.025},
    {"en_US", "1e-400", 0},
    {"en_US", "", std::nullopt},
    {"en_US", "   ", std::nullopt},
    {"en_US", "n/a", std::nullopt},
    {"en_US", "-", std::nullopt},
    {"en_US", ".", std::nullopt},
    {"en_US", "1e", std::nullopt},
    {"en_US", "1e999", std::nullopt},
    {"en_US", "12.5.1", std::nullopt},
    {"en_US", "1,5", std::nullopt},
    {"en_US", ",123", std::nullopt},
    {"en_US", "1,234,5", std::nullopt},
    {"en_US", "1.234,5", std::nullopt},
    {"en_US", "1 234", std::nullopt},
    {"en_US", "12 5", std::nullopt},
    {"en_US", "0x10", std::nullopt},
    {"en_US", "inf", std::nullopt},
    {"de_DE", "12,5", 12.5},
    {"de_DE", "1.234,5", 1234.5},
    {"de_DE", "-0,75", -0.75},
    {"de_DE", "1,5E3", 1500},
    {"de_DE", "12.5", std::nullopt},
    {"de_DE", "1,234.5", std::nullopt},
    {"fr_FR", "1 234,5", 1234.5},         // typed with an ordinary blank
    {"fr_FR", "1\u202f234,5", 1234.5},    // the locale's own group sign
    {"sv_SE", "\u22122,5", -2.5},         // the locale's minus sign
};

TEST(NumberReading, LocaleAwareTestAndConversionAgree)
{
    for (const NumberCase& c : numberCases) {
        SCOPED_TRACE(std::string(c.locale) + " \"" + c.text + "\"");
        testsupport::LocaleGuard guard{QLocale(QString::fromLatin1(c.locale))};
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(text::toNumber(text), c.expected);
        EXPECT_EQ(text::isNumeric(text), c.expected.has_value());
    }
}

TEST(NumberReading, SnapshotOfAnotherLocaleReadsWithoutChangingTheDefault)
{
    testsupport::LocaleGuard guard{QLocale(QLocale::English, QLocale::UnitedStates)};
    // The format carries the German signs itself, so the call needs no change of the default; the
    // same text without it is refused under en_US.
    const text::LocaleFormat german{QLocale(QLocale::German, QLocale::Germany)};
    EXPECT_EQ(text::toNumber(u"1.234,5", german), 1234.5);
    EXPECT_EQ(text::toNumber(u"1.234,5"), std::nullopt);
}

struct LeadingCase {
    const char* text;
    double expected;
};

// Blanks are skipped even between digits, so "1 2" is 12, and reading stops at the first character
// that does not fit: "1,234" gives 1. An exponent without digits is dropped, and D works like E.
// After &H or &O the digits are hexadecimal or octal; "&O19" stops at the 9 and gives 1.
const LeadingCase leadingCases[] = {
    {"", 0},          {"n/a", 0},       {".", 0},        {"-", 0},         {"2.5", 2.5},
    {"1,234", 1},     {".22", 0.22},    {" 12 . 5", 12.5}, {"1 2", 12},    {"\t-0.75\r\n", -0.75},
    {"- 5", -5},      {"+7", 7},        {"1e3", 1000},   {"1D3", 1000},    {"2.5e-1", 0.25},
    {"1E", 1},        {"1E+", 1},       {"3e 2", 300},   {"1.2.3", 1.2},   {"12abc", 12},
    {"&HFF", 255},    {"&hff", 255},    {"&O17", 15},    {"&O19", 1},      {"&Hxyz", 0},
    {"&", 0},         {"&X1", 0},       {"1e-400", 0},
};

TEST(NumberReading, LeadingNumberReadsTheLeadingPartWhateverTheLocale)
{
    // The point must stay the decimal sign under de_DE too, where toNumber takes it as a group
    // sign.
    for (const char* locale : {"en_US", "de_DE"}) {
        testsupport::LocaleGuard guard{QLocale(QString::fromLatin1(locale))};
        for (const LeadingCase& c : leadingCases) {
            SCOPED_TRACE(std::string(locale) + " \"" + c.text + "\"");
            EXPECT_EQ(text::leadingNumber(QString::fromLatin1(c.text)), c.expected);
        }
    }
}

// Where toNumber refuses 1e999, overflow here keeps its sign and becomes infinity.
TEST(NumberReading, LeadingNumberBeyondADoubleIsInfinite)
{
    EXPECT_EQ(text::leadingNumber(u"1e999"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(text::leadingNumber(u"-1e999"), -std::numeric_limits<double>::infinity());
}

TEST(NumberReading, ToInt16RoundsHalfToEvenAndRefusesOutOfRange)
{
    // Rounding comes before the range check, and ties go to the even neighbour. So 32767.5 becomes
    // 32768 and is refused, while -32768.5 becomes -32768 and still fits; -32768.6 becomes -32769
    // and does not.
    const struct {
        double value;
        std::optional<std::int16_t> expected;
    } cases[] = {
        {2.5, 2},         {3.5, 4},           {-2.5, -2},         {-3.5, -4},      {2.4999, 2},
        {2.5001, 3},      {-0.5, 0},          {32767, 32767},     {32767.4, 32767}, {32767.5, std::nullopt},
        {-32768, -32768}, {-32768.5, -32768}, {-32768.6, std::nullopt}, {40000, std::nullopt},
        {std::nan(""), std::nullopt},         {std::numeric_limits<double>::infinity(), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(text::toInt16(c.value), c.expected);
    }
}

TEST(NumberReading, ToInt16OfTextUsesTheLocaleReading)
{
    testsupport::LocaleGuard guard{QLocale(QLocale::German, QLocale::Germany)};
    EXPECT_EQ(text::toInt16(u"1.000"), std::int16_t{1000});
    // The comma makes this 12.5, a tie that goes to the even 12.
    EXPECT_EQ(text::toInt16(u" 12,5 "), std::int16_t{12});
    // Reads as 40000, beyond the 16-bit range, and gives the same empty result as an unreadable
    // text.
    EXPECT_EQ(text::toInt16(u"40.000"), std::nullopt);
    EXPECT_EQ(text::toInt16(u"abc"), std::nullopt);
}

} // namespace
