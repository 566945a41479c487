/*
 * Edits one rating table, its date, notes and points, and writes it back as a whole. LoadTable
 * fills the window from the rows stored at the shared RatingDate; until OK, changes live in the
 * window alone. OK closes the cell editor, checks the grid's texts through tableFault and saves
 * them through saveTable, and the window stays open when either fails. Points are handled as text
 * up to the save, and gridRows reads them from the grid for both steps.
 */
#include "frmConversionT.h"

#include "CellEditor.h"
#include "DialogKeys.h"
#include "Grid.h"
#include "Named.h"
#include "Runtime.h"
#include "Shared.h"
#include "TableCheck.h"
#include "TableStore.h"
#include "Twips.h"
#include "TypingLimit.h"

#include "DateReading.h"
#include "DateWriting.h"
#include "NumberReading.h"
#include "NumberWriting.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <exception>

namespace rating {

namespace {

using runtime::named;

// Row 0 and column 0 hold no points, so the entries start at row 1 and column 1.
enum Column { FixedCol = 0, DepthCol = 1, FlowCol = 2, ColumnCount = 3 };
// Empty rows offered below the loaded points for new entries.
constexpr int SpareRows = 50;

} // namespace

frmConversionT::frmConversionT(Shared& shared, QWidget* parent)
    : QDialog(parent)
    , m_shared(shared)
{
    setObjectName(QStringLiteral("frmConversionT"));
    buildControls();

    grid::CellEditorSettings settings;
    // Reads m_tableRows when called, so it follows the count that LoadTable sets; the heading row
    // and the fixed column are refused.
    settings.editable = [this](int row, int col) {
        return row >= 1 && row <= m_tableRows && (col == DepthCol || col == FlowCol);
    };
    settings.enterMovesDown = false;
    // Arrow and paging keys go to editorMoveKey; its result tells the cell editor whether the key
    // has been dealt with.
    settings.extraKey = [this](int keyCode, int) { return editorMoveKey(keyCode); };
    // Comes after buildControls, which creates the grid and the line edit it is given.
    m_editor = new grid::CellEditor(MSFlexGrid1, tbSel, this, std::move(settings));

    connect(MSFlexGrid1, &grid::Grid::dblClick, this, &frmConversionT::MSFlexGrid1_DblClick);
    connect(MSFlexGrid1, &grid::Grid::keyPress, this, &frmConversionT::MSFlexGrid1_KeyPress);
    connect(MSFlexGrid1, &grid::Grid::keyDown, this, &frmConversionT::MSFlexGrid1_KeyDown);
    connect(cmdIns, &QPushButton::clicked, this, &frmConversionT::cmdIns_Click);
    connect(cmdDel, &QPushButton::clicked, this, &frmConversionT::cmdDel_Click);
    connect(cmdCopy, &QPushButton::clicked, this, &frmConversionT::cmdCopy_Click);
    connect(cmdPaste, &QPushButton::clicked, this, &frmConversionT::cmdPaste_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmConversionT::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmConversionT::cmdCancel_Click);
}

void frmConversionT::buildControls()
{
    lblDate = named(new QLabel(QStringLiteral("Date"), this), "lblDate");
    tbRatingDate = named(new QLineEdit(this), "tbRatingDate");
    lblNotes = named(new QLabel(QStringLiteral("Notes"), this), "lblNotes");
    tbNotes = named(new QLineEdit(this), "tbNotes");
    runtime::limitTyping(*tbNotes, 100);
    MSFlexGrid1 = named(new grid::Grid(this), "MSFlexGrid1");
    // Handed to the cell editor by the constructor, so it gets no place of its own below.
    tbSel = named(new QLineEdit(this), "tbSel");
    cmdIns = named(new QPushButton(QStringLiteral("Ins Row"), this), "cmdIns");
    cmdDel = named(new QPushButton(QStringLiteral("Del Row"), this), "cmdDel");
    cmdCopy = named(new QPushButton(QStringLiteral("Copy"), this), "cmdCopy");
    cmdPaste = named(new QPushButton(QStringLiteral("Paste"), this), "cmdPaste");
    cmdOK = named(new QPushButton(QStringLiteral("OK"), this), "cmdOK");
    cmdCancel = named(new QPushButton(QStringLiteral("Cancel"), this), "cmdCancel");

    runtime::placeTwips(lblDate, 240, 285, 600, 255);
    runtime::placeTwips(tbRatingDate, 960, 240, 2280, 315);
    runtime::placeTwips(lblNotes, 240, 765, 600, 255);
    runtime::placeTwips(tbNotes, 960, 720, 4200, 315);
    runtime::placeTwips(MSFlexGrid1, 240, 1200, 3060, 4200);
    runtime::placeTwips(cmdIns, 3600, 1200, 1200, 375);
    runtime::placeTwips(cmdDel, 3600, 1680, 1200, 375);
    runtime::placeTwips(cmdCopy, 3600, 2400, 1200, 375);
    runtime::placeTwips(cmdPaste, 3600, 2880, 1200, 375);
    runtime::placeTwips(cmdOK, 3600, 4545, 1200, 375);
    runtime::placeTwips(cmdCancel, 3600, 5025, 1200, 375);
    setFixedSize(runtime::twipsRect(0, 0, 5400, 5760).size());
    // OK is the default button (Enter on the grid is OK's); Cancel does not answer Esc.
    runtime::setDialogKeys(*this, cmdOK);
}

void frmConversionT::Form_Load()
{
    const ChannelSettingsData& settings = m_shared.ChannelSettings;
    const int ch = m_shared.StationInfo.OutputChannel;
    setWindowTitle(QStringLiteral("Rating Table - ") + settings.RecSta[ch] + QLatin1Char(' ') + settings.RecDesc[ch]);
    LoadTable();
}

void frmConversionT::LoadTable()
{
    const int ch = m_shared.StationInfo.OutputChannel;
    grid::Grid& g = *MSFlexGrid1;
    g.clear();
    g.setCols(ColumnCount);
    g.setTextMatrix(0, DepthCol, m_shared.ChannelSettings.RecLabel[ch]);
    g.setTextMatrix(0, FlowCol, m_shared.ChannelSettings.ConvLabel[ch]);
    g.setColWidth(FixedCol, 300);
    g.setColWidth(DepthCol, 1200);
    g.setColWidth(FlowCol, 1200);

    // Each read stands alone: a failing one leaves its part of the window empty.
    std::vector<TablePoint> points;
    try {
        points = loadTablePoints(m_shared.StationConn.db(), ch, m_shared.RatingDate);
    } catch (const std::exception&) {
    }
    // The count leaves out the heading row: 12 stored points give m_tableRows 62 and a grid of 63
    // rows. When the read failed, the 50 spare rows remain.
    m_tableRows = static_cast<int>(points.size()) + SpareRows;
    g.setRows(m_tableRows + 1);
    for (int i = 1; i <= static_cast<int>(points.size()); ++i) {
        g.setTextMatrix(i, DepthCol, text::generalNumber(points[i - 1].depth));
        g.setTextMatrix(i, FlowCol, text::generalNumber(points[i - 1].flow));
    }

    // A new table has no header at RatingDate, which leaves date and notes empty for the user to
    // fill.
    try {
        if (const auto header = loadTableHeader(m_shared.StationConn.db(), ch, m_shared.RatingDate)) {
            tbRatingDate->setText(text::generalDate(header->DateTime));
            tbNotes->setText(header->notes);
        }
    } catch (const std::exception&) {
    }
    g.setRow(1);
    g.setCol(DepthCol);
}

// Returns every row, the empty ones too, because tableFault needs them to find gaps.
std::vector<PointTexts> frmConversionT::gridRows() const
{
    std::vector<PointTexts> rows;
    rows.reserve(m_tableRows);
    for (int i = 1; i <= m_tableRows; ++i)
        rows.push_back({MSFlexGrid1->textMatrix(i, DepthCol), MSFlexGrid1->textMatrix(i, FlowCol)});
    return rows;
}

bool frmConversionT::CheckTable()
{
    const std::optional<TableFault> fault = tableFault(tbRatingDate->text(), gridRows());
    if (!fault)
        return true;
    runtime::rt().msgBox(tableFaultMessage(*fault), runtime::Buttons::OK, runtime::Icon::Information,
                         QStringLiteral("Warning"));
    return false;
}

// Needs a table that has passed CheckTable: a date or number that cannot be read would be stored
// as 0 without a message.
bool frmConversionT::SaveTable()
{
    RatingTableEntry table;
    table.DateTime = text::toDate(tbRatingDate->text()).value_or(0);
    table.notes = tbNotes->text();
    for (const PointTexts& row : gridRows()) {
        // The first empty depth ends the table; the check has made sure that no point follows it.
        if (row.depth.isEmpty())
            break;
        table.points.push_back({text::toNumber(row.depth).value_or(0), text::toNumber(row.flow).value_or(0)});
    }
    try {
        // RatingDate is the date the table was loaded from, table.DateTime the one in the window.
        // When they differ, saveTable clears both before it inserts.
        saveTable(m_shared.StationConn.db(), m_shared.StationInfo.OutputChannel, m_shared.RatingDate, table);
    } catch (const std::exception& e) {
        runtime::rt().msgBox(QStringLiteral("The rating table could not be saved; the stored ratings are "
                                            "unchanged.\n\n") +
                                 QString::fromStdString(e.what()),
                             runtime::Buttons::OK, runtime::Icon::Exclamation);
        return false;
    }
    return true;
}

void frmConversionT::cmdOK_Click()
{
    // A click on OK commits an open editor before the grid is read.
    m_editor->commitAndClose();
    // The order matters: SaveTable relies on the check, and after a failure of either the window
    // stays open with its entries.
    if (!CheckTable() || !SaveTable())
        return;
    m_shared.DialogCancelled = false;
    accept();
}

void frmConversionT::cmdCancel_Click()
{
    m_shared.DialogCancelled = true;
    reject();
}

} // namespace rating
