#pragma once

#include <QObject>
#include <QPlainTextEdit>

#include <functional>
#include <optional>

class QLineEdit;
class QWidget;

namespace grid {

class Grid;

/// Keeps the active row in view: when the row below it is hidden, the grid scrolls so that `keep` rows
/// stand above it once the row is at `threshold` or beyond (one fewer at the last row, which is always
/// scrolled to).
struct ScrollRule {
    int threshold = 13;
    int keep = 11;
};

/// The box of a multi-line cell editor: a plain text box whose text area can be set in from its edges.
class CellLinesBox : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;
    /// Pixels between the box's edges and its text area.
    void setTextMargins(int left, int top, int right, int bottom) { setViewportMargins(left, top, right, bottom); }
};

/// What differs between the windows that edit a grid in place.
struct CellEditorSettings {
    /// Whether the editor opens on a cell.
    std::function<bool(int row, int col)> editable;
    /// How many grid rows high the editor stands over a cell of the column; one when not set.
    std::function<int(int col)> rowsHigh;
    int maxLength = 50;
    /// Enter in the editor or on the grid moves to the next row.
    bool enterMovesDown = true;
    /// No rule: the grid is never scrolled after a move.
    std::optional<ScrollRule> scroll;
    /// Runs on every request to open the editor and on Delete, for windows that keep an edited mark.
    std::function<void()> markChanged;
    /// Runs after the editor has been hidden.
    std::function<void()> onLeave;
    /// Editor keys besides Enter and Esc: true when the window handled the key.
    std::function<bool(int keyCode, int shift)> extraKey;
};

/// A frameless text box laid exactly over a grid's active cell: it opens on a double click or a printable
/// key, commits on Enter and whenever it loses the focus, and gives the cell its text back on Esc. The
/// text always goes into the cell it was opened on, even when the grid's active cell has moved since.
class CellEditor : public QObject {
    Q_OBJECT
public:
    /// `tbSel` is a child of `window`, which also holds `grid`; the editor hides it and watches its keys
    /// and focus.
    CellEditor(Grid* grid, QLineEdit* tbSel, QWidget* window, CellEditorSettings settings);
    /// The same over a multi-line box, which wraps its text within the editor's width; Enter still commits.
    CellEditor(Grid* grid, CellLinesBox* tbSel, QWidget* window, CellEditorSettings settings);

    bool isOpen() const { return m_open; }

    /// Opens the editor over the active cell when its column is editable.
    void showCellEditor();
    /// Grid double click.
    void gridDblClick();
    /// A character typed on the grid: a printable one opens the editor with that character alone.
    void gridKeyPress(int charCode);
    /// Delete empties the active cell; Enter moves down.
    void gridKeyDown(int keyCode, int shift);
    /// Enter commits and moves down, Esc takes the cell's text back; both return the focus to the grid.
    /// True when the key was handled.
    bool editorKeyDown(int keyCode, int shift);
    /// Writes the editor's text into the cell it was opened on.
    void validate();
    /// Hides the editor and runs what the window adds.
    void lostFocus();
    /// Commits and closes an open editor, as a click elsewhere does.
    void commitAndClose();
    /// Gives the focus back to the grid, which closes the editor with a commit.
    void returnToGrid();
    /// Scrolls the grid by the window's rule so that the active row stays in view.
    void visibleRows();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CellEditor(Grid* grid, QWidget* box, QLineEdit* line, CellLinesBox* lines, QWidget* window,
               CellEditorSettings settings);
    QString boxText() const;
    void setBoxText(const QString& text);
    void limitLength(int position, int added);
    void place(int row, int col);
    void moveDown();

    Grid* m_grid;
    QWidget* m_box;
    QLineEdit* m_line;       ///< the box when it is one line
    CellLinesBox* m_lines;   ///< the box when it is several
    QWidget* m_window;
    CellEditorSettings m_settings;
    bool m_settingText = false;
    bool m_open = false;
    int m_row = 0;
    int m_col = 0;
};

} // namespace grid
