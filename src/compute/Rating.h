#pragma once

#include "CorrectionRows.h"

#include <optional>
#include <vector>

namespace compute {

/// c * (v - A)^r when v - A > 0, else 0 (also for an empty v or A); empty when c or r is missing.
std::optional<double> ratingEquation(const RatingRow& row, std::optional<double> v);

/// The flow of the table at depth v: interpolated between the two points around v, extrapolated with
/// the first or the last two points outside them. One point gives its flow; two chosen points of equal
/// depth give the flow of the lower one.
double ratingTableFlow(const RatingTable& table, double v);

/// The tables used when a channel has no rating point: two dated SentinelStart and one SentinelEnd,
/// each the line through (0, 0) and (1, 1).
std::vector<RatingTable> placeholderTables();

/// v converted by the rating in force at time d: its equation, or the table in force at d for a table
/// header. An empty v stays empty in the table branch. Advances the rating and table cursors. Needs
/// framed rows and tables.
std::optional<double> ApplyRating(Corrections& corrections, double d, std::optional<double> v);

} // namespace compute
