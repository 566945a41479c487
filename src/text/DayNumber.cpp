#include "DayNumber.h"

#include <algorithm>
#include <cmath>

namespace text {

namespace {

constexpr std::int64_t secondsPerDay = 86400;
constexpr qint64 julianDayZero = 2415019; // QDate(1899, 12, 30).toJulianDay()

// Days from 1970-01-01 of a proleptic Gregorian date with astronomical years (H. Hinnant's algorithm);
// it takes any month 1..12 and any day, so it also serves the carrying of days.
std::int64_t daysFromCivil(std::int64_t y, std::int64_t m, std::int64_t d)
{
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

constexpr std::int64_t unixDayZero = -25569; // daysFromCivil(1899, 12, 30)

std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Seconds of 1 January 100, 00:00:00 and of 31 December 9999, 23:59:59, the first and last that a date
// shows with a year of three or four digits.
constexpr std::int64_t firstShownSecond = std::int64_t(-657434) * secondsPerDay;
constexpr std::int64_t lastShownSecond = std::int64_t(2958466) * secondsPerDay - 1;

std::int64_t shownSeconds(double dayNumber)
{
    return std::clamp(secondsOf(dayNumber), firstShownSecond, lastShownSecond);
}

} // namespace

std::int64_t secondsOf(double dayNumber)
{
    // Converting a value beyond the integer's range is undefined; counts this far out mean nothing anyway.
    constexpr double limit = 1e18;
    const double seconds = std::floor(dayNumber * secondsPerDay + 0.5);
    if (std::isnan(seconds))
        return 0;
    return static_cast<std::int64_t>(std::clamp(seconds, -limit, limit));
}

double fromSeconds(std::int64_t seconds) { return static_cast<double>(seconds) / secondsPerDay; }

double roundToSecond(double dayNumber) { return fromSeconds(secondsOf(dayNumber)); }

double toDayNumber(QDate date, QTime time)
{
    std::int64_t seconds = (date.toJulianDay() - julianDayZero) * secondsPerDay;
    if (time.isValid())
        seconds += (time.msecsSinceStartOfDay() + 500) / 1000;
    return fromSeconds(seconds);
}

double toDayNumber(const QDateTime& dateTime) { return toDayNumber(dateTime.date(), dateTime.time()); }

QDate dateOf(double dayNumber)
{
    return QDate::fromJulianDay(julianDayZero + floorDiv(shownSeconds(dayNumber), secondsPerDay));
}

QTime timeOf(double dayNumber)
{
    const std::int64_t seconds = shownSeconds(dayNumber);
    return QTime::fromMSecsSinceStartOfDay(int(seconds - floorDiv(seconds, secondsPerDay) * secondsPerDay) * 1000);
}

QDateTime toDateTime(double dayNumber) { return QDateTime(dateOf(dayNumber), timeOf(dayNumber), Qt::UTC); }

double dateSerial(int year, int month, int day)
{
    const std::int64_t months = std::int64_t(year) * 12 + (month - 1);
    const std::int64_t y = floorDiv(months, 12);
    const std::int64_t m = months - y * 12 + 1;
    return double(daysFromCivil(y, m, 1) - unixDayZero + (day - 1));
}

double timeSerial(int hour, int minute, int second)
{
    return fromSeconds(std::int64_t(hour) * 3600 + std::int64_t(minute) * 60 + second);
}

double dateTimeSerial(int year, int month, int day, int hour, int minute, int second)
{
    return roundToSecond(dateSerial(year, month, day) + timeSerial(hour, minute, second));
}

} // namespace text
