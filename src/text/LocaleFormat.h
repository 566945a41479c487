#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

namespace text {

/// Order of day, month and year in the locale's short date.
enum class DateOrder { MonthDayYear, DayMonthYear, YearMonthDay };

/// The signs, names and orders of one locale that the readings and writings need, looked up once.
/// Passing one to the hot readings spares the look-ups when a caller parses many fields.
struct LocaleFormat {
    explicit LocaleFormat(const QLocale& locale);

    /// The snapshot of the default locale QLocale(), rebuilt in place whenever the default locale changes.
    static const LocaleFormat& current();

    QLocale locale;
    QString decimalPoint;
    QString groupSeparator;
    QString negativeSign;
    QString positiveSign;
    QString amText;
    QString pmText;
    DateOrder dateOrder = DateOrder::MonthDayYear;
    QString timeSeparator;   ///< the locale's own sign between hours and minutes, besides ":"
    QString shortDateFormat; ///< the locale's short date with a two-digit year widened to four digits
    QString longTimeFormat;  ///< the locale's long time without the time zone
    /// Month names a user may type, lower case, without a final full stop: entry (month - 1) holds the
    /// locale's long and short names and the English ones.
    QStringList monthNames[12];
};

} // namespace text
