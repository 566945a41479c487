#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace compute {

/// 1900-01-01 and 3000-01-01 as day numbers: they frame every real time.
inline constexpr double SentinelStart = 2;
inline constexpr double SentinelEnd = 401769;

/// The rows with a copy of the first one dated SentinelStart before them and a copy of the last one
/// dated SentinelEnd after them; no rows stay no rows.
template <typename Row>
std::vector<Row> framedBySentinels(std::vector<Row> rows)
{
    if (rows.empty())
        return rows;
    Row first = rows.front();
    Row last = rows.back();
    first.DateTime = SentinelStart;
    last.DateTime = SentinelEnd;
    rows.insert(rows.begin(), std::move(first));
    rows.push_back(std::move(last));
    return rows;
}

/// Moves `cursor` forward to the segment c with X(c) < d <= X(c + 1), X being the rows' dates. It never
/// moves back, and it stops on the last segment for times beyond the last row. Needs two rows or more.
template <typename Row>
std::size_t advanceCursor(std::span<const Row> rows, std::size_t& cursor, double d)
{
    const std::size_t lastSegment = rows.size() - 2;
    while (cursor < lastSegment && d > rows[cursor + 1].DateTime)
        ++cursor;
    return cursor;
}

} // namespace compute
