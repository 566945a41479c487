// The journal window's editing commands: the Use mark, the cell editor, copy and paste, and the row pool.
#include "frmCalibration.h"

#include "CellEditor.h"
#include "Grid.h"
#include "GridPaste.h"
#include "Runtime.h"

#include <algorithm>

namespace {
constexpr int UseCol = 1;
constexpr int LastCol = 7;
} // namespace

void frmCalibration::MSFlexGrid1_Click()
{
    grid::Grid& g = *MSFlexGrid1;
    const int row = g.mouseRow();
    if (g.mouseCol() != UseCol || row < 1)
        return;
    g.setTextMatrix(row, UseCol, g.textMatrix(row, UseCol).isEmpty() ? journal::UseMark : QString());
    m_changed = true;
}

void frmCalibration::ShowCellEditor() { m_editor->showCellEditor(); }

void frmCalibration::MSFlexGrid1_DblClick() { ShowCellEditor(); }

void frmCalibration::MSFlexGrid1_KeyDown(int keyCode, int shift) { m_editor->gridKeyDown(keyCode, shift); }

void frmCalibration::MSFlexGrid1_KeyPress(int charCode) { m_editor->gridKeyPress(charCode); }

void frmCalibration::tbSel_KeyDown(int keyCode, int shift) { m_editor->editorKeyDown(keyCode, shift); }

void frmCalibration::tbSel_Validate(bool& /*cancel*/) { m_editor->validate(); }

void frmCalibration::tbSel_LostFocus() { m_editor->lostFocus(); }

void frmCalibration::mnuEditCopy_Click()
{
    const grid::Grid& g = *MSFlexGrid1;
    runtime::Runtime& rt = runtime::rt();
    rt.clearClipboard();
    // The headings follow the block's columns left to right, as its text does, whichever corner is active.
    QStringList headings;
    for (int c = std::min(g.col(), g.colSel()); c <= std::max(g.col(), g.colSel()); ++c)
        headings << g.textMatrix(0, c);
    rt.setClipboardText(headings.join(u'\t') + u'\r' + g.clip());
}

void frmCalibration::mnuEditPaste_Click()
{
    m_changed = true;
    grid::pasteClipboard(*MSFlexGrid1);
}

void frmCalibration::copyRow(int from, int to)
{
    grid::Grid& g = *MSFlexGrid1;
    for (int c = UseCol; c <= LastCol; ++c)
        g.setTextMatrix(to, c, g.textMatrix(from, c));
}

void frmCalibration::clearRow(int row)
{
    for (int c = UseCol; c <= LastCol; ++c)
        MSFlexGrid1->setTextMatrix(row, c, QString());
}

void frmCalibration::mnuEditIns_Click()
{
    m_changed = true;
    // The typing is dropped, closing the editor before the rows move, so that it lands in no entry.
    m_editor->lostFocus();
    const int r = MSFlexGrid1->row();
    for (int i = m_tableRows - 1; i >= r; --i)
        copyRow(i, i + 1);
    clearRow(r);
    MSFlexGrid1->setFocus(Qt::OtherFocusReason);
}

void frmCalibration::mnuEditDel_Click()
{
    m_changed = true;
    // The open editor's text belongs to the cell it was opened on, before that cell's row moves.
    m_editor->commitAndClose();
    const int r = MSFlexGrid1->row();
    for (int i = r; i < m_tableRows; ++i)
        copyRow(i + 1, i);
    clearRow(m_tableRows);
    MSFlexGrid1->setFocus(Qt::OtherFocusReason);
}
