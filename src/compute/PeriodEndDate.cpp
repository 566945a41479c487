/*
 * Works out the last day of a report period from its start and a short text code, whose second
 * character is the unit and whose remainder is the count. The code is repaired first, in the
 * caller's own string, and then split, applied to the start date and written as text.
 */
#include "PeriodEndDate.h"

#include "DateWriting.h"
#include "DayNumber.h"
#include "NumberReading.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace compute {

std::optional<PeriodUnit> unitOfCode(const QString& code)
{
    if (code.size() < 2)
        return std::nullopt;
    const QChar digit = code[1];
    if (digit < QLatin1Char('1') || digit > QLatin1Char('4'))
        return std::nullopt;
    // The cast needs PeriodUnit to number its units 1 to 4.
    return static_cast<PeriodUnit>(digit.unicode() - '0');
}

void normalisePeriodCode(QString& code)
{
    if (!code.startsWith(QLatin1Char('9')) || !unitOfCode(code))
        code = QString::fromLatin1(DefaultPeriodCode);
}

int countOfCode(const QString& code)
{
    // An edited project file may hold any count; the range keeps the date arithmetic in bounds.
    const double n = text::leadingNumber(QStringView(code).mid(std::min<qsizetype>(2, code.size())));
    if (std::isnan(n))
        return 0;
    constexpr double low = std::numeric_limits<std::int16_t>::min();
    constexpr double high = std::numeric_limits<std::int16_t>::max();
    // Clamped before the conversion, since a double beyond the range of int must not be cast.
    // Halves go to the even number by default, so 2.5 gives 2.
    return static_cast<int>(std::nearbyint(std::clamp(n, low, high)));
}

// The end is the last day included, hence the day taken off in each case: 1 day ends on the start
// date itself, and 2 weeks end 13 days after it.
double periodEnd(double start, PeriodUnit unit, int count)
{
    const QDate s = text::dateOf(start);
    switch (unit) {
    case PeriodUnit::Days:
        return text::toDayNumber(s) + count - 1;
    case PeriodUnit::Weeks:
        return text::toDayNumber(s) + 7.0 * count - 1;
    case PeriodUnit::Months:
        // Month and day may leave their ranges here, so dateSerial has to carry them over: one
        // month from 1 March asks for day 0 of April, which is 31 March.
        return text::dateSerial(s.year(), s.month() + count, s.day() - 1);
    case PeriodUnit::Years:
        return text::dateSerial(s.year() + count, s.month(), s.day()) - 1;
    }
    return start;
}

QString PeriodEndDate(double start, QString& code)
{
    normalisePeriodCode(code);
    // The unit is read without a test, so the code must have been normalised just before.
    const double end = periodEnd(start, *unitOfCode(code), countOfCode(code));
    return text::formatDate(end, QStringLiteral("mmm dd, yyyy"));
}

} // namespace compute
