/*
 * Shows a table of text cells on a Qt table view and translates between two numberings: cells here
 * count the fixed row and column as 0, while the view and its headers count the scrolling part
 * from 0, so cell (r, c) is view index (r - 1, c - 1). The active cell and the selection's far
 * corner are kept here in four integers; mouse, keys and setters change those first, and
 * showSelection then copies them into the view's selection model. Sizes are kept in twips and
 * passed to the headers in pixels. Headings and the corner are reached through an event filter.
 */
#include "Grid.h"

#include "GridHeader.h"
#include "GridModel.h"
#include "KeyCode.h"
#include "SelectionText.h"
#include "Twips.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QStylePainter>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace grid {

namespace {

int widthPixels(int twips) { return std::max(0, runtime::twipsToPixelsX(twips)); }
int heightPixels(int twips) { return std::max(0, runtime::twipsToPixelsY(twips)); }

// Fixes the sizes and switches off the header's own clicking; presses reach headerMouse through
// the filter installed at the end. The header's parent must be the grid, because the parent is
// what receives those events.
void setUpHeader(QHeaderView* header, int defaultPixels)
{
    // Zero lets a section shrink to nothing, which is how a column is hidden. It goes before the
    // default size because a style's own minimum could be taller than a default row of 240 twips,
    // 16 pixels at 96 dpi.
    header->setMinimumSectionSize(0);
    // Sections added later start at this size, so setRows and setCols need only extend their twips
    // lists with the same default.
    header->setDefaultSectionSize(defaultPixels);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->viewport()->installEventFilter(header->parent());
}

} // namespace

// The corner button belongs to QTableView and can only be found by searching the children, so its
// uses are guarded against null.
Grid::Grid(QWidget* parent)
    : QTableView(parent), m_model(new GridModel(this)), m_corner(findChild<QAbstractButton*>())
{
    setHorizontalHeader(new GridHeader(Qt::Horizontal, this));
    setVerticalHeader(new GridHeader(Qt::Vertical, this));
    setModel(m_model);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(ContiguousSelection);
    setSelectionBehavior(SelectItems);
    setTabKeyNavigation(false);
    setAutoScroll(false); // a programmatic move must not scroll; user moves scroll explicitly
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setVerticalScrollMode(ScrollPerItem);
    setHorizontalScrollMode(ScrollPerItem);
    setCornerButtonEnabled(false);
    setUpHeader(horizontalHeader(), widthPixels(DefaultColWidth));
    setUpHeader(verticalHeader(), heightPixels(DefaultRowHeight));
    if (m_corner)
        m_corner->installEventFilter(this);
    m_colTwips.assign(m_model->cols(), DefaultColWidth);
    m_rowTwips.assign(m_model->rows(), DefaultRowHeight);
    // Column 0 and row 0 are the header widgets themselves, not sections, so the default section
    // size does not reach them and they are sized here.
    applyColWidth(0);
    applyRowHeight(0);
    showSelection();
}

Grid::~Grid() = default;

int Grid::rows() const { return m_model->rows(); }
int Grid::cols() const { return m_model->cols(); }

// Accepts 0 to rows() - 1, so the fixed row passes; callers that need a scrolling row test for 0
// themselves.
void Grid::checkRow(int row) const
{
    if (row < 0 || row >= rows())
        throw std::out_of_range("grid row " + std::to_string(row) + " lies outside the grid");
}

void Grid::checkCol(int col) const
{
    if (col < 0 || col >= cols())
        throw std::out_of_range("grid column " + std::to_string(col) + " lies outside the grid");
}

// The model changes first because showSelection asks it for indexes. With row 9 active, setRows(5)
// makes row 4 active; setRows(1) leaves only the fixed row, so the active row becomes 0 and stays
// 0 when rows are added again.
void Grid::setRows(int rows)
{
    m_model->setRows(rows);
    m_rowTwips.resize(rows, DefaultRowHeight);
    m_row = std::min(m_row, rows - 1);
    m_rowSel = std::min(m_rowSel, rows - 1);
    showSelection();
}

void Grid::setCols(int cols)
{
    m_model->setCols(cols);
    m_colTwips.resize(cols, DefaultColWidth);
    m_col = std::min(m_col, cols - 1);
    m_colSel = std::min(m_colSel, cols - 1);
    showSelection();
}

int Grid::colWidth(int col) const
{
    checkCol(col);
    return m_colTwips[col];
}

void Grid::setColWidth(int col, int twips)
{
    checkCol(col);
    // The twips are kept as given, so colWidth returns the exact value although the header can
    // only show whole pixels.
    m_colTwips[col] = twips < 0 ? DefaultColWidth : twips;
    applyColWidth(col);
    // The active cell leaves a column as it is hidden, so that typing never goes into a cell unseen.
    if (col == m_col && col > 0 && !colIsVisible(col)) {
        // The column is already hidden, so both searches pass over it. With columns 1 to 4 shown,
        // hiding 3 makes 4 active and hiding 4 makes 3 active; when no other column is shown the
        // active cell stays where it is.
        const int right = visibleColFrom(col, 1);
        const int shown = right > 0 ? right : visibleColFrom(col, -1);
        if (shown > 0)
            setCol(shown);
    }
}

// Reads the header's present width rather than the stored twips, so a new width must have gone
// through applyColWidth first.
bool Grid::colIsVisible(int col) const { return colWidthPixels(col) > 0; }

int Grid::rowHeight(int row) const
{
    checkRow(row);
    return m_rowTwips[row];
}

// Unlike setColWidth, this leaves the active cell in place even when the row's height comes to
// zero pixels.
void Grid::setRowHeight(int row, int twips)
{
    checkRow(row);
    m_rowTwips[row] = twips < 0 ? DefaultRowHeight : twips;
    applyRowHeight(row);
}

// The width of column 0 is that of the whole vertical header; any other column is section col - 1
// of the horizontal one.
void Grid::applyColWidth(int col)
{
    const int pixels = widthPixels(m_colTwips[col]);
    if (col == 0)
        verticalHeader()->setFixedWidth(pixels);
    else
        horizontalHeader()->resizeSection(col - 1, pixels);
}

void Grid::applyRowHeight(int row)
{
    const int pixels = heightPixels(m_rowTwips[row]);
    if (row == 0)
        horizontalHeader()->setFixedHeight(pixels);
    else
        verticalHeader()->resizeSection(row - 1, pixels);
}

QString Grid::textMatrix(int row, int col) const { return m_model->text(row, col); }

void Grid::setTextMatrix(int row, int col, const QString& text)
{
    m_model->setText(row, col, text);
    // The corner is a separate widget and not a cell of the view, so it has to be told to repaint.
    if (row == 0 && col == 0 && m_corner)
        m_corner->update();
}

QString Grid::text() const { return textMatrix(m_row, m_col); }
void Grid::setText(const QString& text) { setTextMatrix(m_row, m_col, text); }

void Grid::clear()
{
    m_model->clear();
    if (m_corner)
        m_corner->update();
}

// Only the rows collapse: with (2, 1) to (4, 3) selected, setRow(5) leaves (5, 1) to (5, 3). A
// caller selecting a block sets row and column first, then rowSel and colSel, since this
// overwrites the far row.
void Grid::setRow(int row)
{
    checkRow(row);
    m_row = m_rowSel = row;
    showSelection();
}

void Grid::setCol(int col)
{
    checkCol(col);
    m_col = m_colSel = col;
    showSelection();
}

void Grid::setRowSel(int row)
{
    checkRow(row);
    m_rowSel = row;
    showSelection();
}

void Grid::setColSel(int col)
{
    checkCol(col);
    m_colSel = col;
    showSelection();
}

// The view highlights the scrolling part of the block; the fixed cells of a block are headings and
// are not highlighted, though clip() and setClip() include them.
void Grid::showSelection()
{
    // Clamping to 1 cuts the fixed cells off the block: rows 0 to 3 become 1 to 3, view rows 0 to
    // 2. A block wholly in row 0 gives top 1 and bottom 0, and the empty selection then clears the
    // highlight.
    const int top = std::max(1, std::min(m_row, m_rowSel));
    const int bottom = std::max(m_row, m_rowSel);
    const int left = std::max(1, std::min(m_col, m_colSel));
    const int right = std::max(m_col, m_colSel);
    QItemSelection block;
    if (top <= bottom && left <= right)
        block.select(m_model->index(top - 1, left - 1), m_model->index(bottom - 1, right - 1));
    selectionModel()->select(block, QItemSelectionModel::ClearAndSelect);
    // An active cell in the fixed row or column has no view index, so the view gets an invalid
    // one.
    const QModelIndex active = m_row >= 1 && m_col >= 1 ? m_model->index(m_row - 1, m_col - 1) : QModelIndex();
    // NoUpdate moves the current index without disturbing the block selected just above.
    selectionModel()->setCurrentIndex(active, QItemSelectionModel::NoUpdate);
}

// Walks from the smaller to the larger corner, so the direction of the selection does not matter.
// Columns hidden by their width are copied too.
QString Grid::clip() const
{
    std::vector<QStringList> block;
    for (int r = std::min(m_row, m_rowSel); r <= std::max(m_row, m_rowSel); ++r) {
        QStringList cells;
        for (int c = std::min(m_col, m_colSel); c <= std::max(m_col, m_colSel); ++c)
            cells.append(m_model->text(r, c));
        block.push_back(std::move(cells));
    }
    return joinSelectionText(block);
}

// For a block of two rows and two columns, "a", tab, "b", tab, "c", CR, "d" writes a and b in the
// first row and d below a; c is dropped and the last cell keeps its text.
void Grid::setClip(const QString& text)
{
    const int top = std::min(m_row, m_rowSel);
    const int left = std::min(m_col, m_colSel);
    const int height = std::max(m_row, m_rowSel) - top + 1;
    const int width = std::max(m_col, m_colSel) - left + 1;
    const std::vector<QStringList> rows = splitSelectionText(text);
    for (int r = 0; r < std::min<int>(height, rows.size()); ++r) {
        const QStringList& cells = rows[r];
        for (int c = 0; c < std::min<int>(width, cells.size()); ++c)
            setTextMatrix(top + r, left + c, cells[c]);
    }
}

// The view gives positions relative to its viewport, so the viewport's offset is added to get one
// within the grid widget. A column scrolled off to the left lies before the viewport's edge.
int Grid::colLeftPixels(int col) const
{
    return col == 0 ? verticalHeader()->x() : viewport()->x() + columnViewportPosition(col - 1);
}

int Grid::rowTopPixels(int row) const
{
    return row == 0 ? horizontalHeader()->y() : viewport()->y() + rowViewportPosition(row - 1);
}

int Grid::colWidthPixels(int col) const
{
    return col == 0 ? verticalHeader()->width() : columnWidth(col - 1);
}

int Grid::rowHeightPixels(int row) const
{
    // The base class is named because Grid::rowHeight hides it, and that one returns twips and
    // counts the fixed row.
    return row == 0 ? horizontalHeader()->height() : QTableView::rowHeight(row - 1);
}

// These four come from the pixels on screen, so cellWidth can differ from colWidth by the rounding
// to whole pixels.
int Grid::cellLeft() const { return runtime::pixelsToTwipsX(colLeftPixels(m_col)); }
int Grid::cellTop() const { return runtime::pixelsToTwipsY(rowTopPixels(m_row)); }
int Grid::cellWidth() const { return runtime::pixelsToTwipsX(colWidthPixels(m_col)); }
int Grid::cellHeight() const { return runtime::pixelsToTwipsY(rowHeightPixels(m_row)); }

QRect Grid::cellRect(int row, int col, int rowSpan) const
{
    checkRow(row);
    checkCol(col);
    int height = 0;
    // In a grid of 5 rows, row 4 with a span of 3 adds up rows 4, 5 and 6, the last two at row 4's
    // height. A span of zero or less counts as one.
    for (int r = row; r < row + std::max(1, rowSpan); ++r)
        height += rowHeightPixels(r < rows() ? r : row);
    // The grid draws its lines on the last pixel column and row of each scrolling cell.
    const int line = showGrid() && row > 0 && col > 0 ? 1 : 0;
    // One line is taken off the whole height, not one per spanned row. The lower bound keeps a
    // hidden column at width 0 instead of -1.
    return QRect(colLeftPixels(col), rowTopPixels(row), std::max(0, colWidthPixels(col) - line),
                 std::max(0, height - line));
}

Qt::Alignment Grid::cellAlignment(int row, int col) const
{
    checkRow(row);
    checkCol(col);
    // Headings are header data and not model cells: a cell in row 0 asks for horizontal section
    // col - 1, one in column 0 for vertical section row - 1.
    const QVariant alignment = row == 0 || col == 0
                                   ? m_model->headerData(row == 0 ? col - 1 : row - 1,
                                                         row == 0 ? Qt::Horizontal : Qt::Vertical,
                                                         Qt::TextAlignmentRole)
                                   : m_model->index(row - 1, col - 1).data(Qt::TextAlignmentRole);
    return alignment.value<Qt::Alignment>();
}

QRect Grid::cellArea() const { return viewport()->geometry(); }

void Grid::scrollToCell(int row, int col)
{
    checkRow(row);
    checkCol(col);
    // Pending layout runs first, so that the scroll ranges cover rows and columns just added.
    // Fixed cells then need no scrolling.
    refresh();
    if (row > 0 && col > 0)
        scrollTo(m_model->index(row - 1, col - 1));
}

bool Grid::rowIsVisible(int row) const
{
    checkRow(row);
    if (row == 0)
        return true;
    // The position is negative for a row scrolled off the top. In a viewport 100 pixels high, a
    // 16-pixel row starting at 90 ends at 106 and does not count as visible.
    const int top = rowViewportPosition(row - 1);
    return top >= 0 && top + QTableView::rowHeight(row - 1) <= viewport()->height();
}

// Scrolling goes by item, so the scroll bar's value is a number of rows: value 0 means row 1 is on
// top.
int Grid::topRow() const { return verticalScrollBar()->value() + 1; }

void Grid::setTopRow(int row)
{
    checkRow(row);
    refresh(); // the scroll range must know rows added since the last layout
    // Rows 0 and 1 both scroll to the very top; a value beyond the range is cut to the scroll
    // bar's maximum.
    verticalScrollBar()->setValue(std::max(row, 1) - 1);
}

// The calls do not nest: a single setRedraw(true) ends any number of earlier setRedraw(false)
// calls.
void Grid::setRedraw(bool on)
{
    m_redraw = on;
    m_model->setNotify(on);
    setUpdatesEnabled(on);
}

// Runs any layout the view has put off, then recomputes header places and scroll ranges from it,
// so positions read afterwards are current.
void Grid::refresh()
{
    executeDelayedItemsLayout();
    updateGeometries();
    viewport()->update();
}

Grid::Cell Grid::cellAtViewport(const QPoint& pos) const
{
    const QModelIndex index = indexAt(pos);
    if (!index.isValid())
        return {};
    return {index.row() + 1, index.column() + 1};
}

// The cell must be a scrolling one, both numbers at least 1. Extending moves only the far corner
// and keeps the active cell. Automatic scrolling is off, so the scroll is asked for here, which
// setRow and setCol do not do.
void Grid::moveTo(Cell cell, bool extend)
{
    if (extend) {
        m_rowSel = cell.row;
        m_colSel = cell.col;
    } else {
        m_row = m_rowSel = cell.row;
        m_col = m_colSel = cell.col;
    }
    showSelection();
    scrollTo(m_model->index(cell.row - 1, cell.col - 1));
}

// The base class is not called, so this class alone decides what is selected. A press on empty
// space records -1 for the mouse cell, keeps the active cell and starts no drag.
void Grid::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_endsDoubleClick = false;
    const Cell cell = cellAtViewport(event->position().toPoint());
    m_mouseRow = cell.row;
    m_mouseCol = cell.col;
    if (cell.row < 0)
        return;
    moveTo(cell, event->modifiers() & Qt::ShiftModifier);
    m_dragging = true;
}

void Grid::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging || !(event->buttons() & Qt::LeftButton))
        return;
    const QRect area = viewport()->rect();
    const QPoint pos = event->position().toPoint();
    // The pointer is held inside the viewport, so a drag beyond the edge still follows the nearest
    // cell: in an area of 300 by 200, (350, -20) is read as (299, 0). Moving to a partly shown
    // edge cell scrolls it into view.
    const Cell cell = cellAtViewport({std::clamp(pos.x(), 0, area.width() - 1), std::clamp(pos.y(), 0, area.height() - 1)});
    if (cell.row >= 0 && (cell.row != m_rowSel || cell.col != m_colSel))
        moveTo(cell, true);
}

void Grid::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_dragging = false;
    // The release that ends a double click is no second click.
    if (std::exchange(m_endsDoubleClick, false))
        return;
    // Sent even when the press hit no cell; slots can tell by mouseRow() being -1.
    emit click();
}

void Grid::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const Cell cell = cellAtViewport(event->position().toPoint());
    m_mouseRow = cell.row;
    m_mouseCol = cell.col;
    if (cell.row >= 0 && (cell.row != m_row || cell.col != m_col))
        moveTo(cell, false); // the window edits the cell that was double-clicked
    // Set before the signal goes out, so that the closing release is recognised even if it arrives
    // while a slot is still running.
    m_endsDoubleClick = true;
    emit dblClick();
}

// Returns true when the key was used for moving, even if the cell stayed put, and false to let
// keyPressEvent go on with it. Rows may run past the ends here and are clamped at the end; columns
// go through visibleColFrom, which skips hidden ones.
bool Grid::moveByKey(const QKeyEvent& event)
{
    if (rows() < 2 || cols() < 2)
        return false;
    const bool extend = event.modifiers() & Qt::ShiftModifier;
    const bool ctrl = event.modifiers() & Qt::ControlModifier;
    // With Shift the move starts from the far corner, so repeated presses keep growing or
    // shrinking the block.
    Cell at = extend ? Cell{m_rowSel, m_colSel} : Cell{m_row, m_col};
    // A page is counted in rows of default height: 200 pixels at 16 each make 12. The inner bound
    // prevents a division by zero, the outer one a page of no rows.
    const int page = std::max(1, viewport()->height() / std::max(1, verticalHeader()->defaultSectionSize()));
    switch (event.key()) {
    case Qt::Key_Up: --at.row; break;
    case Qt::Key_Down: ++at.row; break;
    case Qt::Key_Left: at.col = visibleColFrom(at.col - 1, -1); break;
    case Qt::Key_Right: at.col = visibleColFrom(at.col + 1, 1); break;
    case Qt::Key_PageUp: at.row -= page; break;
    case Qt::Key_PageDown: at.row += page; break;
    case Qt::Key_Home:
        at.col = visibleColFrom(1, 1);
        if (ctrl)
            at.row = 1;
        break;
    case Qt::Key_End:
        at.col = visibleColFrom(cols() - 1, -1);
        if (ctrl)
            at.row = rows() - 1;
        break;
    default:
        return false;
    }
    // A move that finds no shown column that way stays; one from a hidden column goes to a shown one.
    if (at.col < 1)
        at.col = std::max(1, extend ? m_colSel : m_col);
    if (!colIsVisible(at.col)) {
        const int right = visibleColFrom(at.col, 1);
        at.col = right > 0 ? right : visibleColFrom(at.col, -1);
    }
    if (at.col < 1)
        return true; // no column is shown
    // In a grid of 100 rows, a page of 12 down from row 95 gives 107 and is clamped to 99. The
    // check for two rows at the top keeps the clamp's limits in order.
    moveTo({std::clamp(at.row, 1, rows() - 1), at.col}, extend);
    return true;
}

// The first shown scrolling column from `col` on in the direction of `step`; 0 when there is none.
int Grid::visibleColFrom(int col, int step) const
{
    // Column 0 ends the search and is not returned, which leaves 0 free to mean none. Left from
    // column 1 starts at 0 and so finds nothing.
    for (int c = col; c >= 1 && c < cols(); c += step)
        if (colIsVisible(c))
            return c;
    return 0;
}

void Grid::keyPressEvent(QKeyEvent* event)
{
    // Sent before the move, so a slot sees the old active cell, and anything it changes is what
    // moveByKey then starts from.
    emit keyDown(keyCodeOf(*event), shiftStateOf(event->modifiers()));
    // A key that moved the cell ends here and sends no keyPress.
    if (moveByKey(*event))
        return;
    const int charCode = charCodeOf(*event);
    if (charCode != 0)
        emit keyPress(charCode);
    // Enter and Esc go on to the window (default and cancel buttons), as do keys the grid has no use for.
    const bool windowKey = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter
                           || event->key() == Qt::Key_Escape;
    if (charCode == 0 || windowKey)
        event->ignore();
}

// Does for the headings what the mouse handlers do for the cells, with the same double-click flag.
void Grid::headerMouse(QObject* header, QEvent* event)
{
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return;
    const bool top = header == horizontalHeader()->viewport();
    const QHeaderView* view = top ? horizontalHeader() : verticalHeader();
    const int section = view->logicalIndexAt(mouse->position().toPoint());
    if (event->type() == QEvent::MouseButtonRelease) {
        if (!std::exchange(m_endsDoubleClick, false))
            emit click();
        return;
    }
    // Section 2 of the top header is cell (0, 3), and of the left header cell (3, 0); past the
    // last section both numbers are -1.
    m_mouseRow = section < 0 ? -1 : top ? 0 : section + 1;
    m_mouseCol = section < 0 ? -1 : top ? section + 1 : 0;
    m_endsDoubleClick = event->type() == QEvent::MouseButtonDblClick;
    if (m_endsDoubleClick) {
        emit dblClick();
        return;
    }
    // A heading selects its whole column or row.
    if (section >= 0 && rows() > 1 && cols() > 1) {
        // The active cell becomes the first scrolling cell of the line and the far corner its
        // last: in a grid of 10 rows, top section 2 selects (1, 3) to (9, 3). The fixed cell stays
        // out of the block.
        if (top) {
            m_row = 1, m_rowSel = rows() - 1;
            m_col = m_colSel = section + 1;
        } else {
            m_col = 1, m_colSel = cols() - 1;
            m_row = m_rowSel = section + 1;
        }
        showSelection();
    }
}

// Must run while the corner's own paint event is being handled, as eventFilter does, because Qt
// allows painting on a widget only then.
void Grid::paintCorner()
{
    QStylePainter painter(m_corner);
    QStyleOptionHeader option;
    option.initFrom(m_corner);
    // The corner button is disabled so that it selects nothing; its heading is drawn as an enabled one.
    option.palette = palette();
    option.state |= QStyle::State_Enabled | QStyle::State_Raised;
    option.rect = m_corner->rect();
    option.position = QStyleOptionHeader::OnlyOneSection;
    option.text = m_model->text(0, 0);
    option.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    paintHeading(painter, *m_corner, option, option.rect.height());
}

bool Grid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_corner && event->type() == QEvent::Paint) {
        paintCorner();
        // Stops the button from drawing itself over the heading.
        return true;
    }
    const bool header = watched == horizontalHeader()->viewport() || watched == verticalHeader()->viewport();
    if (header) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            headerMouse(watched, event);
            // Other buttons are swallowed too, although headerMouse ignores them, so the header's
            // own press handling does not run.
            return true;
        default:
            break;
        }
    }
    return QTableView::eventFilter(watched, event);
}

} // namespace grid
