#include "frmAnnualT.h"

#include "AnnualTablePrint.h"
#include "BusyPointer.h"
#include "ChannelLabels.h"
#include "DailySummary.h"
#include "DayNumber.h"
#include "Grid.h"
#include "GridCopy.h"
#include "PrinterPage.h"
#include "ReportClient.h"
#include "ReportControls.h"
#include "ReportFailure.h"
#include "ReportRequest.h"
#include "Runtime.h"
#include "Shared.h"
#include "Twips.h"
#include "WindowPlacement.h"
#include "frmAnnualTPrint.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include <algorithm>
#include <stdexcept>

namespace reports {

namespace {

QAction* calculationItem(QMenu* menu, const char* name, const char* caption)
{
    QAction* item = menu->addAction(QString::fromLatin1(caption));
    item->setObjectName(QString::fromLatin1(name));
    item->setCheckable(true);
    return item;
}

constexpr int TitleLeft = 360;
constexpr int TitleWidth = 3495;
constexpr int PeakLeft = 4560;
constexpr int PeakWidth = 3015;
// Kept at least between the peak box and the window's right edge; the box ends no further than the grid.
constexpr int PeakMargin = 120;

} // namespace

frmAnnualT::frmAnnualT(Shared& shared, ReportServices services, QWidget* parent)
    : ReportWindow(shared, std::move(services), compute::AnnualTable, {.print = true, .annualNames = true}, parent)
{
    setObjectName(QStringLiteral("frmAnnualT"));
    setFont(QFont(QStringLiteral("Arial"), 8));
    makeSizable();
    QWidget* client = addClientArea(*this, 9135, 6120, false);

    lblTitle1 = reportTitle(client, "lblTitle1");
    runtime::placeTwips(lblTitle1, TitleLeft, 240, TitleWidth, 195);
    lblTitle2 = reportTitle(client, "lblTitle2");
    runtime::placeTwips(lblTitle2, TitleLeft, 480, TitleWidth, 195);
    Label7 = new QLabel(QStringLiteral("Peak:"), client);
    Label7->setObjectName(QStringLiteral("Label7"));
    runtime::placeTwips(Label7, PeakLeft, 240, 495, 255);
    tbPMax = new QLineEdit(client);
    tbPMax->setObjectName(QStringLiteral("tbPMax"));
    tbPMax->setReadOnly(true);
    runtime::placeTwips(tbPMax, PeakLeft, 480, PeakWidth, 285);
    MSFlexGrid1 = reportGrid(client);
    runtime::placeTwips(MSFlexGrid1, 120, 840, 8895, 5160);

    mnuCalc = addMenuBeforeHelp(QStringLiteral("Calculation"));
    mnuCalc->setObjectName(QStringLiteral("mnuCalc"));
    mnuCalc->menuAction()->setObjectName(QStringLiteral("mnuCalc"));
    mnuMeans = calculationItem(mnuCalc, "mnuMeans", "Daily Means");
    mnuMax = calculationItem(mnuCalc, "mnuMax", "Daily Maximums");
    mnuMin = calculationItem(mnuCalc, "mnuMin", "Daily Minimums");
    mnuTotal = calculationItem(mnuCalc, "mnuTotal", "Daily Totals");
    mnuMeans->setChecked(true);
    connect(mnuMeans, &QAction::triggered, this, &frmAnnualT::mnuMeans_Click);
    connect(mnuMax, &QAction::triggered, this, &frmAnnualT::mnuMax_Click);
    connect(mnuMin, &QAction::triggered, this, &frmAnnualT::mnuMin_Click);
    connect(mnuTotal, &QAction::triggered, this, &frmAnnualT::mnuTotal_Click);
}

AnnualStatistic frmAnnualT::statistic() const
{
    if (mnuMeans->isChecked())
        return AnnualStatistic::Means;
    if (mnuMin->isChecked())
        return AnnualStatistic::Minimums;
    if (mnuMax->isChecked())
        return AnnualStatistic::Maximums;
    return AnnualStatistic::Totals;
}

void frmAnnualT::Form_Load()
{
    placeFrom(m_shared.AnnualWin);
    // A hidden window gets no resize event for its new size; the grid is fitted for the first show.
    Form_Resize();
    setWindowTitle(QStringLiteral("Summary Table - ") +
                   (m_services.projectName ? m_services.projectName() : QString()));
    grid::Grid& grid = *MSFlexGrid1;
    grid.setRows(AnnualRows);
    grid.setCols(AnnualCols);
    for (int r = 0; r < AnnualRows; ++r)
        grid.setRowHeight(r, 190);
    grid.setColWidth(0, 200);
    for (int c = 1; c < AnnualCols; ++c)
        grid.setColWidth(c, 900);
    FillGrid();
}

void frmAnnualT::FillGrid()
{
    runtime::BusyPointer busy;
    const int ch = m_shared.StationInfo.OutputChannel;
    // Up to the last second of the period's last day: every reading of that day counts, and none of the
    // next day, whose January 1st would land on the first January of the grid.
    const double finish = text::fromSeconds(text::secondsOf(m_shared.PeriodEnd + 1) - 1);
    if (!runReportStep([&] { compute::ComputeDailySummary(m_shared, m_shared.PeriodStart, finish, ch); }))
        return;
    FillCaption();

    const ChannelSettingsData& s = m_shared.ChannelSettings;
    const AnnualLayout layout{text::dateOf(m_shared.PeriodStart).month(), s.DigitsOut.at(ch), s.OutputFactor.at(ch),
                              s.OutputFactorString.at(ch)};
    const DailySeriesData& days = m_shared.DailySeries;
    const AnnualCells cells = annualCells(days, statistic(), layout);
    grid::Grid& grid = *MSFlexGrid1;
    grid.setRedraw(false);
    grid.clear();
    for (int r = 1; r < AnnualRows; ++r)
        for (int c = 1; c < AnnualCols; ++c)
            grid.setTextMatrix(r, c, cells[r][c]);
    grid.setRedraw(true);

    // A period without days has no peak: an earlier period's would stand under this one's title. The
    // peak always follows the daily maximums.
    const std::optional<DailyPeak> peak = dailyPeak(days);
    tbPMax->setText(peak ? peakText(*peak, layout.digits, channelUnit(m_shared, ch)) : QString());
}

void frmAnnualT::FillCaption()
{
    const int ch = m_shared.StationInfo.OutputChannel;
    lblTitle1->setText(annualTitle(m_shared.ChannelSettings.RecSta.at(ch), statistic(),
                                   channelDescription(m_shared, ch), channelUnit(m_shared, ch)));
    lblTitle2->setText(annualPeriodTitle(m_shared.PeriodStart, m_shared.PeriodEnd));
    fitTitle();
}

// The first title line grows with its text, so the unit at its end shows, and the peak caption and box
// stand aside to keep their distance from it, as far as the grid's right edge allows; a title longer
// than that ends in an ellipsis and shows whole as its tool tip.
void frmAnnualT::fitTitle()
{
    const int gap = runtime::twipsToPixelsX(PeakLeft - TitleLeft - TitleWidth);
    const QRect grid = MSFlexGrid1->geometry();
    const int right = std::min(lblTitle1->parentWidget()->width() - runtime::twipsToPixelsX(PeakMargin),
                               grid.x() + grid.width());
    const int lastPeakLeft = right - runtime::twipsToPixelsX(PeakWidth);
    const int widest = std::max(runtime::twipsToPixelsX(TitleWidth), lastPeakLeft - gap - lblTitle1->x());
    const int width = std::clamp(lblTitle1->fontMetrics().horizontalAdvance(lblTitle1->text()), runtime::twipsToPixelsX(TitleWidth), widest);
    lblTitle1->resize(width, lblTitle1->height());
    const int peakLeft = std::max(runtime::twipsToPixelsX(PeakLeft), lblTitle1->x() + width + gap);
    Label7->move(peakLeft, Label7->y());
    tbPMax->move(peakLeft, tbPMax->y());
}

void frmAnnualT::check(QAction* item)
{
    for (QAction* a : {mnuTotal, mnuMax, mnuMeans, mnuMin})
        a->setChecked(a == item);
    FillGrid();
}

void frmAnnualT::mnuMeans_Click() { check(mnuMeans); }
void frmAnnualT::mnuMax_Click() { check(mnuMax); }
void frmAnnualT::mnuMin_Click() { check(mnuMin); }
void frmAnnualT::mnuTotal_Click() { check(mnuTotal); }

void frmAnnualT::Form_Resize()
{
    // The allowances were counted from the outer size of a frame of known measure; taken from the
    // client area instead, the grid fits from the first show on, whatever frame the window gets.
    const QRect client = clientAreaUnderMenuBar(*this, *menuBar);
    QRect place = MSFlexGrid1->geometry();
    if (outerWidthTwips(*this) > 2000)
        place.setWidth(client.width() - runtime::twipsToPixelsX(400 - FirstPlatformFrameWidth));
    if (outerHeightTwips(*this) > 1750)
        place.setHeight(client.height() - runtime::twipsToPixelsY(1600 - FirstPlatformFrameHeight));
    MSFlexGrid1->setGeometry(place);
}

void frmAnnualT::Form_Unload() { rememberPlace(); }

void frmAnnualT::resizeEvent(QResizeEvent* event)
{
    ReportWindow::resizeEvent(event);
    Form_Resize();
    fitTitle();
}

// A shown window closes through done(); one that was never shown gets only the close event.
void frmAnnualT::closeEvent(QCloseEvent* event)
{
    if (!isVisible())
        Form_Unload();
    ReportWindow::closeEvent(event);
}

void frmAnnualT::done(int result)
{
    Form_Unload();
    ReportWindow::done(result);
}

void frmAnnualT::mnuEditCopy_Click() { copyGridSelection(*MSFlexGrid1); }

void frmAnnualT::mnuFilePrint_Click()
{
    frmAnnualTPrint settings(m_shared, this);
    // Only the Print button prints: the close box, like Cancel, leaves the page unprinted.
    if (runtime::rt().showModal(settings) != QDialog::Accepted)
        return;
    // Printing without asking suits a printer device; on a file it would overwrite the last printout
    // unasked, and with no printer it would go nowhere.
    if (!runtime::rt().printerIsDevice() &&
        !runtime::rt().printDialog({QStringLiteral("Print"), runtime::Orientation::Landscape}))
        return;

    AnnualPage content{lblTitle1->text(), lblTitle2->text(), tbPMax->text(), {}};
    for (int r = 1; r < AnnualRows; ++r)
        for (int c = 1; c < AnnualCols; ++c)
            content.cells[r][c] = MSFlexGrid1->textMatrix(r, c);

    runtime::rt().setPrinterOrientation(runtime::Orientation::Landscape);
    try {
        PrinterPage page(runtime::rt().printer());
        printAnnualPage(page, content, {m_shared.PrintTotals, m_shared.PrintPeak}, m_shared);
        page.EndDoc();
    } catch (const std::runtime_error& e) {
        runtime::rt().msgBox(QString::fromUtf8(e.what()), runtime::Buttons::OK, runtime::Icon::Critical);
    }
}

void showAnnualTable(Shared& shared, ReportServices services, QWidget* parent)
{
    frmAnnualT window(shared, std::move(services), parent);
    window.Form_Load();
    runtime::rt().showModal(window);
}

} // namespace reports
