/*
 * Writes day numbers as text in two ways. shortDate, longTime and generalDate use the current
 * locale's formats, while formatDate walks a fixed pattern and takes its month names from
 * monthAbbr, so its result does not depend on the locale. Both split the number with dateOf and
 * timeOf, which round to the same whole second, so a value a fraction of a second before midnight
 * moves date and time together.
 */
#include "DateWriting.h"

#include "DayNumber.h"
#include "LocaleFormat.h"

namespace text {

namespace {

// Pads but never cuts: 5 in width 2 gives "05", 12 in width 1 stays "12".
QString padded(int value, qsizetype width) { return QString::number(value).rightJustified(width, u'0'); }

} // namespace

QString monthAbbr(int month)
{
    static const char* const names[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (month < 1 || month > 12)
        return {};
    return QString::fromLatin1(names[month - 1]);
}

QString shortDate(double dayNumber)
{
    const LocaleFormat& format = LocaleFormat::current();
    return format.locale.toString(dateOf(dayNumber), format.shortDateFormat);
}

QString longTime(double dayNumber)
{
    const LocaleFormat& format = LocaleFormat::current();
    return format.locale.toString(timeOf(dayNumber), format.longTimeFormat);
}

QString generalDate(double dayNumber)
{
    const QTime time = timeOf(dayNumber);
    if (time == QTime(0, 0))
        return shortDate(dayNumber);
    return shortDate(dayNumber) + u' ' + longTime(dayNumber);
}

QString formatDate(double dayNumber, const QString& pattern)
{
    const QDate date = dateOf(dayNumber);
    const QTime time = timeOf(dayNumber);
    // Looked up ahead of the walk, because the hour stands before tt in the pattern.
    const bool twelveHour = pattern.contains(QStringLiteral("tt"));

    QString out;
    bool afterHour = false;
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern[i];
        qsizetype j = i + 1;
        while (j < pattern.size() && pattern[j] == c)
            ++j;
        const qsizetype n = j - i;
        // The flag lasts for one run, unless a colon passes it on: in "h:mm" the mm are minutes,
        // in "M/d/yy" the M is the month.
        const bool minutesHere = afterHour;
        afterHour = false;
        switch (char(c.toLower().unicode())) {
        case 'm':
            if (minutesHere && n <= 2)
                out += padded(time.minute(), n);
            else if (n >= 3)
                out += monthAbbr(date.month());
            else
                out += padded(date.month(), n);
            break;
        case 'd':
            out += padded(date.day(), n);
            break;
        case 'y':
            out += n == 2 ? padded(date.year() % 100, 2) : QString::number(date.year());
            break;
        case 'h': {
            // Shifts 0-23 to 1-12: hour 0 gives 11 % 12 + 1 = 12 and hour 13 gives 24 % 12 + 1 =
            // 1.
            const int hour = twelveHour ? (time.hour() + 11) % 12 + 1 : time.hour();
            out += padded(hour, n);
            afterHour = true;
            break;
        }
        case 't':
            out += time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            break;
        default:
            out += pattern.sliced(i, n);
            // ':' keeps a following m as minutes; any other sign ends the hour's reach.
            afterHour = minutesHere && c == u':';
            break;
        }
        i = j;
    }
    return out;
}

} // namespace text
