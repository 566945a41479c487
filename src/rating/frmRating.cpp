/*
 * Lists the ratings of the output channel and runs the commands on them. showRatingList builds the
 * window, runs Form_Load and shows it modally. The list keeps no rating objects: a command on a
 * row reads kind and date back from its texts, the editors get the date through the shared
 * RatingDate, and afterwards FillGrid reads everything from the database again. Ratings are thus
 * changed at once, while label and units reach the channel settings only on OK.
 */
#include "frmRating.h"

#include "DialogKeys.h"
#include "frmConversionEq.h"
#include "frmConversionT.h"
#include "Grid.h"
#include "Named.h"
#include "RatingList.h"
#include "RatingUpkeep.h"
#include "Runtime.h"
#include "Shared.h"
#include "Twips.h"

#include "DateReading.h"
#include "DateWriting.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>
#include <vector>

namespace rating {

namespace {

using runtime::named;

// The menu commands read DateCol and KindCol back, so their texts must stay readable by toDate and
// kindOfText.
enum Column { FixedCol = 0, DateCol = 1, KindCol = 2, EquationCol = 3, NotesCol = 4, ColumnCount = 5 };

QAction* entry(QMenu* menu, const char* name, const char* caption)
{
    QAction* action = menu->addAction(QString::fromLatin1(caption));
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

} // namespace

frmRating::frmRating(Shared& shared, QWidget* parent)
    : QDialog(parent)
    , m_shared(shared)
{
    setObjectName(QStringLiteral("frmRating"));
    buildControls();

    connect(mnuEditRow, &QAction::triggered, this, &frmRating::mnuEditRow_Click);
    connect(mnuDeleteRow, &QAction::triggered, this, &frmRating::mnuDeleteRow_Click);
    connect(mnuNewEquation, &QAction::triggered, this, &frmRating::mnuNewEquation_Click);
    connect(mnuNewTable, &QAction::triggered, this, &frmRating::mnuNewTable_Click);
    connect(MSFlexGrid1, &grid::Grid::dblClick, this, &frmRating::MSFlexGrid1_DblClick);
    connect(cmdOK, &QPushButton::clicked, this, &frmRating::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmRating::cmdCancel_Click);
}

void frmRating::buildControls()
{
    menuBar = named(new QMenuBar(this), "menuBar");
    mnuEdit = named(menuBar->addMenu(QStringLiteral("Edit")), "mnuEdit");
    mnuEditRow = entry(mnuEdit, "mnuEditRow", "Edit Row");
    mnuDeleteRow = entry(mnuEdit, "mnuDeleteRow", "Delete Row");
    mnuEditSeparator = mnuEdit->addSeparator();
    mnuEditSeparator->setObjectName(QStringLiteral("mnuEditSeparator"));
    mnuNewEquation = entry(mnuEdit, "mnuNewEquation", "New Rating Equation");
    mnuNewTable = entry(mnuEdit, "mnuNewTable", "New Rating Table");

    // The controls stand at fixed places below the menu bar.
    auto* body = named(new QWidget(this), "body");
    lblFrom = named(new QLabel(QStringLiteral("From"), body), "lblFrom");
    lblTo = named(new QLabel(QStringLiteral("To"), body), "lblTo");
    lblLabel = named(new QLabel(QStringLiteral("Label"), body), "lblLabel");
    lblRecDesc = named(new QLabel(body), "lblRecDesc");
    lblRecDesc->setTextFormat(Qt::PlainText); // station texts show as typed, never as markup
    tbConvDesc = named(new QLineEdit(body), "tbConvDesc");
    lblUnits = named(new QLabel(QStringLiteral("Units"), body), "lblUnits");
    lblRecLabel = named(new QLabel(body), "lblRecLabel");
    lblRecLabel->setTextFormat(Qt::PlainText);
    tbConvLabel = named(new QLineEdit(body), "tbConvLabel");
    MSFlexGrid1 = named(new grid::Grid(body), "MSFlexGrid1");
    cmdOK = named(new QPushButton(QStringLiteral("OK"), body), "cmdOK");
    cmdCancel = named(new QPushButton(QStringLiteral("Cancel"), body), "cmdCancel");

    runtime::placeTwips(lblFrom, 960, 120, 2280, 255);
    runtime::placeTwips(lblTo, 3360, 120, 3000, 255);
    runtime::placeTwips(lblLabel, 120, 450, 720, 255);
    runtime::placeTwips(lblRecDesc, 960, 450, 2280, 255);
    runtime::placeTwips(tbConvDesc, 3360, 405, 3000, 315);
    runtime::placeTwips(lblUnits, 120, 870, 720, 255);
    runtime::placeTwips(lblRecLabel, 960, 870, 2280, 255);
    runtime::placeTwips(tbConvLabel, 3360, 825, 3000, 315);
    runtime::placeTwips(MSFlexGrid1, 120, 1320, 8160, 3360);
    runtime::placeTwips(cmdOK, 6120, 4860, 975, 375);
    runtime::placeTwips(cmdCancel, 7305, 4860, 975, 375);
    body->setFixedSize(runtime::twipsRect(0, 0, 8400, 5400).size());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar);
    layout->addWidget(body);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    runtime::setDialogKeys(*this);
}

int frmRating::channel() const { return m_shared.StationInfo.OutputChannel; }

void frmRating::Form_Load()
{
    // Closing the window without any command or OK must count as cancelled, so this is the state
    // to start from.
    m_shared.DialogCancelled = true;
    // Must come before FillGrid, so that headers added here show up in the list.
    SyncRatingList(m_shared);
    const ChannelSettingsData& settings = m_shared.ChannelSettings;
    const int ch = channel();
    setWindowTitle(QStringLiteral("Rating - ") + settings.RecSta[ch] + QLatin1Char(' ') + settings.RecDesc[ch]);
    lblRecLabel->setText(settings.RecLabel[ch]);
    lblRecDesc->setText(settings.RecDesc[ch]);
    tbConvLabel->setText(settings.ConvLabel[ch]);
    // An empty ConvDesc is offered as a copy of RecDesc; the copy is kept only when the user
    // presses OK.
    tbConvDesc->setText(settings.ConvDesc[ch].isEmpty() ? settings.RecDesc[ch] : settings.ConvDesc[ch]);
    FillGrid();
}

void frmRating::FillGrid()
{
    // Read in full before the grid is touched, so that a failure can leave the old list standing.
    std::vector<RatingHeader> headers;
    try {
        headers = ratingHeaders(m_shared.StationConn.db(), channel());
    } catch (const std::exception& e) {
        // The grid keeps the ratings it showed rather than pretending the station has none.
        runtime::rt().msgBox(QStringLiteral("The ratings of this station could not be read.\n\n") +
                                 QString::fromStdString(e.what()),
                             runtime::Buttons::OK, runtime::Icon::Exclamation);
        return;
    }

    grid::Grid& g = *MSFlexGrid1;
    // Held back until the grid is complete; each way out from here must turn it on again.
    g.setRedraw(false);
    g.clear();
    const int n = static_cast<int>(headers.size());
    // One row more than there are ratings, for the headings; headers[0] goes to row 1.
    g.setRows(n + 1);
    g.setCols(ColumnCount);
    const int widths[ColumnCount] = {300, 1500, 1200, 1800, 3000};
    const char* headings[ColumnCount] = {"", "DateTime", "Rating", "", "Notes"};
    for (int c = 0; c < ColumnCount; ++c) {
        g.setColWidth(c, widths[c]);
        g.setTextMatrix(0, c, QString::fromLatin1(headings[c]));
    }
    for (int i = 1; i <= n; ++i) {
        const RatingHeader& h = headers[i - 1];
        g.setTextMatrix(i, DateCol, text::generalDate(h.DateTime));
        g.setTextMatrix(i, KindCol, kindText(h));
        g.setTextMatrix(i, EquationCol, equationText(h));
        g.setTextMatrix(i, NotesCol, h.notes);
    }
    // The last rating becomes the current one; with an empty list this is row 0, the headings.
    g.setRow(n);
    g.setCol(DateCol);
    g.setRedraw(true);
}

// Follows the order both editors need: construct, Form_Load, show. The editor learns which rating
// to open from m_shared.RatingDate, so the caller must set that first. It lives on the stack and
// is gone when this function returns.
template <typename Editor>
void frmRating::runEditor()
{
    Editor editor(m_shared, this);
    editor.Form_Load();
    runtime::rt().showModal(editor);
}

// A row whose kind or date cannot be read opens nothing; the list is just read again.
void frmRating::mnuEditRow_Click()
{
    const grid::Grid& g = *MSFlexGrid1;
    const std::optional<RatingKind> kind = kindOfText(g.textMatrix(g.row(), KindCol));
    const std::optional<double> date = text::toDate(g.textMatrix(g.row(), DateCol));
    if (kind && date) {
        m_shared.RatingDate = *date;
        // An equation and a table may share a date, so the kind decides which editor opens.
        if (*kind == RatingKind::Equation)
            runEditor<frmConversionEq>();
        else
            runEditor<frmConversionT>();
    }
    FillGrid();
}

void frmRating::MSFlexGrid1_DblClick() { mnuEditRow_Click(); }

// Works on the database at once; pressing Cancel in the window afterwards does not bring the
// rating back.
void frmRating::mnuDeleteRow_Click()
{
    const grid::Grid& g = *MSFlexGrid1;
    const std::optional<RatingKind> kind = kindOfText(g.textMatrix(g.row(), KindCol));
    const std::optional<double> date = text::toDate(g.textMatrix(g.row(), DateCol));
    if (kind && date) {
        m_shared.RatingDate = *date;
        try {
            deleteRating(m_shared.StationConn.db(), channel(), *date, *kind);
        } catch (const std::exception& e) {
            runtime::rt().msgBox(QStringLiteral("The rating could not be deleted.\n\n") +
                                     QString::fromStdString(e.what()),
                                 runtime::Buttons::OK, runtime::Icon::Exclamation);
        }
    }
    // Runs after a failed deletion too, so the list shows what the database really holds.
    FillGrid();
    m_shared.DialogCancelled = false;
}

void frmRating::mnuNewEquation_Click()
{
    // Tells the editor that there is no stored rating to load or replace.
    m_shared.RatingDate = NewRatingDate;
    runEditor<frmConversionEq>();
    FillGrid();
}

void frmRating::mnuNewTable_Click()
{
    m_shared.RatingDate = NewRatingDate;
    runEditor<frmConversionT>();
    FillGrid();
}

void frmRating::cmdOK_Click()
{
    m_shared.DialogCancelled = false;
    // The two texts reach the shared settings here and nowhere else in this window.
    m_shared.ChannelSettings.ConvLabel[channel()] = tbConvLabel->text();
    m_shared.ChannelSettings.ConvDesc[channel()] = tbConvDesc->text();
    accept();
}

// Leaves DialogCancelled as Form_Load or a later command set it, and takes back none of the
// ratings already saved or deleted.
void frmRating::cmdCancel_Click() { reject(); }

// The caller finds the outcome in shared.DialogCancelled once this returns.
void showRatingList(Shared& shared, QWidget* parent)
{
    frmRating window(shared, parent);
    window.Form_Load();
    runtime::rt().showModal(window);
}

} // namespace rating
