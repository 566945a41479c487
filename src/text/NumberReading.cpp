/*
 * Turns text into numbers in two ways that end in the same conversion. toNumber takes the whole
 * text or nothing: scanLocale checks it against a LocaleFormat and rewrites it as plain ASCII.
 * leadingNumber ignores the locale and keeps what it can read from the front. Decimal text from
 * both goes to fromAscii, where std::from_chars makes the double, but on overflow toNumber gives
 * nothing and leadingNumber an infinity. isNumeric and the text form of toInt16 rest on toNumber.
 */
#include "NumberReading.h"

#include <QVarLengthArray>

#include <charconv>
#include <cmath>
#include <limits>

namespace text {

namespace {

using Ascii = QVarLengthArray<char, 64>;

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool matchAt(QStringView s, qsizetype i, QStringView token)
{
    // An empty token must not match: startsWith accepts it everywhere, so a locale without some
    // sign would seem to have it at every place.
    return !token.isEmpty() && i < s.size() && s.sliced(i).startsWith(token);
}

// Converts "-ddd.ddde-dd" text. from_chars reports overflow and underflow alike, so the scientific
// exponent tells them apart: underflow is a (signed) zero, overflow an infinity.
double fromAscii(const Ascii& a, bool* overflow = nullptr)
{
    double value = 0;
    const char* begin = a.constData();
    const char* end = begin + a.size();
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (overflow)
        *overflow = false;
    if (ec != std::errc::result_out_of_range)
        return value;

    const bool negative = *begin == '-';
    long long exponent = 0;
    long long digitsBeforePoint = 0;
    long long leadingZeros = 0;
    bool seenNonZero = false;
    bool afterPoint = false;
    for (const char* p = begin; p != end; ++p) {
        if (*p == '.') {
            afterPoint = true;
        } else if (*p == 'e') {
            const bool expNegative = p[1] == '-';
            // The cap keeps a very long exponent from overflowing long long and is still far
            // beyond the range of a double.
            for (const char* q = p + 1; q != end; ++q)
                if (*q >= '0' && *q <= '9')
                    exponent = std::min(exponent * 10 + (*q - '0'), 1000000LL);
            if (expNegative)
                exponent = -exponent;
            break;
        } else if (*p >= '0' && *p <= '9') {
            if (!afterPoint)
                ++digitsBeforePoint;
            if (*p != '0')
                seenNonZero = true;
            else if (!seenNonZero)
                ++leadingZeros;
        }
    }
    // The sum is the decimal exponent of the first non-zero digit. "0.001e-400" has exponent -400,
    // one digit before the point and three leading zeros, so -400 + 1 - 3 - 1 = -403, an
    // underflow; "1e400" gives 400, an overflow.
    if (exponent + digitsBeforePoint - leadingZeros - 1 < 0)
        return negative ? -0.0 : 0.0;
    if (overflow)
        *overflow = true;
    return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
}

// Scans a whole locale-aware number into plain ASCII; false when the text is not one.
bool scanLocale(QStringView s, const LocaleFormat& f, Ascii& out)
{
    s = s.trimmed();
    qsizetype i = 0;
    const qsizetype n = s.size();
    if (n == 0)
        return false;

    if (s[0] == u'-' || matchAt(s, 0, f.negativeSign)) {
        out.append('-');
        i += s[0] == u'-' ? 1 : f.negativeSign.size();
    } else if (s[0] == u'+' || matchAt(s, 0, f.positiveSign)) {
        // The plus is passed over and not copied, because from_chars takes no leading one.
        i += s[0] == u'+' ? 1 : f.positiveSign.size();
    }

    // A group sign that is a kind of blank is typed as an ordinary one.
    const bool blankGroups = f.groupSeparator.size() == 1 && f.groupSeparator[0].isSpace();
    auto groupAt = [&](qsizetype k) -> qsizetype {
        if (blankGroups)
            return k < n && s[k].isSpace() ? 1 : 0;
        return matchAt(s, k, f.groupSeparator) ? f.groupSeparator.size() : 0;
    };

    qsizetype digits = 0;
    qsizetype runLength = 0;
    while (i < n) {
        if (isDigit(s[i])) {
            out.append(char(s[i].unicode()));
            ++digits;
            ++runLength;
            ++i;
        } else if (const qsizetype g = groupAt(i); g > 0 && runLength > 0) {
            // A group is exactly three digits; "1,5" is no thousands-grouped number.
            qsizetype k = i + g;
            qsizetype groupDigits = 0;
            while (k < n && isDigit(s[k]))
                ++k, ++groupDigits;
            // With "," as the group sign "1,234" passes, while "1,2345" fails on its four digits.
            // The digits are just counted here; the outer loop copies them on its next rounds.
            if (groupDigits != 3)
                return false;
            i += g;
            runLength = 0;
        } else {
            break;
        }
    }

    if (matchAt(s, i, f.decimalPoint)) {
        i += f.decimalPoint.size();
        out.append('.');
        while (i < n && isDigit(s[i])) {
            out.append(char(s[i].unicode()));
            ++digits;
            ++i;
        }
    }
    if (digits == 0)
        return false;

    if (i < n && (s[i] == u'e' || s[i] == u'E')) {
        ++i;
        out.append('e');
        if (i < n && (s[i] == u'-' || matchAt(s, i, f.negativeSign))) {
            out.append('-');
            i += s[i] == u'-' ? 1 : f.negativeSign.size();
        } else if (i < n && s[i] == u'+') {
            ++i;
        }
        qsizetype expDigits = 0;
        while (i < n && isDigit(s[i])) {
            out.append(char(s[i].unicode()));
            ++expDigits;
            ++i;
        }
        if (expDigits == 0)
            return false;
    }
    // Anything left over, such as a unit behind the number, makes the whole text no number.
    return i == n;
}

bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// Starts at i, just after the H or O, and builds the value digit by digit: "FF" gives 15 * 16 + 15
// = 255. A digit too big for the radix ends the reading, so octal "18" gives 1. Summing in a
// double means that a long text loses precision instead of wrapping around.
double radixNumber(QStringView s, qsizetype i, int radix)
{
    double value = 0;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        if (isBlank(c))
            continue;
        int digit = -1;
        if (isDigit(c))
            digit = c.unicode() - '0';
        else if (radix == 16 && c.toLower() >= u'a' && c.toLower() <= u'f')
            digit = c.toLower().unicode() - 'a' + 10;
        if (digit < 0 || digit >= radix)
            break;
        value = value * radix + digit;
    }
    return value;
}

} // namespace

bool isNumeric(QStringView text) { return toNumber(text, LocaleFormat::current()).has_value(); }

bool isNumeric(QStringView text, const LocaleFormat& format) { return toNumber(text, format).has_value(); }

std::optional<double> toNumber(QStringView text) { return toNumber(text, LocaleFormat::current()); }

std::optional<double> toNumber(QStringView text, const LocaleFormat& format)
{
    Ascii ascii;
    if (!scanLocale(text, format, ascii))
        return std::nullopt;
    bool overflow = false;
    const double value = fromAscii(ascii, &overflow);
    if (overflow)
        return std::nullopt;
    return value;
}

double leadingNumber(QStringView s)
{
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n && isBlank(s[i]))
        ++i;
    if (i + 1 < n && s[i] == u'&') {
        qsizetype k = i + 1;
        while (k < n && isBlank(s[k]))
            ++k;
        if (k < n && s[k].toUpper() == u'H')
            return radixNumber(s, k + 1, 16);
        if (k < n && s[k].toUpper() == u'O')
            return radixNumber(s, k + 1, 8);
        return 0;
    }

    Ascii ascii;
    if (i < n && (s[i] == u'-' || s[i] == u'+')) {
        if (s[i] == u'-')
            ascii.append('-');
        ++i;
    }
    qsizetype digits = 0;
    bool point = false;
    // Blanks inside the number are skipped, so "1 234.5" reads as 1234.5; a second point ends it,
    // so "1.2.3" gives 1.2.
    for (; i < n; ++i) {
        const QChar c = s[i];
        if (isBlank(c))
            continue;
        if (isDigit(c)) {
            ascii.append(char(c.unicode()));
            ++digits;
        } else if (c == u'.' && !point) {
            ascii.append('.');
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0)
        return 0;

    // An exponent counts only with at least one digit: "1E" and "1E+" read as 1.
    if (i < n && (s[i].toUpper() == u'E' || s[i].toUpper() == u'D')) {
        // The exponent is gathered apart and joined on once it has a digit, so a bare "e" never
        // reaches from_chars. D becomes "e" as well: "1.5D2" gives 150.
        Ascii exponent;
        exponent.append('e');
        qsizetype k = i + 1;
        while (k < n && isBlank(s[k]))
            ++k;
        if (k < n && (s[k] == u'-' || s[k] == u'+')) {
            if (s[k] == u'-')
                exponent.append('-');
            ++k;
        }
        qsizetype expDigits = 0;
        for (; k < n; ++k) {
            if (isBlank(s[k]))
                continue;
            if (!isDigit(s[k]))
                break;
            exponent.append(char(s[k].unicode()));
            ++expDigits;
        }
        if (expDigits > 0)
            ascii.append(exponent.constData(), exponent.size());
    }
    return fromAscii(ascii);
}

// Rounds from the whole number below: 2.5 has the even 2 below it and stays there, 3.5 has the odd
// 3 and goes up to 4, and -2.5 has the odd -3 and goes up to -2.
std::optional<std::int16_t> toInt16(double value)
{
    // NaN has to be caught here: it compares false with both limits further down and would reach
    // the cast.
    if (!std::isfinite(value))
        return std::nullopt;
    const double below = std::floor(value);
    const double fraction = value - below;
    double rounded = below;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0))
        rounded = below + 1;
    // The range is checked after rounding: 32767.4 fits, 32767.5 goes up to 32768 and does not,
    // and -32768.5 rounds to -32768 and does.
    if (rounded < -32768 || rounded > 32767)
        return std::nullopt;
    return static_cast<std::int16_t>(rounded);
}

std::optional<std::int16_t> toInt16(QStringView text)
{
    const auto value = toNumber(text);
    if (!value)
        return std::nullopt;
    return toInt16(*value);
}

} // namespace text
