#pragma once

#include <QString>

#include <vector>

namespace reports {

/// Steps of the value axis: labels and major strips, and minor strips.
struct ValueSteps {
    double major;
    double minor;
};

/// The steps for a positive value range: its first two significant digits pick the row.
ValueSteps valueSteps(double range);

/// How the date axis of a span is divided.
struct DateAxisRow {
    double majorStep = 0;  ///< days; 0 when the strips stand at month starts
    double minorStep = 0;  ///< days; 0 for no minor strips
    int labelMonthStride = 0; ///< at month starts: a label every this many months
    QString format;
};

/// The row of the date-axis table for a span in days: the first row whose upper bound the span does not
/// exceed (1-3, 4-10, 11-24, 25-89, 90-366, longer).
DateAxisRow dateAxisRow(double span);

/// The month starts from the first one at or after xMin's month start rule, every `stride` months, while
/// they are not later than xMax.
std::vector<double> monthStarts(double xMin, double xMax, int stride);

/// The decimals that write every value of a run from `from` by `step`: those of the start or of the
/// step, whichever has more, each as its shortest text of up to 15 significant digits shows it.
int runDecimals(double from, double step);

/// The value rounded to that many decimals; unchanged where the rounding would overflow.
double roundedTo(double value, int decimals);

/// Whether a day number lies in the years 100 to 9999, the dates the program writes and reads.
bool isChartDate(double dayNumber);

/// Visits from, from + step, ... by a running sum while it is not above to. Stops as soon as the sum no
/// longer grows, so a step below the precision of the limits ends the run.
template <typename Visit>
void forEachInRun(double from, double to, double step, Visit&& visit)
{
    for (double v = from; v <= to;) {
        visit(v);
        const double next = v + step;
        if (!(next > v))
            break;
        v = next;
    }
}

} // namespace reports
