#pragma once

#include "LocaleFormat.h"

#include <QStringView>

#include <optional>

namespace text {

/// True when the text is a date, with or without a time of day, as toDate reads it.
bool isDate(QStringView text);
bool isDate(QStringView text, const LocaleFormat& format);

/// The day number of a date typed in the locale's order of day, month and year (a year first when it
/// has three or four digits), the parts apart by "/", "-", "." or blanks; a month may be written as a
/// name or abbreviation of the locale or of English ("Jan 5, 2002"). Years of one or two digits are
/// 2000-2029 for 0-29 and 1930-1999 for 30-99. A time of day may follow after a blank: hours and
/// minutes, seconds if wanted, 24-hour or with AM/PM. Nothing for any other text or an impossible date
/// (February 30); a time alone is no date. Whatever generalDate writes reads back to the same value.
std::optional<double> toDate(QStringView text);
std::optional<double> toDate(QStringView text, const LocaleFormat& format);

/// The day number of a text typed into a date picker that shows `displayFormat` (Qt's letters d, M, y,
/// h, m, s, AP): day, month and year are read in the format's order, everything else as toDate reads it
/// (one- and two-digit years, month names, a time with or without AM/PM, "A" and "P" alone). A format
/// without a day reads the first of the month. Digits of any script count. Nothing for a text that is no date.
std::optional<double> toDateInFormat(QStringView text, QStringView displayFormat);

} // namespace text
