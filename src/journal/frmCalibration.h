#pragma once

#include "JournalRows.h"

#include <QDialog>

#include <vector>

class QAction;
class QMenu;
class QMenuBar;
struct Shared;

namespace grid {
class CellEditor;
class CellLinesBox;
class Grid;
} // namespace grid

namespace reports {
class PrinterPage;
class Surface;
} // namespace reports

/// "Journal and Offsets": the field journal of the output channel in a grid of entry rows and spare rows,
/// edited in place. Nothing reaches the station until the window closes with a save, after a check;
/// `DialogCancelled` tells the opener whether the journal was saved.
class frmCalibration : public QDialog {
    Q_OBJECT
public:
    /// Builds the controls only; Form_Load reads the journal.
    explicit frmCalibration(Shared& shared, QWidget* parent = nullptr);
    ~frmCalibration() override;

    QMenuBar* menuBar;
    QMenu* mnuFile;
    QAction* mnuFilePrint;
    QAction* mnuFileExit;
    QMenu* mnuEdit;
    QAction* mnuEditCopy;
    QAction* mnuEditPaste;
    QAction* mnuEditIns;
    QAction* mnuEditDel;
    grid::Grid* MSFlexGrid1;
    grid::CellLinesBox* tbSel;

    /// Entry rows of the grid: the entries loaded plus the spare rows.
    int TableRows() const { return m_tableRows; }
    /// Whether the journal has been edited since it was loaded.
    bool Changed() const { return m_changed; }
    grid::CellEditor& cellEditor() { return *m_editor; }

    /// The closing protocol: asks to save an edited journal and saves it after a passed check. Sets
    /// `cancel` to keep the window open.
    void Form_Unload(bool& cancel);
    /// Every way of closing passes through the closing protocol.
    void done(int result) override;

public slots:
    /// Reads the output channel's journal into the grid; throws DbError.
    void Form_Load();
    /// True when the grid's journal may be saved; otherwise shows the fault and returns false.
    bool CheckTable();
    /// Replaces the channel's stored journal with the grid's; throws DbError.
    void LoadArray();
    void VisibleRows();
    void CalcOffsets();

    void MSFlexGrid1_Click();
    void MSFlexGrid1_DblClick();
    void MSFlexGrid1_KeyDown(int keyCode, int shift);
    void MSFlexGrid1_KeyPress(int charCode);
    void tbSel_KeyDown(int keyCode, int shift);
    void tbSel_Validate(bool& cancel);
    void tbSel_LostFocus();
    void mnuEditCopy_Click();
    void mnuEditPaste_Click();
    void mnuEditIns_Click();
    void mnuEditDel_Click();
    void mnuFileExit_Click();

    /// Prints the journal as the grid shows it; a cancelled printer dialog or a printer failure ends it quietly.
    void mnuFilePrint_Click();
    /// A page's heading: the title and the channel; leaves the surface ready for the rows.
    void PrintHeader(reports::Surface& printer);

private:
    void buildControls();
    void buildMenus();
    void ShowCellEditor();
    std::vector<journal::JournalRowText> gridRows() const;
    void copyRow(int from, int to);
    void clearRow(int row);
    void printJournal(reports::PrinterPage& printer);

    Shared& m_shared;
    grid::CellEditor* m_editor;
    int m_tableRows = 0;
    bool m_changed = false;
};

/// Opens the journal of the output channel modally: the Journal/Offsets entries of the main window, its
/// channel pop-up and the report windows. Afterwards `DialogCancelled` is false only when the journal was
/// saved. A journal that can't be read gets a message instead, with `DialogCancelled` set.
void showJournal(Shared& shared, QWidget* parent = nullptr);
