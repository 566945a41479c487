#pragma once

#include "Shared.h"

#include <optional>
#include <span>

namespace compute {

/// One row per calendar day that has values: the time-weighted mean, minimum, maximum and plain
/// total of the day's values. A value weighs the time to the next value, at most `timeIncrement`;
/// the last value weighs `timeIncrement`. Each value counts for its own day only. Empty values are
/// skipped; no rows when the first value is the series' last entry.
DailySeriesData summariseDays(std::span<const double> dates, std::span<const std::optional<double>> values,
                              double timeIncrement);

/// Loads channel Chan from Start to Finish into `shared.InstSeries` (see LoadChannelData) and fills
/// `shared.DailySeries` from it with the station's data gap. Throws as LoadChannelData does.
void ComputeDailySummary(Shared& shared, double Start, double Finish, int Chan);

} // namespace compute
