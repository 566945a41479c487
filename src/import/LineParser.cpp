/*
 * Turns one line of logger text into a date-time and optional channel values. parse picks the CSV
 * or the fixed-width splitter by layout number; the splitter cuts the line into byte views and
 * passes them to channel, date or campbellDateTime. In plain-first mode the byte-level readings go
 * first, and a field they decline is converted to UTF-16 and read with the locale format. An
 * unreadable date fails the whole line, while an unreadable channel just leaves its value empty.
 */
#include "LineParser.h"

#include "DateReading.h"
#include "DayNumber.h"
#include "NumberReading.h"
#include "PlainFields.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace import {

namespace {

// These numbers are matched against ImportSettings::ImportType, so they must stay in step with the
// settings.
enum Layout { CsvType1 = 0, CsvType2 = 1, FixedWidth = 2, Campbell = 3 };

// Accepts ASCII digits alone; QChar::isDigit would also take digits of other scripts.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Returns i unchanged when no digit stands there, which is how the caller notices an empty run.
qsizetype skipDigits(QStringView s, qsizetype i)
{
    while (i < s.size() && isDigit(s[i]))
        ++i;
    return i;
}

// "-12.5", ".22", "3E-2": the form loggers write, whatever the locale's signs are.
bool isPlainNumber(QStringView s)
{
    qsizetype i = 0;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+'))
        ++i;
    const qsizetype intStart = i;
    i = skipDigits(s, i);
    qsizetype digits = i - intStart;
    if (i < s.size() && s[i] == u'.') {
        const qsizetype fracStart = ++i;
        i = skipDigits(s, i);
        digits += i - fracStart;
    }
    // Digits on one side of the point are enough: "5." and ".5" pass, "-" and "." stop here.
    if (digits == 0)
        return false;
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
        ++i;
        if (i < s.size() && (s[i] == u'-' || s[i] == u'+'))
            ++i;
        const qsizetype expStart = i;
        i = skipDigits(s, i);
        if (i == expStart)
            return false;
    }
    return i == s.size();
}

// Part [first, first + length) of the field, 1-based, cut to the field so nothing outside it is read.
QStringView part(QStringView field, int first, int length)
{
    // A start before the field is cut off: first -1 with length 4 spans -1 to 2, which leaves 1 to
    // 2.
    const qsizetype from = std::max(first, 1);
    const qsizetype to = std::min<qsizetype>(qsizetype(first) + length - 1, field.size());
    return from > to ? QStringView() : field.sliced(from - 1, to - from + 1);
}

// An infinity or a value past the single range would be stored as an infinity.
std::optional<double> storable(double value)
{
    // The negated test also refuses NaN, which fails any such comparison. 1e39 gives none, 3e38 is
    // kept.
    if (!(std::abs(value) <= std::numeric_limits<float>::max()))
        return std::nullopt;
    return value;
}

std::optional<int> partNumber(QStringView text)
{
    const auto value = text::toInt16(text::leadingNumber(text));
    if (!value)
        return std::nullopt;
    return *value;
}

} // namespace

std::optional<double> channelValue(QStringView field, const text::LocaleFormat& format)
{
    const QStringView t = field.trimmed();
    if (t.isEmpty() || (!isPlainNumber(t) && !text::isNumeric(t, format)))
        return std::nullopt;
    return storable(text::leadingNumber(t));
}

std::optional<double> campbellDateTime(QStringView field)
{
    // The field is treated as three equal columns with the numbers at their right ends. For 30
    // characters w is 10: year at 7 to 10, month 16 to 18, day 19 to 20, hour 27 to 28, minute 29
    // to 30.
    const int w = static_cast<int>(field.size()) / 3;
    const QStringView yearText = part(field, w - 3, 4);
    const auto year = partNumber(yearText);
    const auto month = partNumber(part(field, 2 * w - 4, 3));
    const auto day = partNumber(part(field, 2 * w - 1, 2));
    const auto hour = partNumber(part(field, 3 * w - 3, 2));
    const auto minute = partNumber(part(field, 3 * w - 1, 2));
    if (!year || !month || !day || !hour || !minute)
        return std::nullopt;
    int fullYear = *year;
    // Counts the digits as written, since the value alone cannot tell "24", which becomes 2024,
    // from "0024", which is passed on as 24.
    const auto yearDigits = std::count_if(yearText.begin(), yearText.end(), isDigit);
    if ((yearDigits == 1 || yearDigits == 2) && fullYear >= 0 && fullYear <= 99)
        fullYear += fullYear < 30 ? 2000 : 1900;
    return text::dateTimeSerial(fullYear, *month, *day, *hour, *minute);
}

// Keeps a reference to format, which must outlive the parser. The minimum length comes from
// m_settings because settings has been moved from by then.
LineParser::LineParser(ImportSettings settings, const text::LocaleFormat& format, FieldReadings readings)
    : m_settings(std::move(settings)),
      m_format(format),
      m_plainFirst(readings == FieldReadings::PlainFirst),
      m_minimumLength(m_settings.minimumLength())
{
}

// The view points into m_text, so it holds only until the next call.
QStringView LineParser::latin1(QByteArrayView bytes)
{
    m_text = QLatin1StringView(bytes);
    return m_text;
}

std::optional<double> LineParser::channel(QByteArrayView field)
{
    if (m_plainFirst) {
        double value = 0;
        switch (readPlainNumber(field, value)) {
        case PlainNumber::Number:
            return storable(value);
        case PlainNumber::Blank:
            return std::nullopt;
        case PlainNumber::Other:
            break;
        }
    }
    return channelValue(latin1(field), m_format);
}

std::optional<double> LineParser::date(QByteArrayView text)
{
    double value = 0;
    if (m_plainFirst && readPlainDate(text, m_format.dateOrder, value))
        return value;
    return text::toDate(latin1(text), m_format);
}

bool LineParser::parse(QByteArrayView line, LineValues& out)
{
    // Clears what the previous line left in out, so channels that a short CSV line does not reach
    // stay without a value.
    out.values.assign(static_cast<std::size_t>(std::max(m_settings.NumChannels, 0)), std::nullopt);
    switch (m_settings.ImportType) {
    case CsvType1:
        return parseCsv(line, 1, out);
    case CsvType2:
        return parseCsv(line, 2, out);
    case FixedWidth:
        return parseFixed(line, false, out);
    case Campbell:
        return parseFixed(line, true, out);
    default:
        return false;
    }
}

bool LineParser::parseCsv(QByteArrayView line, int dateFields, LineValues& out)
{
    // Fields 0 .. last; the last one runs to the end of the line, further commas and all.
    const int last = m_settings.NumChannels + dateFields - 1;
    QByteArrayView dateParts[2];
    qsizetype pos = 0;
    // After a trailing comma pos equals the line size and one empty field is still read; after the
    // last field it is one past, which ends the loop.
    for (int i = 0; i <= last && pos <= line.size(); ++i) {
        qsizetype end = i == last ? -1 : line.indexOf(',', pos);
        if (end < 0)
            end = line.size();
        const QByteArrayView field = line.sliced(pos, end - pos);
        if (i < dateFields)
            dateParts[i] = field;
        else
            out.values[i - dateFields] = channel(field);
        pos = end + 1;
    }
    QByteArrayView dateText = dateParts[0];
    if (dateFields == 2) {
        // Both date fields are joined with a blank so that date sees one text, as in the one-field
        // layout.
        m_dateText.resize(0);
        m_dateText.append(dateParts[0]).append(' ').append(dateParts[1]);
        dateText = m_dateText;
    }
    const auto dateTime = date(dateText);
    if (!dateTime)
        return false;
    out.dateTime = *dateTime;
    return true;
}

bool LineParser::parseFixed(QByteArrayView line, bool campbell, LineValues& out)
{
    // first and sliced need their ranges to lie inside the line, so the minimum length has to
    // cover the date and all channel columns.
    if (line.size() < m_minimumLength)
        return false;
    qsizetype pos = m_settings.dateWidth();
    const QByteArrayView dateField = line.first(pos);
    for (int k = 1; k <= m_settings.NumChannels; ++k) {
        const int width = m_settings.fieldWidth(k);
        out.values[k - 1] = channel(line.sliced(pos, width));
        pos += width;
    }
    // The date is converted after the channels because they may overwrite m_text; dateField itself
    // views the line and is unaffected.
    const auto dateTime = campbell ? campbellDateTime(latin1(dateField)) : date(dateField);
    if (!dateTime)
        return false;
    out.dateTime = *dateTime;
    return true;
}

} // namespace import
