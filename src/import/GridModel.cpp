/*
 * Stores the grid as rows of texts and presents it to Qt views one row and one column smaller,
 * since row 0 and column 0 serve as headers. Grid coordinates are therefore one higher than model
 * indexes: grid cell (3, 2) is item (2, 1). Text changes are signalled only while `m_notify` is
 * on, whereas changes of shape go through the begin and end calls regardless of it. Each row holds
 * `m_cols` texts, which the bounds checks rely on.
 */
#include "GridModel.h"

#include "NumberReading.h"

#include <stdexcept>
#include <string>

namespace grid {

namespace {

// The old control starts with two rows and two columns, the fixed ones included.
constexpr int initialRows = 2;
constexpr int initialCols = 2;

// Runs before a change of shape begins, so a refused count leaves the grid as it was. At least one
// row and column also keeps the view's counts, one less, from going negative.
void checkShape(int count, const char* what)
{
    if (count < 1)
        throw std::invalid_argument(std::string("grid needs at least one ") + what);
}

} // namespace

GridModel::GridModel(QObject* parent)
    : QAbstractTableModel(parent), m_cells(initialRows, std::vector<QString>(initialCols)), m_cols(initialCols)
{
}

void GridModel::setRows(int rows)
{
    checkShape(rows, "row");
    const int old = this->rows();
    if (rows > old) {
        // Qt wants the view's row numbers before the data changes. Growing from 2 to 5 grid rows
        // inserts view rows 1 to 3; shrinking from 5 to 3 removes view rows 2 to 3.
        beginInsertRows({}, old - 1, rows - 2);
        m_cells.resize(rows, std::vector<QString>(m_cols));
        endInsertRows();
    } else if (rows < old) {
        beginRemoveRows({}, rows - 1, old - 2);
        m_cells.resize(rows);
        endRemoveRows();
    }
}

void GridModel::setCols(int cols)
{
    checkShape(cols, "column");
    const int old = m_cols;
    if (cols == old)
        return;
    if (cols > old)
        beginInsertColumns({}, old - 1, cols - 2);
    else
        beginRemoveColumns({}, cols - 1, old - 2);
    // The new count and the resized rows must both be in place before the end call, when views may
    // ask for cells again.
    m_cols = cols;
    for (auto& row : m_cells)
        row.resize(cols);
    if (cols > old)
        endInsertColumns();
    else
        endRemoveColumns();
}

void GridModel::checkCell(int row, int col) const
{
    if (row < 0 || row >= rows() || col < 0 || col >= m_cols)
        throw std::out_of_range("grid cell " + std::to_string(row) + ", " + std::to_string(col)
                                + " lies outside the grid");
}

const QString& GridModel::text(int row, int col) const
{
    checkCell(row, col);
    // The reference points into the stored row, so a later setRows or setCols can leave it
    // dangling.
    return m_cells[row][col];
}

void GridModel::setText(int row, int col, const QString& text)
{
    checkCell(row, col);
    QString& cell = m_cells[row][col];
    if (cell == text)
        return;
    cell = text;
    if (!m_notify)
        return;
    // A fixed cell is header text to the view and an inner cell is an item, each with its own
    // signal. The corner (0, 0) is neither, so its change emits nothing.
    if (row == 0 && col > 0)
        emit headerDataChanged(Qt::Horizontal, col - 1, col - 1);
    else if (col == 0 && row > 0)
        emit headerDataChanged(Qt::Vertical, row - 1, row - 1);
    else if (row > 0 && col > 0)
        emit dataChanged(index(row - 1, col - 1), index(row - 1, col - 1), {Qt::DisplayRole});
}

void GridModel::clear()
{
    for (auto& row : m_cells)
        for (auto& cell : row)
            cell.clear();
    if (m_notify)
        announceAll();
}

void GridModel::setNotify(bool on)
{
    // Calls do not nest: one switch on ends any number of switches off.
    if (on == m_notify)
        return;
    m_notify = on;
    if (on)
        announceAll();
}

void GridModel::announceAll()
{
    // The guards keep out empty ranges: with a single grid row the last view row would be -1.
    if (rows() > 1 && m_cols > 1)
        emit dataChanged(index(0, 0), index(rows() - 2, m_cols - 2), {Qt::DisplayRole});
    if (m_cols > 1)
        emit headerDataChanged(Qt::Horizontal, 0, m_cols - 2);
    if (rows() > 1)
        emit headerDataChanged(Qt::Vertical, 0, rows() - 2);
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows() - 1;
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_cols - 1;
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    // Turns away indexes that are invalid, out of range or have a parent, so the shift by one
    // below stays inside the cells.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const QString& cell = m_cells[index.row() + 1][index.column() + 1];
    switch (role) {
    case Qt::DisplayRole:
        return cell;
    case Qt::TextAlignmentRole:
        // Numbers line up on the right, other texts on the left.
        return QVariant::fromValue(Qt::AlignVCenter
                                   | (text::isNumeric(cell) ? Qt::AlignRight : Qt::AlignLeft));
    default:
        return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const bool horizontal = orientation == Qt::Horizontal;
    if (section < 0 || section >= (horizontal ? m_cols : rows()) - 1)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return horizontal ? m_cells[0][section + 1] : m_cells[section + 1][0];
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

} // namespace grid
