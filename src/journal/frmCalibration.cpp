/*
 * Runs the journal window from loading to closing. showJournal builds the window, has Form_Load
 * fill the grid from the database and then shows it modally. From then on the grid's cell texts
 * are the working copy: offsets, check and save all read them back, and m_changed records whether
 * anything was edited. Closing goes through done to Form_Unload, which commits the open editor,
 * asks, checks and saves, and can refuse to close. Shared supplies the channel and its settings
 * and takes back DialogCancelled.
 */
#include "frmCalibration.h"

#include "CellEditor.h"
#include "DbError.h"
#include "DialogKeys.h"
#include "Grid.h"
#include "JournalStore.h"
#include "Named.h"
#include "Runtime.h"
#include "SchemaUpkeep.h"
#include "Shared.h"
#include "Twips.h"

#include <QMenu>
#include <QMenuBar>

namespace {

using runtime::named;

// Grid columns, in the order of the widths and headings in Form_Load; column 0 has no heading and
// holds no entry data. The editing and printing code define some of these numbers again for
// themselves, so moving a column means changing them there as well.
enum Column { UseCol = 1, DateCol = 2, LoggerCol = 3, ActualCol = 4, OffsetCol = 5, DischargeCol = 6, NotesCol = 7 };
constexpr int ColumnCount = 8;
constexpr int SpareRows = 50;

} // namespace

frmCalibration::frmCalibration(Shared& shared, QWidget* parent)
    : QDialog(parent)
    , m_shared(shared)
{
    setObjectName(QStringLiteral("frmCalibration"));
    buildControls();

    grid::CellEditorSettings settings;
    // Use is toggled by a click and Offset is calculated, so neither column opens the editor.
    settings.editable = [](int, int col) { return col >= DateCol && col != OffsetCol; };
    settings.rowsHigh = [](int col) { return col == NotesCol ? 3 : 1; };
    settings.maxLength = 100;
    settings.scroll = grid::ScrollRule{17, 15};
    settings.markChanged = [this] { m_changed = true; };
    // The edited cell may have been a Logger or Actual, so the offsets are worked out again.
    settings.onLeave = [this] { CalcOffsets(); };
    m_editor = new grid::CellEditor(MSFlexGrid1, tbSel, this, std::move(settings));

    connect(MSFlexGrid1, &grid::Grid::click, this, &frmCalibration::MSFlexGrid1_Click);
    connect(MSFlexGrid1, &grid::Grid::dblClick, this, &frmCalibration::MSFlexGrid1_DblClick);
    connect(MSFlexGrid1, &grid::Grid::keyDown, this, &frmCalibration::MSFlexGrid1_KeyDown);
    connect(MSFlexGrid1, &grid::Grid::keyPress, this, &frmCalibration::MSFlexGrid1_KeyPress);
    connect(mnuFilePrint, &QAction::triggered, this, &frmCalibration::mnuFilePrint_Click);
    connect(mnuFileExit, &QAction::triggered, this, &frmCalibration::mnuFileExit_Click);
    connect(mnuEditCopy, &QAction::triggered, this, &frmCalibration::mnuEditCopy_Click);
    connect(mnuEditPaste, &QAction::triggered, this, &frmCalibration::mnuEditPaste_Click);
    connect(mnuEditIns, &QAction::triggered, this, &frmCalibration::mnuEditIns_Click);
    connect(mnuEditDel, &QAction::triggered, this, &frmCalibration::mnuEditDel_Click);
    // The window has no buttons: Enter and Esc, where the grid and its editor leave them, do nothing.
    runtime::setDialogKeys(*this);
}

frmCalibration::~frmCalibration() = default;

void frmCalibration::buildControls()
{
    menuBar = named(new QMenuBar(this), "menuBar");
    MSFlexGrid1 = named(new grid::Grid(this), "MSFlexGrid1");
    // Several lines, so that the three-row Notes editor wraps its text.
    tbSel = named(new grid::CellLinesBox(this), "tbSel");
    tbSel->setFocusPolicy(Qt::ClickFocus); // the Tab key passes it by
    // The menus come before the height is measured, because the bar's size hint depends on its
    // entries.
    buildMenus();

    // The client area begins below the menu bar.
    const int menuHeight = menuBar->sizeHint().height();
    menuBar->setGeometry(0, 0, runtime::twipsToPixelsX(9780), menuHeight);
    // The grid keeps 120 twips free at the left, right and bottom: 120 + 9540 + 120 = 9780 across
    // and 4335 + 120 = 4455 down.
    MSFlexGrid1->setGeometry(runtime::twipsRect(120, 0, 9540, 4335).translated(0, menuHeight));
    setFixedSize(runtime::twipsToPixelsX(9780), runtime::twipsToPixelsY(4455) + menuHeight);
}

void frmCalibration::buildMenus()
{
    auto entry = [](QMenu* menu, const char* name, const char* caption, const QKeySequence& keys = {}) {
        QAction* action = menu->addAction(QString::fromUtf8(caption));
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(keys);
        return action;
    };
    mnuFile = named(menuBar->addMenu(QStringLiteral("&File")), "mnuFile");
    mnuFilePrint = entry(mnuFile, "mnuFilePrint", "&Print...");
    mnuFile->addSeparator();
    mnuFileExit = entry(mnuFile, "mnuFileExit", "E&xit");
    mnuEdit = named(menuBar->addMenu(QStringLiteral("&Edit")), "mnuEdit");
    mnuEditCopy = entry(mnuEdit, "mnuEditCopy", "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C));
    mnuEditPaste = entry(mnuEdit, "mnuEditPaste", "&Paste", QKeySequence(Qt::CTRL | Qt::Key_V));
    mnuEditIns = entry(mnuEdit, "mnuEditIns", "&Insert Row", QKeySequence(Qt::CTRL | Qt::Key_I));
    mnuEditDel = entry(mnuEdit, "mnuEditDel", "&Delete Row", QKeySequence(Qt::CTRL | Qt::Key_D));
}

void frmCalibration::Form_Load()
{
    m_changed = false;
    store::Database& db = m_shared.StationConn.db();
    store::upgradeCalibrationTable(db);
    const int ch = m_shared.StationInfo.OutputChannel;
    setWindowTitle(QStringLiteral("Journal and Offsets - ") + m_shared.ChannelSettings.RecSta[ch] + u' ' +
                   m_shared.ChannelSettings.RecDesc[ch]);

    const std::vector<journal::JournalEntry> entries = journal::loadJournal(db, ch);
    const int n = static_cast<int>(entries.size());
    // Counts entry rows without the heading in grid row 0, so entry rows run from 1 to
    // m_tableRows. With 12 entries that is 62 entry rows and 63 grid rows.
    m_tableRows = n + SpareRows;

    grid::Grid& g = *MSFlexGrid1;
    g.setRedraw(false);
    g.setCols(ColumnCount);
    g.setRows(m_tableRows + 1);
    g.clear();
    const int widths[ColumnCount] = {300, 400, 2000, 800, 800, 800, 800, 3200};
    const char* headings[ColumnCount] = {"", "Use", "DateTime", "Logger", "Actual", "Offset", "Discharge", "Notes"};
    for (int c = 0; c < ColumnCount; ++c) {
        g.setColWidth(c, widths[c]);
        g.setTextMatrix(0, c, QString::fromLatin1(headings[c]));
    }
    for (int i = 1; i <= n; ++i) {
        // Grid row i shows entries[i - 1], as row 0 is taken by the headings.
        const journal::JournalRowText row = journal::rowText(entries[static_cast<std::size_t>(i - 1)]);
        g.setTextMatrix(i, UseCol, row.use);
        g.setTextMatrix(i, DateCol, row.dateTime);
        g.setTextMatrix(i, LoggerCol, row.logger);
        g.setTextMatrix(i, ActualCol, row.actual);
        g.setTextMatrix(i, DischargeCol, row.discharge);
        g.setTextMatrix(i, NotesCol, row.notes);
    }
    // Has to follow the filling loop, since it reads the Logger and Actual texts from the grid;
    // rowText supplies no offset.
    CalcOffsets();
    g.setRedraw(true);

    // Selects the first spare row, ready for a new entry; SpareRows guarantees that it exists,
    // even for an empty journal.
    g.setRow(n + 1);
    VisibleRows();
}

// Rewrites the Offset cell of each entry row from the texts now in the grid, with the output
// channel's number of decimals. At two decimals, Logger 1.50 and Actual 1.62 give 0.12. Spare rows
// come out empty, and m_changed is left alone because an offset is derived and not stored.
void frmCalibration::CalcOffsets()
{
    grid::Grid& g = *MSFlexGrid1;
    const int decimals = m_shared.ChannelSettings.DigitsOut[m_shared.StationInfo.OutputChannel];
    for (int i = 1; i <= m_tableRows; ++i)
        g.setTextMatrix(i, OffsetCol,
                        journal::offsetText(g.textMatrix(i, LoggerCol), g.textMatrix(i, ActualCol), decimals));
}

void frmCalibration::VisibleRows() { m_editor->visibleRows(); }

// Copies the texts of all entry rows, spare ones included, so element 0 is grid row 1. The braces
// fill JournalRowText by position, so their order must follow its members.
std::vector<journal::JournalRowText> frmCalibration::gridRows() const
{
    const grid::Grid& g = *MSFlexGrid1;
    std::vector<journal::JournalRowText> rows;
    rows.reserve(static_cast<std::size_t>(m_tableRows));
    for (int i = 1; i <= m_tableRows; ++i)
        rows.push_back({g.textMatrix(i, UseCol), g.textMatrix(i, DateCol), g.textMatrix(i, LoggerCol),
                        g.textMatrix(i, ActualCol), g.textMatrix(i, OffsetCol), g.textMatrix(i, DischargeCol),
                        g.textMatrix(i, NotesCol)});
    return rows;
}

bool frmCalibration::CheckTable()
{
    QString message;
    try {
        const journal::JournalFault fault = journal::checkJournal(gridRows());
        if (fault == journal::JournalFault::None)
            return true;
        message = journal::faultMessage(fault);
    } catch (const std::exception&) {
        // A check that throws counts as failed, so the journal isn't saved unchecked.
        message.clear();
    }
    runtime::rt().msgBox(message, runtime::Buttons::OK, runtime::Icon::Information, QStringLiteral("Warning"));
    return false;
}

// Does no checking itself, so Form_Unload calls CheckTable first. Rows without a valid date, the
// blank spare rows among them, are dropped by entriesToSave. The channel is read from StationInfo
// again and not remembered from Form_Load, so OutputChannel must not change while the window is
// open.
void frmCalibration::LoadArray()
{
    journal::saveJournal(m_shared.StationConn.db(), m_shared.StationInfo.OutputChannel,
                         journal::entriesToSave(gridRows()));
}

void frmCalibration::Form_Unload(bool& cancel)
{
    // An open editor's text belongs to the journal being closed.
    m_editor->commitAndClose();
    // An unedited journal keeps this No and closes without a question, with DialogCancelled set.
    // The test of m_changed comes after the commit above, because the editor's markChanged
    // callback can still set it.
    runtime::Answer answer = runtime::Answer::No;
    if (m_changed)
        answer = runtime::rt().msgBox(QStringLiteral("Save changes?"), runtime::Buttons::YesNoCancel,
                                      runtime::Icon::Exclamation);
    if (answer == runtime::Answer::Cancel) {
        cancel = true;
        return;
    }
    if (answer == runtime::Answer::No) {
        m_shared.DialogCancelled = true;
        return;
    }
    // A failed check or save keeps the window open with the grid as typed, so the user can correct
    // it and close again.
    if (!CheckTable()) {
        cancel = true;
        return;
    }
    try {
        LoadArray();
    } catch (const store::DbError& e) {
        runtime::rt().msgBox(QStringLiteral("The journal could not be saved; the stored journal is unchanged.\n\n") +
                                 QString::fromUtf8(e.what()),
                             runtime::Buttons::OK, runtime::Icon::Exclamation);
        cancel = true;
        return;
    }
    m_shared.DialogCancelled = false;
}

// QDialog's accept, reject and close box all end up here, which is why the closing protocol sits
// in this override. The passed result is ignored: DialogCancelled, set by Form_Unload, decides
// between Rejected and Accepted. When cancel is set, the base class isn't called and the dialog
// stays open.
void frmCalibration::done(int /*result*/)
{
    bool cancel = false;
    Form_Unload(cancel);
    if (!cancel)
        QDialog::done(m_shared.DialogCancelled ? QDialog::Rejected : QDialog::Accepted);
}

void frmCalibration::mnuFileExit_Click() { done(QDialog::Rejected); }

void showJournal(Shared& shared, QWidget* parent)
{
    frmCalibration window(shared, parent);
    try {
        // Loading comes before showing, so a journal that can't be read never appears as a
        // half-filled window.
        window.Form_Load();
    } catch (const std::exception& e) {
        shared.DialogCancelled = true;
        runtime::rt().msgBox(QStringLiteral("The journal of this channel could not be read.\n\n") +
                                 QString::fromUtf8(e.what()),
                             runtime::Buttons::OK, runtime::Icon::Exclamation);
        return;
    }
    runtime::rt().showModal(window);
}
