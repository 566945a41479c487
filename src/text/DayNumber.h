#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cstdint>

namespace text {

// A date-time is a day number: days counted from 1899-12-30 (day 0), the fraction being the time of day.
// The count runs on linearly before day 0, so -0.25 is 1899-12-29 18:00. Day numbers are kept to the
// second: every value made here is (whole seconds) / 86400, so equal times compare equal.

/// Seconds since 1899-12-30 00:00 of a day number, rounded to the nearest second; 0 for NaN, and held
/// within plus or minus 1E+18 seconds.
std::int64_t secondsOf(double dayNumber);

/// The day number of a count of seconds since 1899-12-30 00:00.
double fromSeconds(std::int64_t seconds);

/// The day number rounded to the nearest second.
double roundToSecond(double dayNumber);

/// The day number of a date plus a time of day (an invalid time counts as midnight, milliseconds are
/// rounded to the second).
double toDayNumber(QDate date, QTime time = {});

/// The day number of a date-time's own date and clock time, whatever its zone.
double toDayNumber(const QDateTime& dateTime);

/// The calendar date of a day number (after rounding to the second). Dates are shown in the years 100
/// to 9999: a day number before them gives 1 January 100, one after them 31 December 9999.
QDate dateOf(double dayNumber);

/// The time of day of a day number, to the second; 00:00:00 before the year 100, 23:59:59 after 9999.
QTime timeOf(double dayNumber);

/// The date and time of a day number, as a UTC date-time so that no daylight-saving gap can move it.
QDateTime toDateTime(double dayNumber);

/// The day number of a date whose month and day may run beyond their ranges: month 13 is January of the
/// next year, month 0 December of the year before, day 0 the last day of the month before, day 32 of a
/// 31-day month the 1st of the next. The year is taken as written (astronomical: year 0 is 1 BC).
double dateSerial(int year, int month, int day);

/// The time hours:minutes:seconds as a fraction of a day; minutes and seconds beyond 59 and hours beyond
/// 23 carry on into the next hour or day, negative values count backwards. Add it to a dateSerial and
/// pass the sum through roundToSecond for the canonical day number.
double timeSerial(int hour, int minute, int second);

/// The canonical day number of a date and time whose parts may run beyond their ranges, carried as
/// dateSerial and timeSerial carry them.
double dateTimeSerial(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

} // namespace text
