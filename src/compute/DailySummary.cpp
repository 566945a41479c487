/*
 * Turns a channel's time series into one row of figures per day. A single pass holds one value
 * back until the next is known, because the gap between them is its weight, and closes a day when
 * the date moves on. The loader's series in the shared state is the input, and the daily series
 * there is replaced by the result.
 */
#include "DailySummary.h"

#include "ChannelSeries.h"

#include <cmath>

namespace compute {

namespace {

// The figures of the day being summed.
struct DayAccumulator {
    double sumW = 0;
    double sumWV = 0;
    double total = 0;
    // The starting limits lie far outside ordinary readings, so the first value of a day replaces
    // both.
    double low = 1E+99;
    double high = -1E+99;

    void add(double v, double w)
    {
        sumWV += w * v;
        sumW += w;
        total += v;
        if (v < low)
            low = v;
        if (v > high)
            high = v;
    }

    void closeInto(DailySeriesData& days, double day)
    {
        // A day whose weights sum to 0 gets no row, which also avoids a division by zero. The
        // figures are reset in either case.
        if (sumW > 0) {
            days.DayDate.push_back(day);
            days.DayMean.push_back(sumWV / sumW);
            days.DayMin.push_back(low);
            days.DayMax.push_back(high);
            days.DayTotal.push_back(total);
        }
        *this = DayAccumulator();
    }
};

std::size_t nextValue(std::span<const std::optional<double>> values, std::size_t i)
{
    while (i < values.size() && !values[i])
        ++i;
    return i;
}

} // namespace

// Both spans are read by the same index, so dates must be at least as long as values, and in
// ascending order. With an increment of 0.5, the values 10 at 5.00 and 20 at 5.25 weigh 0.25 and
// 0.5: the mean is 12.5 / 0.75, about 16.67, and the total 30.
DailySeriesData summariseDays(std::span<const double> dates, std::span<const std::optional<double>> values,
                              double timeIncrement)
{
    DailySeriesData days;
    std::size_t i = nextValue(values, 0);
    if (i + 1 >= values.size())
        return days;
    double tPrev = dates[i];
    double vPrev = *values[i];
    double dayPrev = std::floor(tPrev);
    DayAccumulator day;
    for (i = nextValue(values, i + 1); i < values.size(); i = nextValue(values, i + 1)) {
        const double t = dates[i];
        const double dt = t - tPrev;
        day.add(vPrev, dt > timeIncrement ? timeIncrement : dt);
        const double dayOfT = std::floor(t);
        // The held value was added just above, so it still counts for the day being closed. Days
        // skipped by a gap get no row.
        if (dayOfT > dayPrev)
            day.closeInto(days, dayPrev);
        tPrev = t;
        vPrev = *values[i];
        dayPrev = dayOfT;
    }
    day.add(vPrev, timeIncrement);
    day.closeInto(days, dayPrev);
    return days;
}

void ComputeDailySummary(Shared& shared, double Start, double Finish, int Chan)
{
    LoadChannelData(shared, Start, Finish, Chan);
    // When the loader has warned and left its series empty, this empties the daily series too, so
    // no figures of an earlier channel remain.
    shared.DailySeries = summariseDays(shared.InstSeries.InstDate, shared.InstSeries.InstValue,
                                       shared.StationInfo.TimeIncrement);
}

} // namespace compute
