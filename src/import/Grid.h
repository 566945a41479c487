#pragma once

#include <QTableView>

#include <vector>

class QAbstractButton;

namespace grid {

class GridModel;

/// A grid of text cells with one fixed row and one fixed column, drawn as headings that stay in place
/// while the cells scroll. Cells are numbered as the windows use them: row 0 and column 0 are the fixed
/// ones, the first ordinary cell is (1, 1). Sizes and offsets are in twips. The user moves the active cell
/// and the selection with the mouse and the arrow keys, but does not type into cells: the windows edit
/// through their own cell editor, which the key and mouse signals below serve.
///
/// The old control's members and what stands for them here:
///   Rows, Cols                     rows(), setRows(), cols(), setCols()
///   ColWidth(c), RowHeight(r)      colWidth(), setColWidth(), rowHeight(), setRowHeight()
///   TextMatrix(r, c), Text         textMatrix(), setTextMatrix(), text(), setText()
///   Row, Col, RowSel, ColSel       row(), setRow(), col(), setCol(), rowSel(), setRowSel(), colSel(), setColSel()
///   MouseRow, MouseCol             mouseRow(), mouseCol()
///   Clip                           clip(), setClip()
///   CellLeft, CellTop,
///   CellWidth, CellHeight          cellLeft(), cellTop(), cellWidth(), cellHeight()
///   RowIsVisible(r), TopRow        rowIsVisible(), topRow(), setTopRow()
///   Redraw, Refresh                redraw(), setRedraw(), refresh()
///   Clear, SetFocus                clear(), setFocus() (QWidget's)
///   Left, Top, Width, Height       the widget's geometry (runtime::placeTwips and the twips conversions)
///   Click, DblClick                signals click(), dblClick()
///   KeyDown(KeyCode, Shift)        signal keyDown(keyCode, shift), codes and bits of KeyCode.h
///   KeyPress(KeyAscii)             signal keyPress(charCode)
///
/// Rows and columns given outside the grid throw std::out_of_range; a shape below one row or one column
/// throws std::invalid_argument. The view's own model and selection belong to the grid: leave them alone.
class Grid : public QTableView {
    Q_OBJECT

public:
    static constexpr int DefaultColWidth = 960; ///< twips
    static constexpr int DefaultRowHeight = 240; ///< twips

    explicit Grid(QWidget* parent = nullptr);
    ~Grid() override;

    int rows() const;
    int cols() const;
    /// New row count: kept rows keep their texts and heights, added rows are empty, removed ones are
    /// lost; the active cell and the selection move up into the grid when they fall outside it.
    void setRows(int rows);
    /// New column count, with the same rule as setRows.
    void setCols(int cols);

    /// The width of a column in twips, as last set (DefaultColWidth otherwise).
    int colWidth(int col) const;
    /// Sets a column's width in twips; a negative width gives the default. A width below one pixel hides it,
    /// and the active cell then moves to the nearest shown column, on the right if there is one.
    void setColWidth(int col, int twips);
    /// False for a column hidden by a width below one pixel: the keys pass over it.
    bool colIsVisible(int col) const;
    int rowHeight(int row) const;
    void setRowHeight(int row, int twips);

    QString textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    /// The text of the active cell.
    QString text() const;
    void setText(const QString& text);
    /// Empties every cell, fixed ones included; shape, sizes and active cell stay.
    void clear();

    /// The active cell. Setting the row or the column also collapses the selection onto the active cell,
    /// and does not scroll.
    int row() const { return m_row; }
    int col() const { return m_col; }
    void setRow(int row);
    void setCol(int col);
    /// The other corner of the selection, which spans from the active cell to it (either way round).
    int rowSel() const { return m_rowSel; }
    int colSel() const { return m_colSel; }
    void setRowSel(int row);
    void setColSel(int col);

    /// The cell under the mouse at the last press or double click; -1 when that was on no cell.
    int mouseRow() const { return m_mouseRow; }
    int mouseCol() const { return m_mouseCol; }

    /// The selected block as text: a tab between the cells of a row, a CR between rows.
    QString clip() const;
    /// Fills the selected block from its top-left cell: a tab moves to the next cell, a row end (CR LF,
    /// LF or CR) to the next row; what falls outside the block is dropped, cells the text does not
    /// reach keep their texts.
    void setClip(const QString& text);

    /// The active cell's place within the grid widget as shown (scrolled), and its size, in twips.
    int cellLeft() const;
    int cellTop() const;
    int cellWidth() const;
    int cellHeight() const;

    /// A cell's place within the grid widget as shown (scrolled), in pixels: the area inside its grid
    /// lines, where the grid draws it. With `rowSpan` above one it reaches down over the rows below, rows
    /// beyond the last one counted at the cell's height.
    QRect cellRect(int row, int col, int rowSpan = 1) const;

    /// How the grid aligns the cell's text.
    Qt::Alignment cellAlignment(int row, int col) const;
    /// The area where scrolling cells show, in pixels within the grid widget.
    QRect cellArea() const;
    /// Scrolls as little as needed to show the scrolling cell whole, as far as the grid's size allows.
    void scrollToCell(int row, int col);

    /// True when the row is shown whole (the fixed row always is).
    bool rowIsVisible(int row) const;
    /// The first scrolling row shown.
    int topRow() const;
    /// Scrolls so that the row is the first below the fixed row, as far as the rows below allow.
    void setTopRow(int row);

    /// While off, cell changes are neither painted nor announced; turning it on shows them all at once.
    bool redraw() const { return m_redraw; }
    void setRedraw(bool on);
    /// Brings the layout up to date (offsets, scrolling) and repaints.
    void refresh();

signals:
    /// The left button was released after a press on the grid; a double click gives one click, from its
    /// first release.
    void click();
    void dblClick();
    /// Before the grid's own handling of a key (the arrows and paging keys move the active cell).
    void keyDown(int keyCode, int shift);
    /// A key that types a character, with its character code.
    void keyPress(int charCode);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Cell {
        int row = -1;
        int col = -1;
    };

    void checkRow(int row) const;
    void checkCol(int col) const;
    void applyColWidth(int col);
    void applyRowHeight(int row);
    void showSelection();
    void moveTo(Cell cell, bool extend);
    bool moveByKey(const QKeyEvent& event);
    int visibleColFrom(int col, int step) const;
    Cell cellAtViewport(const QPoint& pos) const;
    void headerMouse(QObject* header, QEvent* event);
    void paintCorner();
    int colLeftPixels(int col) const;
    int rowTopPixels(int row) const;
    int colWidthPixels(int col) const;
    int rowHeightPixels(int row) const;

    GridModel* m_model;
    QAbstractButton* m_corner;
    std::vector<int> m_colTwips;
    std::vector<int> m_rowTwips;
    int m_row = 1;
    int m_col = 1;
    int m_rowSel = 1;
    int m_colSel = 1;
    int m_mouseRow = -1;
    int m_mouseCol = -1;
    bool m_dragging = false;
    bool m_endsDoubleClick = false; ///< the next release ends a double click
    bool m_redraw = true;
};

} // namespace grid
