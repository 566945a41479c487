#pragma once

#include <QAbstractTableModel>
#include <QString>

#include <vector>

namespace grid {

/// The cell texts of a grid with one fixed row and one fixed column, addressed as the grid numbers them
/// (row 0 and column 0 are the fixed ones). To a view it shows the cells below and right of the fixed
/// ones as its items and the fixed row and column as its header texts. Every row is a vector of texts,
/// so a grid of 100,000 rows costs one allocation a row.
class GridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit GridModel(QObject* parent = nullptr);

    int rows() const { return static_cast<int>(m_cells.size()); }
    int cols() const { return m_cols; }
    /// New row count (at least 1): kept rows keep their texts, added rows are empty, removed ones are lost.
    void setRows(int rows);
    /// New column count (at least 1), with the same rule for columns.
    void setCols(int cols);

    /// The text of a cell; throws std::out_of_range outside the grid.
    const QString& text(int row, int col) const;
    /// Sets the text of a cell; throws std::out_of_range outside the grid.
    void setText(int row, int col, const QString& text);
    /// Empties every cell, the fixed ones too; the shape stays.
    void clear();

    /// While off, cell changes reach no view; turning it on again announces everything at once.
    void setNotify(bool on);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void checkCell(int row, int col) const;
    void announceAll();

    std::vector<std::vector<QString>> m_cells;
    int m_cols;
    bool m_notify = true;
};

} // namespace grid
