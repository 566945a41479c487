/*
 * Turns a channel reading into a flow. ApplyRating finds the rating row in force at a time, then
 * evaluates that row's power equation or interpolates in the point table found the same way. Both
 * searches move cursors kept in Corrections forward only, so times have to come in ascending
 * order.
 */
#include "Rating.h"

#include "Segments.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace compute {

std::optional<double> ratingEquation(const RatingRow& row, std::optional<double> v)
{
    // The negated comparison also turns a NaN difference into 0, so pow below gets a positive
    // base.
    if (!v || !row.A || !(*v - *row.A > 0))
        return 0.0;
    if (!row.c || !row.r)
        return std::nullopt;
    return *row.c * std::pow(*v - *row.A, *row.r);
}

double ratingTableFlow(const RatingTable& table, double v)
{
    const std::vector<RatingPoint>& p = table.points;
    const std::size_t m = p.size();
    if (m == 0)
        return v; // the placeholder line through (0, 0) and (1, 1)
    if (m == 1)
        return p.front().flow;
    // First point deeper than v, as the linear search from the first point finds it.
    const auto above = std::upper_bound(p.begin(), p.end(), v,
                                        [](double value, const RatingPoint& point) { return value < point.depth; });
    // Depths 1, 2, 4 with v = 3 give k = 2 and lower = 1, the line from 2 to 4; v = 5 gives k = 3
    // = m and the same line, extended.
    const auto k = static_cast<std::size_t>(above - p.begin());
    std::size_t lower = 0;
    if (k == m)
        lower = m - 2;
    else if (k > 0)
        lower = k - 1;
    const RatingPoint& a = p[lower];
    const RatingPoint& b = p[lower + 1];
    if (b.depth == a.depth)
        return a.flow;
    return a.flow + (v - a.depth) / (b.depth - a.depth) * (b.flow - a.flow);
}

std::vector<RatingTable> placeholderTables()
{
    const std::vector<RatingPoint> line{{0, 0}, {1, 1}};
    return {{SentinelStart, line}, {SentinelStart, line}, {SentinelEnd, line}};
}

std::optional<double> ApplyRating(Corrections& corrections, double d, std::optional<double> v)
{
    const std::span<const RatingRow> rows(corrections.RatingRows);
    const RatingRow& row = rows[advanceCursor(rows, corrections.RatingCursor, d)];
    // An empty RatingTable takes the table path too.
    if (row.RatingTable && *row.RatingTable == 0)
        return ratingEquation(row, v);
    const std::span<const RatingTable> tables(corrections.RatingTables);
    const RatingTable& table = tables[advanceCursor(tables, corrections.TableCursor, d)];
    if (!v)
        return std::nullopt;
    return ratingTableFlow(table, *v);
}

} // namespace compute
