// The point grid of the rating-table editor: its cell editor, row commands and clipboard.
#include "frmConversionT.h"

#include "CellEditor.h"
#include "Grid.h"
#include "GridPaste.h"
#include "KeyCode.h"
#include "Runtime.h"

#include <QLineEdit>

namespace rating {

namespace {

// The same columns as in the Column enum of frmConversionT.cpp; a change there must be made here
// too.
constexpr int DepthCol = 1;
constexpr int FlowCol = 2;
constexpr int PageRows = 10;

} // namespace

void frmConversionT::ShowCellEditor() { m_editor->showCellEditor(); }

void frmConversionT::MSFlexGrid1_DblClick() { ShowCellEditor(); }

void frmConversionT::MSFlexGrid1_KeyPress(int charCode) { m_editor->gridKeyPress(charCode); }

void frmConversionT::MSFlexGrid1_KeyDown(int keyCode, int shift) { m_editor->gridKeyDown(keyCode, shift); }

void frmConversionT::tbSel_KeyDown(int keyCode, int shift) { m_editor->editorKeyDown(keyCode, shift); }

void frmConversionT::tbSel_Validate(bool& /*cancel*/) { m_editor->validate(); }

void frmConversionT::tbSel_LostFocus() { m_editor->lostFocus(); }

// Each key that moves first returns from the editor to the grid and then changes the current cell.
// At an edge the cell stays, yet the result is still true, because the editor has been left.
bool frmConversionT::editorMoveKey(int keyCode)
{
    grid::Grid& g = *MSFlexGrid1;
    // Read before returnToGrid, so the move starts from the edited cell.
    const int row = g.row();
    const int col = g.col();
    switch (keyCode) {
    case grid::KeyRight:
        // The cursor first walks through the text; only at its end does the key leave the cell.
        if (tbSel->cursorPosition() != tbSel->text().length())
            return false;
        m_editor->returnToGrid();
        if (col == DepthCol)
            g.setCol(FlowCol);
        return true;
    case grid::KeyLeft:
        if (tbSel->cursorPosition() != 0)
            return false;
        m_editor->returnToGrid();
        if (col == FlowCol)
            g.setCol(DepthCol);
        return true;
    case grid::KeyUp:
        m_editor->returnToGrid();
        if (row > 1)
            g.setRow(row - 1);
        return true;
    case grid::KeyDown:
        m_editor->returnToGrid();
        if (row < m_tableRows)
            g.setRow(row + 1);
        return true;
    case grid::KeyPageUp:
        m_editor->returnToGrid();
        // Row 11 goes to row 1, while rows 1 to 10 stay where they are, so the heading row is out
        // of reach.
        if (row > PageRows)
            g.setRow(row - PageRows);
        return true;
    case grid::KeyPageDown:
        m_editor->returnToGrid();
        if (row + PageRows < m_tableRows)
            g.setRow(row + PageRows);
        return true;
    default:
        return false;
    }
}

void frmConversionT::copyRow(int from, int to)
{
    MSFlexGrid1->setTextMatrix(to, DepthCol, MSFlexGrid1->textMatrix(from, DepthCol));
    MSFlexGrid1->setTextMatrix(to, FlowCol, MSFlexGrid1->textMatrix(from, FlowCol));
}

void frmConversionT::emptyRow(int row)
{
    MSFlexGrid1->setTextMatrix(row, DepthCol, QString());
    MSFlexGrid1->setTextMatrix(row, FlowCol, QString());
}

void frmConversionT::cmdIns_Click()
{
    // The open editor's text belongs to the cell it was opened on, before that cell's row moves.
    m_editor->commitAndClose();
    const int r = MSFlexGrid1->row();
    // Row 0 is the heading row and is not moved.
    if (r >= 1) {
        // Works from the bottom up so that no row is overwritten before it is copied: with 60 rows
        // and r = 58, row 59 goes to 60, then 58 to 59. The text of the last row is lost, and the
        // row count stays the same.
        for (int i = m_tableRows - 1; i >= r; --i)
            copyRow(i, i + 1);
        emptyRow(r);
    }
    MSFlexGrid1->setFocus(Qt::OtherFocusReason);
}

void frmConversionT::cmdDel_Click()
{
    // The open editor's text belongs to the cell it was opened on, before that cell's row moves.
    m_editor->commitAndClose();
    const int r = MSFlexGrid1->row();
    if (r >= 1) {
        // Works from the top down for the same reason; with r on the last row nothing is copied
        // and the row is only emptied.
        for (int i = r; i < m_tableRows; ++i)
            copyRow(i + 1, i);
        emptyRow(m_tableRows);
    }
    MSFlexGrid1->setFocus(Qt::OtherFocusReason);
}

void frmConversionT::cmdCopy_Click()
{
    runtime::rt().clearClipboard();
    runtime::rt().setClipboardText(MSFlexGrid1->clip());
}

void frmConversionT::cmdPaste_Click()
{
    grid::pasteClipboard(*MSFlexGrid1);
}

} // namespace rating
