#pragma once

#include <optional>
#include <vector>

namespace reports {

/// The chart table: rows of a date-time (days) in column 0 and one value per series in the columns after
/// it. Every cell starts empty; an empty value breaks the line of its series.
class ChartData {
public:
    /// A table of rows 0 to rows - 1 and columns 0 to columns - 1, all empty.
    ChartData(int rows, int columns);

    int rows() const { return m_rows; }
    int columns() const { return m_columns; }

    /// The cell's value, or none when it is empty; throws std::out_of_range outside the table.
    std::optional<double> cell(int row, int column) const;
    /// Stores a value; a NaN leaves the cell empty. Throws std::out_of_range outside the table.
    void setCell(int row, int column, double value);
    void clearCell(int row, int column);

private:
    std::size_t index(int row, int column) const;

    int m_rows;
    int m_columns;
    std::vector<double> m_cells; // NaN marks an empty cell
};

} // namespace reports
