/*
 * Turns date texts into day numbers, giving an empty optional for whatever is no date. toDate
 * first tries readDate, which moves a Reader once from left to right: three fields with two
 * separators between them, then a time of day through readTime. If that fails and the text has a
 * digit from 0 to 9, readOwnForm lets the locale parse its own formats. toDateInFormat uses
 * readDate alone, with the order of day, month and year taken from the picker's format. The Reader
 * and the separators are views into the caller's text, which must stay alive during the reading.
 */
#include "DateReading.h"

#include "DayNumber.h"

#include <algorithm>

namespace text {

namespace {

// Only 0 to 9 count: field() gets a digit's value by subtracting '0', which would go wrong for
// digits of other scripts.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The number of digits is kept because it changes the year: "02" is 2002, while "0002" is the year
// 2.
struct Field {
    int value = 0;
    int digits = 0; // 0 for a month name
};

// Walks one trimmed text from left to right.
class Reader {
public:
    Reader(QStringView s, const LocaleFormat& f) : m_s(s), m_f(f) {}

    bool atEnd() const { return m_pos >= m_s.size(); }
    qsizetype pos() const { return m_pos; }
    QStringView rest() const { return m_s.sliced(m_pos); }

    // A number of one to four digits, or a month name.
    bool field(Field& out)
    {
        const qsizetype start = m_pos;
        if (!atEnd() && isDigit(m_s[m_pos])) {
            int value = 0;
            // Only fields of up to four digits are used; a longer run must not overflow the value.
            while (!atEnd() && isDigit(m_s[m_pos])) {
                const int digit = m_s[m_pos++].unicode() - '0';
                if (m_pos - start <= 4)
                    value = value * 10 + digit;
            }
            out = {value, int(m_pos - start)};
            // A longer run is consumed and counted, then refused: "20021" gives five digits.
            return out.digits <= 4;
        }
        while (!atEnd() && m_s[m_pos].isLetter())
            ++m_pos;
        if (m_pos == start)
            return false;
        const QString word = m_s.sliced(start, m_pos - start).toString().toLower();
        for (int m = 0; m < 12; ++m) {
            if (m_f.monthNames[m].contains(word)) {
                out = {m + 1, 0};
                return true;
            }
        }
        return false;
    }

    // The run of characters up to the next digit or letter.
    QStringView separator()
    {
        const qsizetype start = m_pos;
        while (!atEnd() && !m_s[m_pos].isLetterOrNumber())
            ++m_pos;
        return m_s.sliced(start, m_pos - start);
    }

    bool timeSeparator()
    {
        if (!atEnd() && m_s[m_pos] == u':') {
            ++m_pos;
            return true;
        }
        if (!m_f.timeSeparator.isEmpty() && rest().startsWith(m_f.timeSeparator)) {
            m_pos += m_f.timeSeparator.size();
            return true;
        }
        return false;
    }

    // Tests for a digit first, since field() would also take a month name, and goes back to the
    // start on failure.
    bool twoDigits(int& value)
    {
        Field f;
        const qsizetype start = m_pos;
        if (atEnd() || !isDigit(m_s[m_pos]) || !field(f) || f.digits > 2) {
            m_pos = start;
            return false;
        }
        value = f.value;
        return true;
    }

private:
    QStringView m_s;
    const LocaleFormat& m_f;
    qsizetype m_pos = 0;
};

bool only(QStringView s, QStringView allowed)
{
    for (QChar c : s)
        if (!allowed.contains(c))
            return false;
    return true;
}

int fullYear(const Field& f)
{
    if (f.digits > 2)
        return f.value;
    return f.value < 30 ? 2000 + f.value : 1900 + f.value;
}

// An empty b never matches. Otherwise a locale without an AM text would read "14:30" as AM, and
// the hour check would refuse it.
bool sameText(QStringView a, QStringView b) { return !b.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0; }

// Seconds since midnight of "h[:mm[:ss]][ AM|PM]"; -1 when the text is no time.
int readTime(Reader& r, const LocaleFormat& f)
{
    int hour = 0;
    int minute = 0;
    int second = 0;
    if (!r.twoDigits(hour))
        return -1;
    bool withMinutes = false;
    if (r.timeSeparator()) {
        if (!r.twoDigits(minute))
            return -1;
        withMinutes = true;
        if (r.timeSeparator() && !r.twoDigits(second))
            return -1;
    }
    const QStringView marker = r.rest().trimmed();
    const bool am = sameText(marker, f.amText) || sameText(marker, u"AM") || sameText(marker, u"A");
    const bool pm = sameText(marker, f.pmText) || sameText(marker, u"PM") || sameText(marker, u"P");
    if (am || pm) {
        if (hour > 12)
            return -1;
        // 12 % 12 is 0, so 12 AM becomes hour 0 and 12 PM hour 12; 1 PM becomes 13.
        hour = hour % 12 + (pm ? 12 : 0);
    } else if (!marker.isEmpty() || !withMinutes) {
        // A bare hour such as "14" needs AM or PM to count as a time, and an unknown marker is
        // refused.
        return -1;
    }
    if (hour > 23 || minute > 59 || second > 59)
        return -1;
    return hour * 3600 + minute * 60 + second;
}

std::optional<double> readDate(QStringView s, const LocaleFormat& f)
{
    Reader r(s, f);
    Field fields[3];
    QStringView separators[2];
    for (int i = 0; i < 3; ++i) {
        if (!r.field(fields[i]))
            return std::nullopt;
        if (i < 2)
            separators[i] = r.separator();
    }
    int names = 0;
    for (const Field& field : fields)
        names += field.digits == 0;
    if (names > 1)
        return std::nullopt;
    // A comma may part the fields only beside a month name, as in "Jan 5, 2002"; "1,5,2002" is
    // refused here.
    const QStringView allowed = names ? u"/-. ," : u"/-. ";
    for (QStringView sep : separators)
        if (sep.isEmpty() || !only(sep, allowed))
            return std::nullopt;

    int year = 0;
    int month = 0;
    int day = 0;
    if (names) {
        Field numbers[2];
        int k = 0;
        for (const Field& field : fields)
            if (field.digits)
                numbers[k++] = field;
            else
                month = field.value;
        // Two numbers remain beside the name. "45 Jan 5" starts with a number no day can reach, so
        // it reads as 5 January 1945; "5 Jan 45" takes the day first.
        const bool yearFirst = numbers[0].digits > 2 || numbers[0].value > 31;
        const Field& dayField = yearFirst ? numbers[1] : numbers[0];
        if (dayField.digits > 2)
            return std::nullopt;
        day = dayField.value;
        year = fullYear(yearFirst ? numbers[0] : numbers[1]);
    } else {
        DateOrder order = f.dateOrder;
        // A first field of three or four digits can only be a year, so it overrides the locale's
        // order: "2002-3-15" reads the same under each of them.
        if (fields[0].digits > 2)
            order = DateOrder::YearMonthDay;
        // y, m and d are positions in fields: DayMonthYear gives 2, 1, 0, MonthDayYear 2, 0, 1 and
        // YearMonthDay 0, 1, 2.
        const int y = order == DateOrder::YearMonthDay ? 0 : 2;
        const int m = order == DateOrder::DayMonthYear ? 1 : (order == DateOrder::MonthDayYear ? 0 : 1);
        const int d = order == DateOrder::DayMonthYear ? 0 : (order == DateOrder::MonthDayYear ? 1 : 2);
        if (fields[m].digits > 2 || fields[d].digits > 2)
            return std::nullopt;
        year = fullYear(fields[y]);
        month = fields[m].value;
        day = fields[d].value;
    }
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;

    int seconds = 0;
    if (!r.atEnd()) {
        // A time needs a blank before it, so "1/2/2002.10:30" is refused here. With nothing after
        // the separator, only a single dot passes, as in "15.3.2002.".
        const QStringView sep = r.separator();
        if (!only(sep, u". ,"))
            return std::nullopt;
        if (!r.atEnd()) {
            if (!sep.contains(u' '))
                return std::nullopt;
            seconds = readTime(r, f);
            if (seconds < 0)
                return std::nullopt;
        } else if (sep != u".") {
            return std::nullopt;
        }
    }
    return toDayNumber(date, QTime::fromMSecsSinceStartOfDay(seconds * 1000));
}

// The locale's own forms, for the locales whose dates and times the reading above does not know.
std::optional<double> readOwnForm(QStringView s, const LocaleFormat& f)
{
    const QString textCopy = s.toString();
    const QDateTime dateTime = f.locale.toDateTime(textCopy, f.shortDateFormat + u' ' + f.longTimeFormat);
    if (dateTime.isValid())
        return toDayNumber(dateTime);
    const QDate date = f.locale.toDate(textCopy, f.shortDateFormat);
    if (date.isValid())
        return toDayNumber(date);
    return std::nullopt;
}

} // namespace

bool isDate(QStringView text) { return toDate(text, LocaleFormat::current()).has_value(); }

bool isDate(QStringView text, const LocaleFormat& format) { return toDate(text, format).has_value(); }

std::optional<double> toDate(QStringView text) { return toDate(text, LocaleFormat::current()); }

std::optional<double> toDate(QStringView text, const LocaleFormat& format)
{
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    if (const auto value = readDate(text, format))
        return value;
    // The locale's own parser is slow; heading lines of logger files have no digits and skip it.
    if (std::none_of(text.begin(), text.end(), isDigit))
        return std::nullopt;
    return readOwnForm(text, format);
}

std::optional<double> toDateInFormat(QStringView typed, QStringView displayFormat)
{
    // A locale with digits of its own shows them in the box, and they are typed back.
    QString plainDigits = typed.trimmed().toString();
    for (QChar& c : plainDigits)
        if (c.isDigit())
            c = QChar(u'0' + c.digitValue());
    const QStringView text = plainDigits;
    if (text.isEmpty())
        return std::nullopt;
    // A copy, so that only the order changes and the locale's month names and AM/PM texts still
    // apply.
    LocaleFormat format = LocaleFormat::current();
    // indexOf tells case apart: M is the month while m stands for minutes. "M/d/yy h:mm AP" has M
    // at 0 and d at 2, so the month comes first.
    const qsizetype day = displayFormat.indexOf(u'd');
    const qsizetype month = displayFormat.indexOf(u'M');
    const qsizetype year = displayFormat.indexOf(u'y');
    if (day < 0) {
        // A month and a year alone: the first of that month.
        format.dateOrder = DateOrder::DayMonthYear;
        // The added day fits the order set above: "3/2002" becomes "1 3/2002", which is 1 March
        // 2002.
        return readDate(QStringLiteral("1 ") + text.toString(), format);
    }
    if (year >= 0 && year < month)
        format.dateOrder = DateOrder::YearMonthDay;
    else
        format.dateOrder = day < month ? DateOrder::DayMonthYear : DateOrder::MonthDayYear;
    return readDate(text, format);
}

} // namespace text
