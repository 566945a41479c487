/*
 * Builds the import setup dialog and fills, resizes and reads its channel table. Form_Load copies
 * the shared station settings into the controls; from then on the edits live in the grid, where
 * row 0 holds the headings, row 1 the date field and row k + 1 channel k. A changed count goes
 * through fitGridRows and fillChannelRow, which give the new rows their values. typedChannelCount
 * and readChannelTable turn the texts back into numbers for cmdOK_Click, and this code leaves the
 * shared settings unchanged.
 */
#include "frmImport.h"

#include "AppInfo.h"
#include "CellEditor.h"
#include "DialogKeys.h"
#include "Grid.h"
#include "Named.h"
#include "Runtime.h"
#include "Shared.h"
#include "Twips.h"
#include "UpDown.h"

#include "NumberReading.h"

#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <limits>

namespace setup {

namespace {

using runtime::named;

// The values are the grid's column numbers, and ColumnCount sizes the width and heading arrays in
// Form_Load, so a new column needs an entry in both.
enum Column { ChannelCol = 0, WidthCol = 1, UnitsCol = 2, LabelCol = 3, DescriptionCol = 4, ColumnCount = 5 };
// Used by Form_Load and by VisibleControls, which restores the column to this width after a CSV
// layout had collapsed it.
constexpr int FieldWidth = 800;
constexpr int NewChannelWidth = 9;

} // namespace

frmImport::frmImport(Shared& shared, ImportSetupCallbacks callbacks, QWidget* parent)
    : QDialog(parent)
    , m_shared(shared)
    , m_callbacks(std::move(callbacks))
{
    setObjectName(QStringLiteral("frmImport"));
    // Shown without an owner, so it gets the main window's small face only by setting it: the design
    // sizes were made for it.
    setFont(runtime::programFont());
    // Must come first: the cell editor and the connections below take the pointers that it sets.
    buildControls();

    grid::CellEditorSettings settings;
    // The channel number column stays read-only; the columns from the width onwards can be edited.
    settings.editable = [](int, int col) { return col >= WidthCol; };
    settings.maxLength = 50;
    settings.scroll = grid::ScrollRule{13, 11};
    m_editor = new grid::CellEditor(MSFlexGrid1, tbSel, this, std::move(settings));

    connect(cmbFileType, &QComboBox::currentIndexChanged, this, &frmImport::cmbFileType_Click);
    connect(updChan, &compute::UpDown::changed, this, &frmImport::updChan_Change);
    connect(MSFlexGrid1, &grid::Grid::dblClick, this, &frmImport::MSFlexGrid1_DblClick);
    connect(MSFlexGrid1, &grid::Grid::keyPress, this, &frmImport::MSFlexGrid1_KeyPress);
    connect(MSFlexGrid1, &grid::Grid::keyDown, this, &frmImport::MSFlexGrid1_KeyDown);
    connect(cmdOK, &QPushButton::clicked, this, &frmImport::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmImport::cmdCancel_Click);
}

frmImport::~frmImport() = default;

void frmImport::buildControls()
{
    Label4 = named(new QLabel(QStringLiteral("No. of Channels"), this), "Label4");
    tbChan = named(new QLineEdit(this), "tbChan");
    updChan = named(new compute::UpDown(this), "updChan");
    updChan->setBuddy(tbChan);
    // typedChannelCount accepts the same range for a typed count, so the two limits have to change
    // together.
    updChan->setRange(1, 99);
    Label1 = named(new QLabel(QStringLiteral("Import File Type"), this), "Label1");
    cmbFileType = named(new QComboBox(this), "cmbFileType");
    MSFlexGrid1 = named(new grid::Grid(this), "MSFlexGrid1");
    tbSel = named(new QLineEdit(this), "tbSel");
    cmdOK = named(new QPushButton(QStringLiteral("OK"), this), "cmdOK");
    cmdCancel = named(new QPushButton(QStringLiteral("Cancel"), this), "cmdCancel");

    runtime::placeTwips(Label4, 240, 240, 1215, 255);
    runtime::placeTwips(tbChan, 1440, 240, 495, 285);
    runtime::placeTwips(updChan, 1920, 240, 240, 285);
    runtime::placeTwips(Label1, 240, 720, 2895, 255);
    runtime::placeTwips(cmbFileType, 240, 960, 5175, 315);
    runtime::placeTwips(MSFlexGrid1, 240, 1440, 7095, 3375);
    runtime::placeTwips(cmdOK, 4920, 4920, 975, 375);
    runtime::placeTwips(cmdCancel, 6000, 4920, 975, 375);
    setFixedSize(runtime::twipsRect(0, 0, 7575, 5775).size());
    // Enter belongs to the grid and its editor, not to a default button, and Esc closes nothing.
    runtime::setDialogKeys(*this);
}

void frmImport::Form_Load()
{
    const StationInfoData& info = m_shared.StationInfo;
    const ChannelSettingsData& ch = m_shared.ChannelSettings;
    setWindowTitle(QStringLiteral("Import Setup - ") + m_shared.StationName);
    tbChan->setText(QString::number(info.NumChannels));

    cmbFileType->clear();
    cmbFileType->addItems({QStringLiteral("CSV (Type 1): MM/DD/YY HH:MM, Chan1, Chan2, ..."),
                           QStringLiteral("CSV (Type 2): MM/DD/YY, HH:MM, Chan1, Chan2, ..."),
                           QStringLiteral("Fixed Width: MM/DD/YY HH:MM  Chan1  Chan2 ..."),
                           QStringLiteral("Campbell Sci: YYYY  MM DD  HHMM  Chan1  Chan2 ..    ")});
    // A stored type that names none of the layouts shows the first one, which OK then stores.
    const int layouts = cmbFileType->count();
    cmbFileType->setCurrentIndex(info.ImportType >= 0 && info.ImportType < layouts ? info.ImportType : 0);

    grid::Grid& g = *MSFlexGrid1;
    g.setCols(ColumnCount);
    // Two rows are added for the headings and the date field: 4 channels give 6 rows, with channel
    // 4 in row 5.
    g.setRows(info.NumChannels + 2);
    const int widths[ColumnCount] = {800, FieldWidth, 1000, 1200, 2800};
    const char* headings[ColumnCount] = {"Channel", "Width", "Units", "Label", "Description"};
    for (int c = 0; c < ColumnCount; ++c) {
        g.setColWidth(c, widths[c]);
        g.setTextMatrix(0, c, QString::fromLatin1(headings[c]));
    }
    // Only the width is read back from the date row; this label is fixed text.
    g.setTextMatrix(1, LabelCol, QStringLiteral("date"));
    for (int k = 1; k <= info.NumChannels; ++k)
        g.setTextMatrix(k + 1, ChannelCol, QString::number(k));
    g.setTextMatrix(1, WidthCol, QString::number(info.ImportDtWidth));
    for (int k = 1; k <= info.NumChannels; ++k) {
        g.setTextMatrix(k + 1, WidthCol, QString::number(ch.ImportWidth[k]));
        // The member names do not match the headings: Units shows RecLabel, Label shows RecDesc
        // and Description shows RecSta. fillChannelRow and applySettings use the same pairing, so
        // a change here must be made there too.
        g.setTextMatrix(k + 1, UnitsCol, ch.RecLabel[k]);
        g.setTextMatrix(k + 1, LabelCol, ch.RecDesc[k]);
        g.setTextMatrix(k + 1, DescriptionCol, ch.RecSta[k]);
    }
    // The heading loop has just given the width column its full width, undoing any collapse made
    // while the file type box was being filled, so the layout's choice is applied last.
    VisibleControls();
}

void frmImport::cmbFileType_Click() { VisibleControls(); }

void frmImport::VisibleControls()
{
    // Positions 0 and 1 are the two CSV entries in the order Form_Load adds them; reordering that
    // list would break this test.
    const bool csv = cmbFileType->currentIndex() == 0 || cmbFileType->currentIndex() == 1;
    // Only the displayed width changes. The cells keep their texts, and readChannelTable reads
    // them for the CSV layouts as well.
    MSFlexGrid1->setColWidth(WidthCol, csv ? 1 : FieldWidth);
}

void frmImport::updChan_Change()
{
    // The arrows take no focus, so an open editor is committed here, before its row can go.
    m_editor->commitAndClose();
    const int n = updChan->value();
    // A count typed before the step may have left rows unfilled between the grid's count and n.
    fitGridRows(n);
    // Row n is refilled even if it was there before. Stepping from 5 to 4 at a station with 4
    // stored channels drops the last row and puts the stored values back in row 5, replacing what
    // was typed for channel 4.
    if (!tbChan->text().isEmpty())
        fillChannelRow(n);
    VisibleControls();
}

// A channel's row as a step of the count leaves it: the stored values for a channel the station has,
// the width of a new channel otherwise.
void frmImport::fillChannelRow(int channel)
{
    grid::Grid& g = *MSFlexGrid1;
    const int row = channel + 1;
    const ChannelSettingsData& ch = m_shared.ChannelSettings;
    g.setTextMatrix(row, ChannelCol, QString::number(channel));
    // Only channels up to the station's current count take values from the shared settings;
    // NumChannels keeps its old value until OK applies the new one.
    if (channel <= m_shared.StationInfo.NumChannels) {
        g.setTextMatrix(row, WidthCol, QString::number(ch.ImportWidth[channel]));
        g.setTextMatrix(row, UnitsCol, ch.RecLabel[channel]);
        g.setTextMatrix(row, LabelCol, ch.RecDesc[channel]);
        g.setTextMatrix(row, DescriptionCol, ch.RecSta[channel]);
    } else {
        // With 4 stored channels, channel 5 gets its number and width 9, and its other cells are
        // not written.
        g.setTextMatrix(row, WidthCol, QString::number(NewChannelWidth));
    }
}

// A count typed rather than stepped: the rows follow it as if it had been stepped there.
void frmImport::fitGridRows(int channels)
{
    const int shown = MSFlexGrid1->rows() - 2;
    // Leaving early keeps the texts typed in the rows, since nothing is refilled.
    if (shown == channels)
        return;
    MSFlexGrid1->setRows(channels + 2);
    // Growing from 3 to 6 fills channels 4, 5 and 6 and leaves the first three as edited.
    // Shrinking from 6 to 3 starts at 7, so the loop does not run.
    for (int k = shown + 1; k <= channels; ++k)
        fillChannelRow(k);
}

void frmImport::cmdCancel_Click() { reject(); }

// The editing state is kept by the cell editor; the handlers from here to tbSel_LostFocus only
// pass their events on to it.
void frmImport::VisibleRows() { m_editor->visibleRows(); }

void frmImport::ShowCellEditor() { m_editor->showCellEditor(); }

void frmImport::MSFlexGrid1_DblClick() { ShowCellEditor(); }

void frmImport::MSFlexGrid1_KeyPress(int charCode) { m_editor->gridKeyPress(charCode); }

void frmImport::MSFlexGrid1_KeyDown(int keyCode, int shift) { m_editor->gridKeyDown(keyCode, shift); }

void frmImport::tbSel_KeyDown(int keyCode, int shift) { m_editor->editorKeyDown(keyCode, shift); }

void frmImport::tbSel_Validate(bool& /*cancel*/) { m_editor->validate(); }

void frmImport::tbSel_LostFocus() { m_editor->lostFocus(); }

// Gives nothing for text that does not read as a 16-bit whole number and for values outside the
// range: 0 and 100 are refused, 1 and 99 accepted.
std::optional<int> frmImport::typedChannelCount() const
{
    const std::optional<std::int16_t> count = text::toInt16(tbChan->text());
    if (!count || *count < 1 || *count > 99)
        return std::nullopt;
    return *count;
}

// Needs a grid already fitted to the count, because it reads rows 1 to channels + 1. The date
// width is read strictly, and a failure there gives no result at all; a channel width never makes
// the reading fail.
std::optional<frmImport::TableValues> frmImport::readChannelTable(int channels) const
{
    const grid::Grid& g = *MSFlexGrid1;
    const std::optional<std::int16_t> dateWidth = text::toInt16(g.textMatrix(1, WidthCol));
    if (!dateWidth)
        return std::nullopt;
    TableValues values;
    values.dateWidth = *dateWidth;
    constexpr double low = std::numeric_limits<std::int16_t>::min();
    constexpr double high = std::numeric_limits<std::int16_t>::max();
    for (int k = 1; k <= channels; ++k) {
        // Clamping comes before the conversion so that a number too large for 16 bits still gives
        // a width: 40000 is cut to 32767. A value toInt16 still refuses becomes 0.
        const double width = std::clamp(text::leadingNumber(g.textMatrix(k + 1, WidthCol)), low, high);
        values.channels.push_back({text::toInt16(width).value_or(0), g.textMatrix(k + 1, UnitsCol),
                                   g.textMatrix(k + 1, LabelCol), g.textMatrix(k + 1, DescriptionCol)});
    }
    return values;
}

// The window is a local that keeps a reference to the shared state, so that state must outlive the
// modal run. Form_Load has to come before showModal, as the constructor leaves the table unfilled.
void showImportSetup(Shared& shared, ImportSetupCallbacks callbacks, QWidget* parent)
{
    frmImport window(shared, std::move(callbacks), parent);
    window.Form_Load();
    runtime::rt().showModal(window);
}

} // namespace setup
