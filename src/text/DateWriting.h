#pragma once

#include <QString>

namespace text {

/// The program's own month abbreviation "Jan".."Dec" of month 1..12, whatever the locale; empty outside.
QString monthAbbr(int month);

/// The date of a day number in the locale's short date form, the year always with four digits
/// ("3/15/2002" in en_US, "15.03.2002" in de_DE).
QString shortDate(double dayNumber);

/// The time of day of a day number in the locale's long time form ("1:05:00 PM" in en_US).
QString longTime(double dayNumber);

/// The default text of a date-time: the short date and, when the time of day is not midnight, a blank
/// and the long time.
QString generalDate(double dayNumber);

/// The day number written in one of the program's fixed patterns, with English month abbreviations:
/// "M/d/yy hh:mm", "M/d/yy", "mmm dd, yyyy", "MMM d, yyyy", "MMM-yyyy", "MMM dd, yyy", "MMM, yyy" and
/// "M/d/yy h:mm tt". M or m is the month (1 or 2 letters: number, 3: abbreviation), but minutes right
/// after an hour; d the day; yy the year's last two digits, yyy and yyyy the whole year; hh the hour
/// 00-23, h the hour 1-12 when tt (AM/PM) is in the pattern; every other sign stands as written.
QString formatDate(double dayNumber, const QString& pattern);

} // namespace text
