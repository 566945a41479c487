/*
 * Lists the output channel's readings in a grid, one row for each, with date and value.
 * Form_Load() and the Rebuild() hook both lead to RefreshTable(), which loads the readings into
 * the shared series and copies them to the grid. Unlike the daily table, it has no rows for times
 * without a reading.
 */
#include "frmInstT.h"

#include "BusyPointer.h"
#include "ChannelLabels.h"
#include "ChannelSeries.h"
#include "DateWriting.h"
#include "Grid.h"
#include "GridCopy.h"
#include "NumberWriting.h"
#include "ReportClient.h"
#include "ReportControls.h"
#include "ReportFailure.h"
#include "ReportRequest.h"
#include "Runtime.h"
#include "Shared.h"
#include "Twips.h"

#include <QLabel>

namespace reports {

frmInstT::frmInstT(Shared& shared, ReportServices services, QWidget* parent)
    : ReportWindow(shared, std::move(services), compute::InstantaneousTable,
                   {.ratingCaption = QStringLiteral("&Rating/Convserion...")}, parent)
{
    setObjectName(QStringLiteral("frmInstT"));
    setFont(QFont(QStringLiteral("Arial"), 8));
    QWidget* client = addClientArea(*this, 4635, 6480, true);

    Label1 = reportTitle(client, "Label1");
    runtime::placeTwips(Label1, 120, 120, 4335, 240);

    MSFlexGrid1 = reportGrid(client);
    runtime::placeTwips(MSFlexGrid1, 120, 360, 3960, 5895);
    MSFlexGrid1->setColWidth(0, 300);
}

void frmInstT::Form_Load()
{
    setWindowTitle(QStringLiteral("Instantaneous Table - ") +
                   (m_services.projectName ? m_services.projectName() : QString()));
    RefreshTable();
}

void frmInstT::RefreshTable()
{
    runtime::BusyPointer busy;
    const int ch = m_shared.StationInfo.OutputChannel;
    // The added day takes in the readings of the period's last day. If loading fails, the previous
    // table stays on view unchanged.
    if (!runReportStep([&] { compute::LoadChannelData(m_shared, m_shared.PeriodStart, m_shared.PeriodEnd + 1, ch); }))
        return;

    const InstSeriesData& series = m_shared.InstSeries;
    const int digits = m_shared.ChannelSettings.DigitsOut.at(ch);
    grid::Grid& grid = *MSFlexGrid1;
    grid.setRedraw(false);
    // One row more than there are readings, for the headings: three readings make four rows, and
    // an empty series leaves the headings alone. The grid is not cleared first, so the code below
    // has to write columns 1 and 2 of each row, or text from an earlier table could remain.
    grid.setRows(series.InstCount() + 1);
    grid.setCols(3);
    grid.setTextMatrix(0, 1, QStringLiteral("DateTime"));
    // The unit heads the value column and is set again on each refresh, because the channel or its
    // settings may have changed.
    grid.setTextMatrix(0, 2, channelUnit(m_shared, ch));
    Label1->setText(m_shared.ChannelSettings.RecSta.at(ch) + QStringLiteral(" - ") + channelDescription(m_shared, ch));
    grid.setColWidth(0, 300);
    grid.setColWidth(1, 2000);
    grid.setColWidth(2, 1300);
    // Grid rows count from 1 below the headings and the series from 0, so row i shows reading i -
    // 1. InstDate and InstValue are parallel and must have the same length.
    for (int i = 1; i <= series.InstCount(); ++i) {
        grid.setTextMatrix(i, 1, text::generalDate(series.InstDate[i - 1]));
        // A value no offset could be formed for reads as 0, as an empty number always has.
        grid.setTextMatrix(i, 2, text::formatNumber(series.InstValue[i - 1].value_or(0), digits));
    }
    grid.setRedraw(true);
}

void frmInstT::mnuEditCopy_Click() { copyGridSelection(*MSFlexGrid1); }

void showInstTable(Shared& shared, ReportServices services, QWidget* parent)
{
    // The window lives on this stack frame and is destroyed on return, so no pointer to it or its
    // widgets may be kept beyond the modal call.
    frmInstT window(shared, std::move(services), parent);
    window.Form_Load();
    runtime::rt().showModal(window);
}

} // namespace reports
