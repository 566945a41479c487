/*
 * Works out how the chart's axes are divided: step sizes for a value range, a table row for a date
 * span, and the month starts where a long span is marked. Spans above 89 days get steps of 0 and a
 * month stride, which monthStarts takes, while shorter ones get day steps. The rounding helpers
 * find how many decimals a run of labels needs, so that running sums can be written without float
 * noise.
 */
#include "ChartAxes.h"

#include "DayNumber.h"
#include "NumberWriting.h"

#include <algorithm>
#include <cmath>

namespace reports {

ValueSteps valueSteps(double range)
{
    const double e = std::floor(std::log(range) / std::log(10.0)) - 1;
    const double scale = std::pow(10.0, e);
    // Scales the range to its first two digits: 30 gives e = 0, scale = 1 and m = 30, hence a
    // major step of 5 and a minor step of 1.
    const double m = std::floor(range * std::pow(10.0, -e));
    // At an exact decade the quotient of the logarithms may come out just below the whole number; the
    // first and last rows then give the same steps.
    if (m <= 13)
        return {1 * scale, 0.2 * scale};
    if (m <= 24)
        return {2 * scale, 0.5 * scale};
    if (m <= 49)
        return {5 * scale, 1 * scale};
    return {10 * scale, 2 * scale};
}

DateAxisRow dateAxisRow(double span)
{
    const QString dateOnly = QStringLiteral("M/d/yy");
    if (span <= 3)
        return {0.5, 1.0 / 24, 0, QStringLiteral("M/d/yy hh:mm")};
    if (span <= 10)
        return {1, 0.25, 0, dateOnly};
    if (span <= 24)
        return {2, 0.5, 0, dateOnly};
    if (span <= 89)
        return {7, 1, 0, dateOnly};
    if (span <= 366)
        return {0, 0, 1, dateOnly};
    return {0, 0, 3, dateOnly};
}

std::vector<double> monthStarts(double xMin, double xMax, int stride)
{
    const QDate first = text::dateOf(xMin);
    const int year = first.year();
    const int month = first.day() == 1 ? first.month() : first.month() + 1;
    std::vector<double> starts;
    // The stride must be positive, as with 0 the date would stand still and the loop would not
    // end. The month count runs past 12, so dateSerial has to carry it into the next year: from 15
    // November by 3 the months are 12, 15, 18.
    for (int i = 0;; i += stride) {
        const double start = text::dateSerial(year, month + i, 1);
        if (start > xMax)
            break;
        starts.push_back(start);
    }
    return starts;
}

namespace {

// Past this, ten to the power no longer fits a double.
constexpr int MostDecimals = 300;

int decimalsOf(double value)
{
    const QString shown = text::plainNumber(value);
    // The first count of decimals whose rounding reads the same wins: 0.25 gives 0, then 0.3, then
    // 0.25, so 2.
    for (int d = 0; d < MostDecimals; ++d)
        if (text::plainNumber(roundedTo(value, d)) == shown)
            return d;
    return MostDecimals;
}

} // namespace

double roundedTo(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    if (!std::isfinite(scaled))
        return value;
    return std::round(scaled) / scale;
}

int runDecimals(double from, double step) { return std::max(decimalsOf(from), decimalsOf(step)); }

bool isChartDate(double dayNumber)
{
    static const double first = text::dateSerial(100, 1, 1);
    static const double pastLast = text::dateSerial(10000, 1, 1);
    // The upper bound is open, so times during the last day still count; a NaN fails both
    // comparisons and is refused.
    return dayNumber >= first && dayNumber < pastLast;
}

} // namespace reports
