/*
 * Reads plain numbers and dates straight from bytes, without building a QString. Both readers trim
 * blanks, walk the text once from left to right and give a result only if the whole text fits the
 * expected form. Anything doubtful is declined, so that the caller can fall back on the
 * locale-aware reading.
 */
#include "PlainFields.h"

#include "DayNumber.h"

#include <charconv>

namespace import {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Strips spaces and tabs only; other white space stays and makes the readers decline. Blank input
// gives an empty view.
QByteArrayView trimBlanks(QByteArrayView s)
{
    qsizetype from = 0;
    qsizetype to = s.size();
    while (from < to && (s[from] == ' ' || s[from] == '\t'))
        ++from;
    while (to > from && (s[to - 1] == ' ' || s[to - 1] == '\t'))
        --to;
    return s.sliced(from, to - from);
}

// A run of `min` to `max` digits at `pos`; its value in `value`, `pos` moved past it.
bool digits(QByteArrayView s, qsizetype& pos, int min, int max, int& value, int* count = nullptr)
{
    int n = 0;
    value = 0;
    while (pos < s.size() && isDigit(s[pos])) {
        // One digit too many fails the run instead of splitting it: "123" with max 2 is refused,
        // not read as 12.
        if (++n > max)
            return false;
        value = value * 10 + (s[pos++] - '0');
    }
    if (count)
        *count = n;
    return n >= min;
}

bool dateSeparator(char c) { return c == '/' || c == '-' || c == '.'; }

} // namespace

PlainNumber readPlainNumber(QByteArrayView field, double& value)
{
    const QByteArrayView s = trimBlanks(field);
    if (s.isEmpty())
        return PlainNumber::Blank;
    // The text the leading-number reading hands to the conversion: no "+" signs, a lower-case "e".
    char ascii[64];
    // Each input character adds at most one to the buffer, so this check also bounds every put
    // below.
    if (s.size() > qsizetype(sizeof ascii))
        return PlainNumber::Other;
    qsizetype n = 0;
    qsizetype i = 0;
    auto put = [&](char c) { ascii[n++] = c; };
    if (s[i] == '-' || s[i] == '+') {
        // std::from_chars takes no leading "+", so it is dropped: "+1.5E+3" is converted as
        // "1.5e3", giving 1500.
        if (s[i] == '-')
            put('-');
        ++i;
    }
    qsizetype mantissaDigits = 0;
    for (; i < s.size() && isDigit(s[i]); ++i, ++mantissaDigits)
        put(s[i]);
    if (i < s.size() && s[i] == '.') {
        put('.');
        for (++i; i < s.size() && isDigit(s[i]); ++i, ++mantissaDigits)
            put(s[i]);
    }
    if (mantissaDigits == 0)
        return PlainNumber::Other;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        put('e');
        ++i;
        if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
            if (s[i] == '-')
                put('-');
            ++i;
        }
        const qsizetype expStart = i;
        for (; i < s.size() && isDigit(s[i]); ++i)
            put(s[i]);
        if (i == expStart)
            return PlainNumber::Other;
    }
    if (i != s.size())
        return PlainNumber::Other;
    const auto [end, ec] = std::from_chars(ascii, ascii + n, value);
    // A value out of the double's range, such as 1e999, is reported in ec and declined.
    if (ec != std::errc() || end != ascii + n)
        return PlainNumber::Other;
    return PlainNumber::Number;
}

bool readPlainDate(QByteArrayView text, text::DateOrder order, double& dayNumber)
{
    if (order == text::DateOrder::YearMonthDay)
        return false;
    const QByteArrayView s = trimBlanks(text);
    qsizetype pos = 0;
    int first = 0;
    int second = 0;
    int year = 0;
    int yearDigits = 0;
    if (!digits(s, pos, 1, 2, first) || pos >= s.size() || !dateSeparator(s[pos++]) ||
        !digits(s, pos, 1, 2, second) || pos >= s.size() || !dateSeparator(s[pos++]) ||
        !digits(s, pos, 1, 4, year, &yearDigits))
        return false;
    // Goes by digits written: "24" becomes 2024 and "85" 1985, but "024" stays year 24.
    if (yearDigits <= 2)
        year += year < 30 ? 2000 : 1900;
    const bool monthFirst = order == text::DateOrder::MonthDayYear;
    // "3/4/2021" is 4 March when the month comes first, otherwise 3 April.
    const QDate date(year, monthFirst ? first : second, monthFirst ? second : first);
    if (!date.isValid())
        return false;

    int seconds = 0;
    if (pos < s.size()) {
        if (s[pos] != ' ')
            return false;
        while (pos < s.size() && s[pos] == ' ')
            ++pos;
        int hour = 0;
        int minute = 0;
        int second60 = 0;
        if (!digits(s, pos, 1, 2, hour) || pos >= s.size() || s[pos++] != ':' || !digits(s, pos, 1, 2, minute))
            return false;
        // Without seconds the text must end after the minutes; a suffix as in "7:05 PM" is
        // declined here.
        if (pos < s.size() && (s[pos++] != ':' || !digits(s, pos, 1, 2, second60) || pos != s.size()))
            return false;
        if (hour > 23 || minute > 59 || second60 > 59)
            return false;
        // "7:05:09" gives 25200 + 300 + 9 = 25509. The largest time, 86399 seconds, still fits an
        // int as milliseconds.
        seconds = hour * 3600 + minute * 60 + second60;
    }
    dayNumber = text::toDayNumber(date, QTime::fromMSecsSinceStartOfDay(seconds * 1000));
    return true;
}

} // namespace import
