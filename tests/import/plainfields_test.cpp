// The byte-level readings against the locale-aware ones: whatever the plain readings decide, the
// locale-aware readings decide alike, to the bit, under a point-decimal and a comma-decimal locale.

#include "LineParser.h"
#include "LocaleFormat.h"
#include "NumberReading.h"
#include "DateReading.h"
#include "PlainFields.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>

using import::PlainNumber;

namespace {

// Built on the first call and shared afterwards. The order matters: the test of common forms takes
// entry 0 as the month-first, point-decimal locale.
const std::vector<QLocale>& locales()
{
    static const std::vector<QLocale> all{QLocale(QLocale::English, QLocale::UnitedStates),
                                          QLocale(QLocale::German, QLocale::Germany)};
    return all;
}

// Comparing bits is stricter than ==, under which 0.0 and -0.0 are equal. It also shows a
// difference of one unit in the last place.
std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }

// The plain number reading agrees with the channel value of the locale-aware path wherever it
// decides; true when it decided.
bool expectSameNumber(const QByteArray& field, const text::LocaleFormat& format)
{
    double plain = 0;
    const PlainNumber kind = import::readPlainNumber(field, plain);
    // Other means the plain reading makes no claim, so there is nothing to compare and the text is
    // not counted as decided.
    if (kind == PlainNumber::Other)
        return false;
    SCOPED_TRACE(field.toStdString());
    const auto reference = import::channelValue(QString::fromLatin1(field), format);
    // The plain reading yields a double, while a channel value must fit a float. "3.4028235e38" is
    // a Number here but lies just above the largest float, about 3.40282347e38, so the
    // locale-aware path has to give no value.
    if (kind == PlainNumber::Blank || std::abs(plain) > std::numeric_limits<float>::max()) {
        EXPECT_FALSE(reference.has_value());
    } else {
        EXPECT_TRUE(reference.has_value());
        // The fallback -1 avoids reading an empty optional. A missing value has already failed the
        // line above.
        EXPECT_EQ(bits(plain), bits(reference.value_or(-1)));
    }
    return true;
}

// The check runs one way: a date the plain reading decides must be read alike by toDate, but the
// plain reading may decline a date that toDate accepts. The result tells the caller whether a
// comparison took place.
bool expectSameDate(const QByteArray& text, const text::LocaleFormat& format)
{
    double plain = 0;
    if (!import::readPlainDate(text, format.dateOrder, plain))
        return false;
    SCOPED_TRACE(text.toStdString());
    const auto reference = text::toDate(QString::fromLatin1(text), format);
    EXPECT_TRUE(reference.has_value());
    EXPECT_EQ(bits(plain), bits(reference.value_or(-1)));
    return true;
}

// Random text from the characters that matter to the readings, mostly digits.
class Texts {
public:
    explicit Texts(unsigned seed) : m_random(seed) {}

    QByteArray any(int maxLength)
    {
        // The ten digits stand here four times, so 40 of the 63 characters are digits. The sizeof
        // - 1 below leaves out the terminating zero. The last two characters are outside ASCII,
        // and fromLatin1 turns each into one character.
        static const char alphabet[] = "0123456789012345678901234567890123456789.-+eEdD /:,\t\r&HhOxAPM\xa0\xe9";
        QByteArray s;
        // pick(n) gives 0 to n - 1, so the + 1 makes maxLength itself possible. An empty text can
        // come out too.
        const int length = pick(maxLength + 1);
        for (int i = 0; i < length; ++i)
            s += alphabet[pick(sizeof alphabet - 1)];
        return s;
    }

    // Something shaped like a logger number, often slightly off.
    QByteArray number()
    {
        // The parts are drawn independently and may have no digits, which gives texts such as "-",
        // "." or "1e" beside proper numbers. Up to 11 digits stand before the point, 9 after it
        // and 3 in the exponent.
        QByteArray s = pad();
        if (pick(4) == 0)
            s += "-+"[pick(2)];
        s += digits(pick(12));
        if (pick(2))
            s += '.' + digits(pick(10));
        if (pick(4) == 0)
            s += QByteArray(1, "eE"[pick(2)]) + (pick(2) ? "-" : "") + digits(pick(4));
        // One text in ten gets up to two stray characters. The size + 1 lets them land after the
        // last character as well as before the first.
        if (pick(10) == 0)
            s.insert(pick(static_cast<int>(s.size()) + 1), any(2));
        return s + pad();
    }

    // Something shaped like a logger date and time, often slightly off.
    QByteArray date()
    {
        const char separators[] = "/-. ";
        // The two separators are drawn separately, so mixed forms such as "3/15-02" occur. A time
        // follows in three cases of four, after zero to two spaces, and half of the times have
        // seconds.
        QByteArray s = pad() + part(1, 2) + separators[pick(4)] + part(1, 2) + separators[pick(4)] + part(1, 4);
        if (pick(4)) {
            s += QByteArray(pick(3), ' ') + part(1, 2) + ':' + part(1, 2);
            if (pick(2))
                s += ':' + part(1, 2);
        }
        if (pick(10) == 0)
            s.insert(pick(static_cast<int>(s.size()) + 1), any(2));
        return s + pad();
    }

    // n must be positive, since a remainder by zero is undefined. Callers that pass a length or a
    // size add 1 for that reason.
    int pick(int n) { return static_cast<int>(m_random() % static_cast<unsigned>(n)); }

private:
    QByteArray digits(int n)
    {
        QByteArray s;
        for (int i = 0; i < n; ++i)
            s += static_cast<char>('0' + pick(10));
        return s;
    }
    // Mostly min to max digits, now and then none or too many.
    QByteArray part(int min, int max) { return digits(pick(5) ? min + pick(max - min + 1) : pick(max + 3)); }
    // Two times in three there is no padding. Otherwise zero to two copies of one character are
    // added, space or tab, so about two texts in nine are really padded on a given side.
    QByteArray pad() { return pick(3) ? QByteArray() : QByteArray(pick(3), " \t"[pick(2)]); }

    std::mt19937 m_random;
};

TEST(PlainFields, DecideTheCommonLoggerFormsAndLeaveTheRest)
{
    const text::LocaleFormat us(locales()[0]);
    // A comma groups thousands in one locale and marks decimals in the other, so "1,234" is left
    // undecided. The value column counts just for the Number rows.
    const struct {
        const char* text;
        PlainNumber kind;
        double value;
    } numbers[] = {
        {"12.5", PlainNumber::Number, 12.5},   {" -0.75 ", PlainNumber::Number, -0.75},
        {"+3E-2", PlainNumber::Number, 0.03},  {".22", PlainNumber::Number, 0.22},
        {"7.", PlainNumber::Number, 7},        {"", PlainNumber::Blank, 0},
        {" \t ", PlainNumber::Blank, 0},       {"1,234", PlainNumber::Other, 0},
        {"n/a", PlainNumber::Other, 0},        {"&H1F", PlainNumber::Other, 0},
        {"1e", PlainNumber::Other, 0},         {"1e999", PlainNumber::Other, 0},
        {"12.5\r", PlainNumber::Other, 0},     {"- 1", PlainNumber::Other, 0},
    };
    for (const auto& c : numbers) {
        SCOPED_TRACE(c.text);
        double value = 0;
        EXPECT_EQ(import::readPlainNumber(c.text, value), c.kind);
        if (c.kind == PlainNumber::Number) {
            EXPECT_DOUBLE_EQ(value, c.value);
        }
    }

    // False means undecided, not unreadable: "Mar 15, 2002" is left to the locale-aware reading.
    // An impossible date such as 02/30, the hour 24, an over-long part and a tab before the time
    // are left to it as well.
    const struct {
        const char* text;
        bool decided;
    } dates[] = {
        {"03/15/02 10:30", true},     {"3/15/2002 9:05:59", true}, {" 12-31-1999 ", true},
        {"3.15.02", true},            {"03/15/02  10:30", true},   {"02/30/02 10:30", false},
        {"03/15/02 24:00", false},    {"03/15/02 10:30 PM", false}, {"Mar 15, 2002", false},
        {"2002/03/15 10:30", false},  {"03/15/02 10", false},      {"03/15/02\t10:30", false},
        {"03/15/02 10:30:", false},   {"003/15/02", false},        {"03/15/20020", false},
    };
    for (const auto& c : dates) {
        SCOPED_TRACE(c.text);
        double value = 0;
        EXPECT_EQ(import::readPlainDate(c.text, us.dateOrder, value), c.decided);
    }
}

TEST(PlainFields, AgreeWithTheLocaleAwareReadingsToTheBit)
{
    for (const QLocale& locale : locales()) {
        SCOPED_TRACE(locale.name().toStdString());
        const text::LocaleFormat format(locale);
        // The seed is set anew for each locale, so both are tested with the same run of random
        // draws.
        Texts texts(12345);
        int decidedNumbers = 0;
        int decidedDates = 0;
        for (int i = 0; i < 100'000; ++i) {
            // The returned bool adds 0 or 1. Each counter sees 200,000 texts per locale, and the
            // minimums below guard against a plain reading that declines nearly everything and so
            // agrees trivially.
            decidedNumbers += expectSameNumber(texts.number(), format);
            decidedNumbers += expectSameNumber(texts.any(12), format);
            decidedDates += expectSameDate(texts.date(), format);
            decidedDates += expectSameDate(texts.any(20), format);
        }
        // The comparison means something only where the plain readings decided often enough.
        EXPECT_GT(decidedNumbers, 50'000);
        EXPECT_GT(decidedDates, 3'000);
        // Signed zero, values around the float limit, and magnitudes near or below the smallest
        // double, where rounding is most likely to differ. Their results are not counted, so an
        // undecided edge passes.
        for (const char* edge : {"0", "-0", "0.0000000000000000000000000000000000000000001", "3.4028235e38",
                                 "3.4028236e38", "-3.4028235677973366e38", "1e-400", "99999999999999999999999",
                                 "4.9e-324", "2.2250738585072011e-308", "000000000000012.50000000000000"})
            expectSameNumber(edge, format);
        // "1/13/2002" is a date only with the month first and "13/1/2002" only with the day first,
        // so each suits one of the two locales. The year 1900 had no February 29, while 2000 did.
        for (const char* edge : {"1/1/0", "12/31/9999 23:59:59", "1/1/0000", "2/29/1900", "2/29/2000 0:0",
                                 "15.03.2002 10:30", "31/12/99 1:2:3", "1/13/2002", "13/1/2002"})
            expectSameDate(edge, format);
    }
}

// Whole lines of every layout: the same readable decision, date-time and values either way.
TEST(PlainFields, LineParsersOfBothReadingsAgree)
{
    for (const QLocale& locale : locales()) {
        SCOPED_TRACE(locale.name().toStdString());
        const text::LocaleFormat format(locale);
        Texts texts(777);
        for (int type = 0; type <= 3; ++type) {
            import::ImportSettings settings;
            settings.ImportType = type;
            settings.NumChannels = 3;
            settings.ImportDtWidth = 16;
            // The widths of channels 1 to 3 stand at indices 1 to 3. Channel 2 has width 0 and
            // takes no bytes, so the fixed-width lines built below hold fields of 6 and 8
            // characters after the 16 of the date.
            settings.ImportWidth = {0, 6, 0, 8};
            import::LineParser plain(settings, format);
            import::LineParser reference(settings, format, import::FieldReadings::LocaleAwareOnly);
            for (int i = 0; i < 4'000; ++i) {
                QByteArray line;
                if (type >= 2) {
                    // Padding by the full width and then cutting gives exactly 16 bytes whatever
                    // the length of the date. With the two fields treated alike, a whole line has
                    // 30 bytes.
                    line = (texts.date() + QByteArray(16, ' ')).left(16);
                    for (int k : {6, 8})
                        line += (texts.number() + QByteArray(k, ' ')).left(k);
                    // One line in five is cut at a random length from 0 to its full size, so it
                    // may end within a field or before the first value.
                    if (texts.pick(5) == 0)
                        line = line.left(texts.pick(static_cast<int>(line.size()) + 1));
                } else {
                    line = texts.date();
                    // Layout 1 has date and time in separate fields, so the first space becomes a
                    // comma. Without a space the position is the end of the line, and the comma is
                    // appended there.
                    if (type == 1)
                        line.replace(line.indexOf(' ') < 0 ? line.size() : line.indexOf(' '), 1, ",");
                    // Zero to four fields for three channels, so lines with missing values and
                    // with a surplus one both occur.
                    for (int k = 0, n = texts.pick(5); k < n; ++k)
                        line += ',' + (texts.pick(4) ? texts.number() : texts.any(6));
                }
                SCOPED_TRACE(line.toStdString());
                import::LineValues a;
                import::LineValues b;
                // Both parsers must first agree on whether the line can be read. The values of a
                // line neither can read are not compared.
                const bool readableA = plain.parse(line, a);
                ASSERT_EQ(readableA, reference.parse(line, b));
                if (!readableA)
                    continue;
                EXPECT_EQ(bits(a.dateTime), bits(b.dateTime));
                for (std::size_t k = 0; k < a.values.size(); ++k) {
                    // Presence is asserted before the bits are compared, so neither optional is
                    // read while empty.
                    ASSERT_EQ(a.values[k].has_value(), b.values[k].has_value());
                    if (a.values[k]) {
                        EXPECT_EQ(bits(*a.values[k]), bits(*b.values[k]));
                    }
                }
            }
        }
    }
}

} // namespace
