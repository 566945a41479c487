/*
 * Keeps the chart table as one flat row-by-row array in which NaN stands for an empty cell.
 * Reading, storing and clearing go through the same index check, so a bad row or column throws
 * before the array is touched.
 */
#include "ChartData.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace reports {

namespace {
constexpr double emptyCell = std::numeric_limits<double>::quiet_NaN();
}

// Negative sizes become 0, giving a table without cells.
ChartData::ChartData(int rows, int columns)
    : m_rows(rows < 0 ? 0 : rows), m_columns(columns < 0 ? 0 : columns),
      m_cells(static_cast<std::size_t>(m_rows) * static_cast<std::size_t>(m_columns), emptyCell)
{
}

std::size_t ChartData::index(int row, int column) const
{
    if (row < 0 || row >= m_rows || column < 0 || column >= m_columns)
        throw std::out_of_range("Chart table has no cell (" + std::to_string(row) + ", " + std::to_string(column) +
                                ")");
    // With 3 columns, cell (2, 1) lies at 2 * 3 + 1 = 7.
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(m_columns) + static_cast<std::size_t>(column);
}

std::optional<double> ChartData::cell(int row, int column) const
{
    const double value = m_cells[index(row, column)];
    // NaN compares unequal even to itself, so emptiness needs isnan.
    if (std::isnan(value))
        return std::nullopt;
    return value;
}

void ChartData::setCell(int row, int column, double value) { m_cells[index(row, column)] = value; }

void ChartData::clearCell(int row, int column) { m_cells[index(row, column)] = emptyCell; }

} // namespace reports
