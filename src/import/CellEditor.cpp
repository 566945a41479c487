#include "CellEditor.h"

#include "Grid.h"
#include "KeyCode.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QTextOption>

#include <algorithm>

namespace grid {

namespace {
// A one-line box keeps this many pixels of its own on either side of its text.
constexpr int LineEditTextMargin = 2;

// The box cut to the area's size and moved inside it.
QRect keptInside(QRect box, const QRect& area)
{
    box.setSize(box.size().boundedTo(area.size()));
    box.moveLeft(std::clamp(box.left(), area.left(), area.left() + area.width() - box.width()));
    box.moveTop(std::clamp(box.top(), area.top(), area.top() + area.height() - box.height()));
    return box;
}

} // namespace

CellEditor::CellEditor(Grid* grid, QLineEdit* tbSel, QWidget* window, CellEditorSettings settings)
    : CellEditor(grid, tbSel, tbSel, nullptr, window, std::move(settings))
{
    m_line->setMaxLength(m_settings.maxLength);
}

CellEditor::CellEditor(Grid* grid, CellLinesBox* tbSel, QWidget* window, CellEditorSettings settings)
    : CellEditor(grid, tbSel, nullptr, tbSel, window, std::move(settings))
{
    m_lines->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_lines->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_lines->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_lines->setTabChangesFocus(true);
    // A plain text box has no length limit of its own.
    connect(m_lines->document(), &QTextDocument::contentsChange, this,
            [this](int position, int, int added) { limitLength(position, added); });
}

CellEditor::CellEditor(Grid* grid, QWidget* box, QLineEdit* line, CellLinesBox* lines, QWidget* window,
                       CellEditorSettings settings)
    : QObject(window)
    , m_grid(grid)
    , m_box(box)
    , m_line(line)
    , m_lines(lines)
    , m_window(window)
    , m_settings(std::move(settings))
{
    m_box->hide();
    m_box->installEventFilter(this);
    // The box is the cell while it is open: no frame or margin of its own takes room from a one-row text.
    if (m_line) {
        m_line->setFrame(false);
    } else {
        m_lines->setFrameShape(QFrame::NoFrame);
        m_lines->document()->setDocumentMargin(0);
        // Its margins are outside the text area, which alone paints itself.
        m_lines->setAutoFillBackground(true);
        m_lines->setBackgroundRole(QPalette::Base);
    }
}

QString CellEditor::boxText() const { return m_line ? m_line->text() : m_lines->toPlainText(); }

void CellEditor::setBoxText(const QString& text)
{
    if (m_line) {
        m_line->setText(text);
        return;
    }
    // The limit is on typing: a longer text of the cell itself comes into the box whole.
    m_settingText = true;
    m_lines->setPlainText(text);
    m_settingText = false;
}

void CellEditor::limitLength(int position, int added)
{
    // Keep what fits of an insertion and drop the rest of it.
    const int excess = static_cast<int>(m_lines->toPlainText().size()) - m_settings.maxLength;
    if (m_settingText || excess <= 0 || added <= 0)
        return;
    QTextCursor cursor(m_lines->document());
    const int end = std::min(position + added, m_lines->document()->characterCount() - 1);
    cursor.setPosition(std::max(position, end - excess));
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

void CellEditor::showCellEditor()
{
    if (m_settings.markChanged)
        m_settings.markChanged();
    const int row = m_grid->row();
    const int col = m_grid->col();
    // A hidden column would take the typing into a cell nobody sees.
    if (!m_settings.editable || !m_settings.editable(row, col) || !m_grid->colIsVisible(col))
        return;
    m_row = row;
    m_col = col;
    setBoxText(m_grid->text());
    place(row, col);
    m_open = true;
    m_box->show();
    m_box->raise();
    m_box->setFocus(Qt::OtherFocusReason);
}

// On the cell's own rectangle as the grid shows it, so that the box hides the cell's text and nothing
// else; a taller editor reaches down over the rows below. The cell is scrolled into view first, and a box
// that would still reach past the cells shown (a taller editor on the last rows) moves back over them:
// it never covers the window's other controls.
void CellEditor::place(int row, int col)
{
    m_grid->scrollToCell(row, col);
    const QRect cell = m_grid->cellRect(row, col);
    // The text stands where and as the grid draws the cell's text, so that opening does not shift it.
    const int textMargin = m_grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_grid) + 1;
    const Qt::Alignment alignment = m_grid->cellAlignment(row, col) & Qt::AlignHorizontal_Mask;
    if (m_line) {
        const int sideMargin = std::max(0, textMargin - LineEditTextMargin);
        m_line->setTextMargins(sideMargin, 0, sideMargin, 0);
        m_line->setAlignment(alignment | Qt::AlignVCenter);
    } else {
        const int top = std::max(0, (cell.height() - m_lines->fontMetrics().height()) / 2);
        m_lines->setTextMargins(textMargin, top, textMargin, 0);
        QTextOption option = m_lines->document()->defaultTextOption();
        option.setAlignment(alignment);
        m_lines->document()->setDefaultTextOption(option);
    }
    const int rowsHigh = m_settings.rowsHigh ? m_settings.rowsHigh(col) : 1;
    const QRect area = row > 0 && col > 0 ? m_grid->cellArea() : m_grid->contentsRect();
    m_box->setGeometry(keptInside(m_grid->cellRect(row, col, rowsHigh), area)
                           .translated(m_grid->mapTo(m_window, QPoint(0, 0))));
}

void CellEditor::gridDblClick() { showCellEditor(); }

void CellEditor::gridKeyPress(int charCode)
{
    if (charCode < 32 || charCode > 126)
        return;
    showCellEditor();
    if (!m_open)
        return;
    setBoxText(QString(QChar(charCode)));
    if (m_line)
        m_line->setCursorPosition(1);
    else
        m_lines->moveCursor(QTextCursor::End);
}

void CellEditor::gridKeyDown(int keyCode, int /*shift*/)
{
    if (keyCode == KeyDelete) {
        m_grid->setText(QString());
        if (m_settings.markChanged)
            m_settings.markChanged();
    } else if ((keyCode == KeyReturn || keyCode == KeySeparator) && m_settings.enterMovesDown) {
        moveDown();
    }
}

bool CellEditor::editorKeyDown(int keyCode, int shift)
{
    if (keyCode == KeyReturn || keyCode == KeySeparator) {
        returnToGrid();
        if (m_settings.enterMovesDown)
            moveDown();
        return true;
    }
    if (keyCode == KeyEscape) {
        setBoxText(m_grid->textMatrix(m_row, m_col));
        returnToGrid();
        return true;
    }
    return m_settings.extraKey && m_settings.extraKey(keyCode, shift);
}

void CellEditor::validate()
{
    // A cell that went with its rows (the count of a table lowered meanwhile) takes nothing.
    if (m_open && m_row < m_grid->rows() && m_col < m_grid->cols())
        m_grid->setTextMatrix(m_row, m_col, boxText());
}

void CellEditor::lostFocus()
{
    if (!m_open)
        return;
    m_open = false;
    m_box->hide();
    if (m_settings.onLeave)
        m_settings.onLeave();
}

void CellEditor::commitAndClose()
{
    validate();
    lostFocus();
}

void CellEditor::returnToGrid()
{
    // Hiding the box first keeps the focus change from committing a second time.
    commitAndClose();
    m_grid->setFocus(Qt::OtherFocusReason);
}

void CellEditor::visibleRows()
{
    if (!m_settings.scroll)
        return;
    const int t = m_settings.scroll->threshold;
    const int k = m_settings.scroll->keep;
    const int r = m_grid->row();
    const int last = m_grid->rows() - 1;
    if (r < last) {
        if (!m_grid->rowIsVisible(r + 1))
            m_grid->setTopRow(r < t ? 1 : r - k);
    } else {
        m_grid->setTopRow(r < t ? 1 : r - (k - 1));
    }
}

void CellEditor::moveDown()
{
    if (m_grid->row() < m_grid->rows() - 1)
        m_grid->setRow(m_grid->row() + 1);
    visibleRows();
}

bool CellEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_box)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (editorKeyDown(keyCodeOf(*key), shiftStateOf(key->modifiers())))
            return true;
        // A chord is a command, in the editor as on the grid: the box itself already types nothing with Ctrl.
        const bool chord = key->modifiers() & (Qt::AltModifier | Qt::MetaModifier);
        if (chord && !key->text().isEmpty() && key->text().front().isPrint())
            return true;
    } else if (event->type() == QEvent::FocusOut) {
        // Switching to another program or opening a menu is not leaving the cell.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            commitAndClose();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace grid
