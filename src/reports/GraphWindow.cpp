/*
 * Runs a graph window from stored settings to a drawn chart. Screen and printer share LoadGraph,
 * which has the derived window compute its series into the shared state, loads the journal points,
 * then takes the table and title from the window and hands them to the chart. Resizing and
 * rebuilding draw on the picture's image, while printing passes a page instead. Form_Load must run
 * before the window is shown, and closing it stores its place again.
 */
#include "GraphWindow.h"

#include "BusyPointer.h"
#include "GraphPicture.h"
#include "JournalPoints.h"
#include "PageFooter.h"
#include "PrinterPage.h"
#include "Runtime.h"
#include "Shared.h"
#include "Twips.h"
#include "WindowPlacement.h"

#include <QMenuBar>

#include <exception>

namespace reports {

namespace {

constexpr int MinFitWidth = 360;
constexpr int MinFitHeight = 500;

} // namespace

GraphWindow::GraphWindow(Shared& shared, ReportServices services, int reportKind, const QString& captionPrefix,
                         const QString& objectName)
    : ReportWindow(shared, std::move(services), reportKind, {.print = true, .refresh = true}),
      m_captionPrefix(captionPrefix), m_chart(shared)
{
    setObjectName(objectName);
    setSizeGripEnabled(true);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    // Placed by hand, not by the layout, so that the window can shrink below the picture's size.
    Picture1 = new GraphPicture(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    // Tied to finished, so the place is stored however the dialog is accepted or rejected.
    connect(this, &QDialog::finished, this, &GraphWindow::Form_Unload);
}

void GraphWindow::Form_Load()
{
    // Placing the window can raise resize events at once; the flag keeps them from drawing before
    // the caption and picture are ready.
    Loading = true;
    placeFrom(m_shared.GraphWin);
    setWindowTitle(m_captionPrefix + (m_services.projectName ? m_services.projectName() : QString()));
    Loading = false;
    // Fits the picture without drawing, unlike Form_Resize.
    resize();
}

void GraphWindow::resize()
{
    // The thresholds look at the window's outer size; the picture takes the client area under the
    // menu bar, whatever the window manager's frame and title bar measure.
    const QRect client = clientAreaUnderMenuBar(*this, *menuBar);
    // Starts from the present size, so a side at or below its threshold stays as it is.
    QSize picture = Picture1->size();
    if (outerWidthTwips(*this) > MinFitWidth)
        picture.setWidth(client.width());
    if (outerHeightTwips(*this) > MinFitHeight)
        picture.setHeight(client.height());
    Picture1->move(client.topLeft());
    Picture1->setPictureSize(picture);
}

void GraphWindow::Form_Resize()
{
    resize();
    if (!Loading)
        drawOnScreen();
}

void GraphWindow::resizeEvent(QResizeEvent* event)
{
    ReportWindow::resizeEvent(event);
    Form_Resize();
}

void GraphWindow::Rebuild() { drawOnScreen(); }

void GraphWindow::drawOnScreen()
{
    try {
        LoadGraph(false, Picture1->surface());
    } catch (const std::exception& e) {
        reportFailure(e);
    }
    // Reached after a failure too, so the widget shows whatever the image now holds.
    Picture1->update();
}

void GraphWindow::reportFailure(const std::exception& e)
{
    runtime::rt().msgBox(QString::fromUtf8(e.what()), runtime::Buttons::OK, runtime::Icon::Critical);
}

void GraphWindow::LoadGraph(bool printerFlag, Surface& picture)
{
    const runtime::BusyPointer busy;
    const int chan = m_shared.StationInfo.OutputChannel;
    const double start = m_shared.PeriodStart;
    // The end day counts in full: a period from day 100 to day 100 is drawn from 100 to 101.
    const double finish = m_shared.PeriodEnd + 1;
    // The series must be computed before graphTable, which builds its rows from them.
    computeSeries(start, finish, chan);
    compute::LoadJournalPoints(m_shared, start, finish, chan);

    const GraphTable table = graphTable();
    const ChannelSettingsData& c = m_shared.ChannelSettings;
    const auto k = static_cast<std::size_t>(chan);
    // The checked at() throws for a channel outside the array; the lines below index with [] and
    // do no check of their own.
    const bool rated = c.UseRating.at(k) != 0;
    const QString yLabel = rated ? c.ConvLabel[k] : c.RecLabel[k];
    const QString desc = rated ? c.ConvDesc[k] : c.RecDesc[k];
    const double yMin = c.GraphMin[k];
    const double yMax = c.GraphMax[k];
    // A table without points has a rowCount of 1, the empty closing row. Returning here leaves the
    // surface untouched, so the earlier drawing stays on screen.
    if (yMin == yMax || table.rowCount <= 1 || !(finish > start))
        return;
    m_chart.DrawChart(table.data, start, finish, yMin, yMax, graphTitle(chan, desc),
                      m_services.projectName ? m_services.projectName() : QString(), QStringLiteral("Date"), yLabel,
                      static_cast<std::int16_t>(seriesCount()), table.rowCount, printerFlag, picture);
}

void GraphWindow::mnuEditCopy_Click()
{
    runtime::rt().clearClipboard();
    runtime::rt().setClipboardImage(Picture1->image());
}

void GraphWindow::mnuFilePrint_Click()
{
    // Asked outside the try block and before the page exists, so a cancel starts no print job.
    if (!runtime::rt().printDialog({QStringLiteral("Print"), runtime::Orientation::Landscape}))
        return;
    try {
        const runtime::BusyPointer busy;
        PrinterPage page(runtime::rt().printer());
        // The chart's margins are counted inside the drawable area; the footer stands at its fixed
        // height above the paper's edge.
        page.setArea(PageArea::Drawable);
        // Passing true selects the chart's printer layout, which clears nothing.
        LoadGraph(true, page);
        page.setArea(PageArea::Paper);
        PrintFooter(page, m_shared);
        // Reached once both chart and footer have been written; an exception from either skips it
        // and goes to the message box.
        page.EndDoc();
    } catch (const std::exception& e) {
        reportFailure(e);
    }
}

void GraphWindow::Form_Unload() { rememberPlace(); }

} // namespace reports
