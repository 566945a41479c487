#include "Offsets.h"

#include "Segments.h"

namespace compute {

namespace {

std::optional<double> offsetOf(const OffsetRow& row)
{
    if (!row.read1 || !row.actual1)
        return std::nullopt;
    return *row.actual1 - *row.read1;
}

} // namespace

std::optional<double> ApplyOffset(std::span<const OffsetRow> rows, std::size_t& cursor, double d,
                                  std::optional<double> v)
{
    const std::size_t c = advanceCursor(rows, cursor, d);
    const std::optional<double> off1 = offsetOf(rows[c]);
    const std::optional<double> off2 = offsetOf(rows[c + 1]);
    if (!v || !off1 || !off2)
        return std::nullopt;
    const double x1 = rows[c].DateTime;
    const double x2 = rows[c + 1].DateTime;
    // A zero-length segment is only reached beyond the sentinels or before the first; its end holds then.
    if (x2 <= x1)
        return *v + *off2;
    return *v + (*off1 + (*off2 - *off1) * (d - x1) / (x2 - x1));
}

} // namespace compute
