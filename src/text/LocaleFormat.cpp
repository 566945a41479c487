/*
 * Takes the signs, names and field orders out of a QLocale once and keeps them in a LocaleFormat.
 * The constructor runs the locale's Qt format strings through small helpers built on forEachField,
 * a scanner that tells fields from quoted literals, and then gathers the month names.
 * LocaleFormat::current holds one such snapshot per thread and compares its locale with the
 * default one at each call.
 */
#include "LocaleFormat.h"

#include <optional>

namespace text {

namespace {

const char* const englishMonths[12] = {"january", "february", "march",     "april",   "may",      "june",
                                       "july",    "august",   "september", "october", "november", "december"};

// Calls f(start, length, letter) for each run of one letter in a Qt date or time format, skipping the
// quoted literal parts.
template <typename F>
void forEachField(const QString& format, F f)
{
    qsizetype i = 0;
    while (i < format.size()) {
        const QChar c = format[i];
        if (c == u'\'') {
            const qsizetype close = format.indexOf(u'\'', i + 1);
            i = close < 0 ? format.size() : close + 1;
            continue;
        }
        qsizetype j = i + 1;
        while (j < format.size() && format[j] == c)
            ++j;
        if (c.isLetter())
            f(i, j - i, c);
        i = j;
    }
}

// A short date read back must give the same year, so a two-digit year field is widened.
QString widenYear(const QString& format)
{
    QString result = format;
    // The callback gets positions in the unchanged format while result grows, so shift carries the
    // difference. In "dd/MM/yy" the field starts at 6, and "yy" put in there gives "dd/MM/yyyy".
    qsizetype shift = 0;
    forEachField(format, [&](qsizetype start, qsizetype length, QChar c) {
        if (c == u'y' && length == 2) {
            result.insert(start + shift, QStringLiteral("yy"));
            shift += 2;
        }
    });
    return result;
}

// Long times carry the zone in Qt's locale data; a day number has none.
QString withoutZone(const QString& format)
{
    QString result = format;
    qsizetype shift = 0;
    forEachField(format, [&](qsizetype start, qsizetype length, QChar c) {
        if (c != u't')
            return;
        qsizetype from = start - shift;
        qsizetype to = from + length;
        // The blanks before the zone go with it: "h:mm:ss AP t" loses its last two characters and
        // becomes "h:mm:ss AP".
        while (from > 0 && result[from - 1].isSpace())
            --from;
        result.remove(from, to - from);
        shift += to - from;
    });
    return result.trimmed();
}

// Collects d, M and y in the order they first appear and decides by the first: "dd.MM.yyyy" gives
// "dMy", so DayMonthYear. A format with none of these letters counts as MonthDayYear.
DateOrder orderOf(const QString& format)
{
    QString letters;
    forEachField(format, [&](qsizetype, qsizetype, QChar c) {
        if ((c == u'd' || c == u'M' || c == u'y') && !letters.contains(c))
            letters += c;
    });
    if (letters.startsWith(u'y'))
        return DateOrder::YearMonthDay;
    if (letters.startsWith(u'd'))
        return DateOrder::DayMonthYear;
    return DateOrder::MonthDayYear;
}

QString timeSeparatorOf(const QString& format)
{
    qsizetype hourEnd = -1;
    qsizetype minuteStart = -1;
    forEachField(format, [&](qsizetype start, qsizetype length, QChar c) {
        if ((c == u'h' || c == u'H') && hourEnd < 0)
            hourEnd = start + length;
        else if (c == u'm' && minuteStart < 0 && hourEnd >= 0)
            minuteStart = start;
    });
    // "HH.mm" has hourEnd 2 and minuteStart 3, so the sign is "."; with no minutes after the hour,
    // or nothing between them as in "HHmm", ":" stands in.
    if (hourEnd < 0 || minuteStart <= hourEnd)
        return QStringLiteral(":");
    return format.mid(hourEnd, minuteStart - hourEnd);
}

QString monthKey(QString name)
{
    name = name.toLower();
    if (name.endsWith(u'.'))
        name.chop(1);
    return name;
}

} // namespace

LocaleFormat::LocaleFormat(const QLocale& l)
    : locale(l),
      decimalPoint(l.decimalPoint()),
      groupSeparator(l.groupSeparator()),
      negativeSign(l.negativeSign()),
      positiveSign(l.positiveSign()),
      amText(l.amText()),
      pmText(l.pmText()),
      dateOrder(orderOf(l.dateFormat(QLocale::ShortFormat))),
      timeSeparator(timeSeparatorOf(l.timeFormat(QLocale::ShortFormat))),
      shortDateFormat(widenYear(l.dateFormat(QLocale::ShortFormat))),
      longTimeFormat(withoutZone(l.timeFormat(QLocale::LongFormat)))
{
    for (int m = 1; m <= 12; ++m) {
        QStringList& names = monthNames[m - 1];
        const QString english = QString::fromLatin1(englishMonths[m - 1]);
        const QString candidates[] = {
            l.monthName(m, QLocale::LongFormat),           l.monthName(m, QLocale::ShortFormat),
            l.standaloneMonthName(m, QLocale::LongFormat), l.standaloneMonthName(m, QLocale::ShortFormat),
            english,                                       english.left(3)};
        // Long and short names can be the same word, as with "may", so a key already listed is
        // left out.
        for (const QString& candidate : candidates) {
            const QString key = monthKey(candidate);
            if (!key.isEmpty() && !names.contains(key))
                names.append(key);
        }
    }
}

// Being per thread, the snapshot needs no lock. After a change of the default locale the next call
// replaces the object in its place, so a reference kept from before then shows the new locale.
const LocaleFormat& LocaleFormat::current()
{
    // Only a memo of QLocale(): it is rebuilt as soon as the default locale differs.
    thread_local std::optional<LocaleFormat> cached;
    const QLocale now;
    if (!cached || !(cached->locale == now))
        cached.emplace(now);
    return *cached;
}

} // namespace text
