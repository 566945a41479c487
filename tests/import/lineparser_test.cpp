/*
 * Checks how one logger line is split and read under layout types 0 to 3, and how a single field
 * becomes a channel value. Settings and a line go through parse(), which gives a date with values
 * or nothing; at() builds the expected date and expectValues() compares the channels. The table of
 * lineCases() feeds one parameterized test, and the later tests cover locales and many channels.
 * Reading depends on the current locale, so the slash dates presume one that puts the month first.
 */
#include "DayNumber.h"
#include "LineParser.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>

using import::ImportSettings;
using import::LineParser;
using import::LineValues;

namespace {

using Values = std::vector<std::optional<double>>;

// ImportWidth is indexed by channel number from 1, so it gets one entry more than there are
// channels and entry 0 stays 0: settings(2, 2, 14, {6, 6}) gives {0, 6, 6}. Widths left out stay
// 0. The list must not be longer than `channels`, as the copy is not bounds-checked.
ImportSettings settings(int type, int channels, int dateWidth = 0, std::vector<int> widths = {})
{
    ImportSettings s;
    s.ImportType = type;
    s.NumChannels = channels;
    s.ImportDtWidth = dateWidth;
    s.ImportWidth.assign(static_cast<std::size_t>(channels) + 1, 0);
    for (std::size_t k = 0; k < widths.size(); ++k)
        s.ImportWidth[k + 1] = widths[k];
    return s;
}

double at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return text::dateTimeSerial(y, mo, d, h, mi, s);
}

// Turns the parser's false into nullopt, so that a test cannot compare values of a line that was
// refused.
std::optional<LineValues> parse(const ImportSettings& s, const QString& line)
{
    LineParser parser(s);
    LineValues out;
    if (!parser.parse(line.toLatin1(), out))
        return std::nullopt;
    return out;
}

// The size check comes first because the loop indexes both vectors. A failed ASSERT leaves only
// this helper, not the calling test. The trace shows the channel number, counted from 1.
void expectValues(const Values& actual, const Values& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        SCOPED_TRACE(k + 1);
        ASSERT_EQ(actual[k].has_value(), expected[k].has_value());
        if (expected[k]) {
            EXPECT_DOUBLE_EQ(*actual[k], *expected[k]);
        }
    }
}

// Rows of the table are filled by position, so the member order matters. With no dateTime the
// values are not compared.
struct LineCase {
    const char* name;
    ImportSettings settings;
    QString line;
    std::optional<double> dateTime; ///< none: the line is unreadable
    Values values;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

const QString fixed26 = QStringLiteral("03/15/02 10:30  1.5   2.5   "); // 14 + 6 + 6 = 26, then 2 more

std::vector<LineCase> lineCases()
{
    const auto csv1 = settings(0, 3);
    const auto fixed = settings(2, 2, 14, {6, 6});
    const auto campbell = settings(3, 1, 18, {5});
    // Type 0 splits into as many fields as there are channels plus the date, so extra commas stay
    // in the last one: "3.5,4.5" is no number and channel 3 is empty. Type 2 needs its full width,
    // 14 + 6 + 6 = 26 characters, so 25 are unreadable. Type 3 carries date parts over instead of
    // refusing them: month 13 of 2002 becomes January 2003, and minute 60 after 10 o'clock becomes
    // 11:00.
    return {
        {"Csv1FewerCommas", csv1, "03/15/02 10:30,1.5", at(2002, 3, 15, 10, 30), {1.5, {}, {}}},
        {"Csv1MoreCommasStayInLastField", csv1, "03/15/02 10:30,1.5,2.5,3.5,4.5", at(2002, 3, 15, 10, 30),
         {1.5, 2.5, {}}},
        {"Csv1NoComma", csv1, "03/15/02 10:30", at(2002, 3, 15, 10, 30), {{}, {}, {}}},
        {"Csv1Seconds", csv1, "3/15/2002 10:30:15,1,2,3", at(2002, 3, 15, 10, 30, 15), {1, 2, 3}},
        {"Csv1DateOnlyIsMidnight", csv1, " 03/15/02 ,1,2,3", at(2002, 3, 15), {1, 2, 3}},
        {"Csv1Blank", csv1, "", {}, {}},
        {"Csv1Heading", csv1, "Date,Stage,Flow,Temp", {}, {}},
        {"Csv1InvalidDate", csv1, "02/30/02 10:30,1,2,3", {}, {}},
        {"Csv2", settings(1, 1), "03/15/02,10:30,7.25", at(2002, 3, 15, 10, 30), {7.25}},
        {"Csv2MoreCommas", settings(1, 2), "03/15/02, 10:30,1,2,3", at(2002, 3, 15, 10, 30), {1, {}}},
        {"Csv2Heading", settings(1, 1), "Date,Time,Stage", {}, {}},
        {"FixedShortLine", fixed, fixed26.left(25), {}, {}},
        {"FixedReadsAndIgnoresTail", fixed, fixed26.left(26) + "9.9 garbage 99", at(2002, 3, 15, 10, 30), {1.5, 2.5}},
        {"FixedBadDate", fixed, "Station 4 data" + fixed26.mid(14), {}, {}},
        {"FixedWidthZero", settings(2, 3, 14, {4, 0, 4}), "03/15/02 10:30 1.5 2.5", at(2002, 3, 15, 10, 30),
         {1.5, {}, 2.5}},
        {"FixedNegativeWidthCountsAsZero", settings(2, 2, 14, {-7, 4}), "03/15/02 10:30 2.5",
         at(2002, 3, 15, 10, 30), {{}, 2.5}},
        {"CampbellExample", campbell, "  2002 03 15  1030 4.25", at(2002, 3, 15, 10, 30), {4.25}},
        {"CampbellBlankLine", campbell, "", {}, {}},
        {"CampbellLongHeadingStored", campbell, "Year Month Day Time Stage", at(0, 0, 0), {{}}},
        {"CampbellMonth13", campbell, "  2002 13 15  1030    1", at(2003, 1, 15, 10, 30), {1}},
        {"CampbellDay0", campbell, "  2002 03 00  1030    1", at(2002, 2, 28, 10, 30), {1}},
        {"CampbellMinute60", campbell, "  2002 03 15  1060    1", at(2002, 3, 15, 11, 0), {1}},
        {"CampbellHour24", campbell, "  2002 12 31  2400    1", at(2003, 1, 1), {1}},
        {"CampbellTwoDigitYear", campbell, "    02 03 15  1030    1", at(2002, 3, 15, 10, 30), {1}},
        {"CampbellThreeDigitYear", campbell, "   998 03 15  1030    1", at(998, 3, 15, 10, 30), {1}},
        {"CampbellYearBeyond16Bits", campbell, "  9E99 03 15  1030     1", {}, {}},
        // w = 3: the year would start before the field; its part is cut to the field.
        {"CampbellNarrowDateField", settings(3, 1, 9, {2}), "2002031510 1", at(200, 2, 3, 31, 51), {0}},
        {"CampbellNoDateField", settings(3, 1, 0, {3}), "1.5", at(0, 0, 0), {1.5}},
        {"LongDigitRunInDate", settings(1, 1), "015888888888888888883 1/3 1515[", {}, {}},
        {"UnknownLayout", settings(7, 1), "03/15/02 10:30,1", {}, {}},
    };
}

class LineLayouts : public testing::TestWithParam<LineCase> {};

TEST_P(LineLayouts, SplitsAndReadsTheLine)
{
    const LineCase& c = GetParam();
    const auto result = parse(c.settings, c.line);
    // Both sides must agree on readability before either optional is dereferenced below.
    ASSERT_EQ(result.has_value(), c.dateTime.has_value());
    if (!result)
        return;
    EXPECT_DOUBLE_EQ(result->dateTime, *c.dateTime) << text::toDateTime(result->dateTime).toString().toStdString();
    expectValues(result->values, c.values);
}

// The case name becomes part of the test name, so it must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(, LineLayouts, testing::ValuesIn(lineCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A field must pass as a number in full before it is read, so "5 m" and "1.2.3" are empty. "1,234"
// passes with its comma as a group mark, but the reading stops there and gives 1. "1E39" fits a
// double, yet is left empty; it is above the single-precision limit of about 3.4E38.
TEST(ChannelValue, ReadsLoggerNumbersAndLeavesTheRestEmpty)
{
    const struct {
        const char* field;
        std::optional<double> value;
    } cases[] = {
        {"  12.5  ", 12.5}, {"-0.75", -0.75}, {"1,234", 1}, {".22", 0.22}, {"+3", 3}, {"1.5E-2", 0.015},
        {"n/a", {}},        {"", {}},         {"   ", {}}, {"1.2.3", {}}, {"5 m", {}}, {"1E39", {}},
        {"-", {}},          {"\t7\r", 7},
    };
    const auto& format = text::LocaleFormat::current();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        const auto value = import::channelValue(QString::fromLatin1(c.field), format);
        ASSERT_EQ(value.has_value(), c.value.has_value());
        if (c.value) {
            EXPECT_DOUBLE_EQ(*value, *c.value);
        }
    }
}

TEST(ChannelValue, LoggerDecimalsReadTheSameUnderACommaDecimalLocale)
{
    // Set before current() is called and before parse() builds its parser, so both work under
    // German rules.
    testsupport::LocaleGuard german(QLocale(QLocale::German, QLocale::Germany));
    const auto& format = text::LocaleFormat::current();
    EXPECT_EQ(import::channelValue(u"12.5", format), 12.5);
    EXPECT_EQ(import::channelValue(u" -0.75 ", format), -0.75);
    // The locale's own form still passes the test; the reading stops at its comma.
    EXPECT_EQ(import::channelValue(u"1,5", format), 1.0);
    EXPECT_EQ(import::channelValue(u"n/a", format), std::nullopt);

    // The date follows the locale, day first with dots, while the channel fields keep the logger's
    // decimal point.
    const auto line = parse(settings(0, 2), QStringLiteral("15.03.2002 10:30,12.5,0.22"));
    ASSERT_TRUE(line);
    EXPECT_DOUBLE_EQ(line->dateTime, at(2002, 3, 15, 10, 30));
    expectValues(line->values, {12.5, 0.22});
}

TEST(AllLayouts, Read99Channels)
{
    QString csv1 = QStringLiteral("03/15/02 10:30");
    QString csv2 = QStringLiteral("03/15/02,10:30");
    QString fixed = QStringLiteral("03/15/02 10:30");
    QString campbell = QStringLiteral("  2002 03 15  1030");
    Values expected;
    // Each channel has its own value, so a field shifted by one would show. In the fixed layouts
    // every value is padded to 6 characters, "   1.5" up to "  99.5", to match the widths given
    // below; halves are exact in binary.
    for (int k = 1; k <= 99; ++k) {
        const QString v = QString::number(k) + QStringLiteral(".5");
        csv1 += u',' + v;
        csv2 += u',' + v;
        fixed += v.rightJustified(6);
        campbell += v.rightJustified(6);
        expected.push_back(k + 0.5);
    }
    const std::vector<int> widths(99, 6);
    const struct {
        ImportSettings settings;
        QString line;
    } layouts[] = {{settings(0, 99), csv1},
                   {settings(1, 99), csv2},
                   {settings(2, 99, 14, widths), fixed},
                   {settings(3, 99, 18, widths), campbell}};
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.settings.ImportType);
        const auto line = parse(layout.settings, layout.line);
        ASSERT_TRUE(line);
        EXPECT_DOUBLE_EQ(line->dateTime, at(2002, 3, 15, 10, 30));
        expectValues(line->values, expected);
    }
}

} // namespace
