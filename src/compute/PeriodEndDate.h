#pragma once

#include <QString>

#include <optional>

namespace compute {

/// The unit of a report period, as the second character of a period code names it.
enum class PeriodUnit { Days = 1, Weeks = 2, Months = 3, Years = 4 };

/// Twelve months: the period a missing or unreadable code stands for.
inline constexpr char DefaultPeriodCode[] = "9312";

/// The unit the code's second character names; nothing when it is not "1" to "4".
std::optional<PeriodUnit> unitOfCode(const QString& code);

/// Replaces a code that does not start with "9", or names no unit, by DefaultPeriodCode.
void normalisePeriodCode(QString& code);

/// The count of a period code: its leading number from the third character on, rounded to a whole
/// number within the 16-bit range; 0 when there is none.
int countOfCode(const QString& code);

/// The last day (at midnight) of the period of `count` units that begins on the day of `start`.
/// Months and years run as normalised dates, so 31 January plus one month ends on 2 March.
double periodEnd(double start, PeriodUnit unit, int count);

/// The end of the period that `start` and `code` give, written "mmm dd, yyyy" ("Jun 09, 2004").
/// An invalid code is replaced in place by DefaultPeriodCode before the end is worked out.
QString PeriodEndDate(double start, QString& code);

} // namespace compute
