#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace compute {

/// A journal entry marked for offsets: the logger's and the hand reading at the visit.
struct OffsetRow {
    double DateTime = 0;
    std::optional<double> read1;
    std::optional<double> actual1;
};

/// A rating header: equation coefficients, or RatingTable other than 0 for a table.
struct RatingRow {
    double DateTime = 0;
    std::optional<double> A;
    std::optional<double> r;
    std::optional<double> c;
    std::optional<double> RatingTable;
};

struct RatingPoint {
    double depth = 0;
    double flow = 0;
};

/// One rating table: its date and its points in ascending depth.
struct RatingTable {
    double DateTime = 0;
    std::vector<RatingPoint> points;
};

/// The correction data of one channel load, each list framed by its sentinel rows, and the cursors
/// (indexes of the row or table in force) that walk forward through them.
struct Corrections {
    std::vector<OffsetRow> OffsetRows;
    std::vector<RatingRow> RatingRows;
    std::vector<RatingTable> RatingTables;
    std::size_t OffsetCursor = 0;
    std::size_t RatingCursor = 0;
    std::size_t TableCursor = 0;
};

} // namespace compute
