/*
 * Shows the daily statistics of the output channel in a grid with a row for each calendar day.
 * Form_Load() and the Rebuild() hook both lead to RefreshTable(), which computes the shared daily
 * series and then matches it against the days of the period.
 */
#include "frmDailyT.h"

#include "BusyPointer.h"
#include "ChannelLabels.h"
#include "DailySummary.h"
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

#include <algorithm>
#include <cmath>

namespace reports {

frmDailyT::frmDailyT(Shared& shared, ReportServices services, QWidget* parent)
    : ReportWindow(shared, std::move(services), compute::DailyTable, {.journalShortcut = false}, parent)
{
    setObjectName(QStringLiteral("frmDailyT"));
    setFont(QFont(QStringLiteral("Arial"), 8));
    QWidget* client = addClientArea(*this, 6255, 5985, true);

    Label1 = reportTitle(client, "Label1");
    runtime::placeTwips(Label1, 240, 120, 5295, 240);

    MSFlexGrid1 = reportGrid(client);
    runtime::placeTwips(MSFlexGrid1, 120, 360, 5500, 5415);
    MSFlexGrid1->setColWidth(0, 300);
}

void frmDailyT::Form_Load()
{
    setWindowTitle(QStringLiteral("Daily Summary Table - ") +
                   (m_services.projectName ? m_services.projectName() : QString()));
    RefreshTable();
}

void frmDailyT::RefreshTable()
{
    runtime::BusyPointer busy;
    const int ch = m_shared.StationInfo.OutputChannel;
    const double start = m_shared.PeriodStart;
    // The period's last day counts in full, so the range ends at the start of the day after. A
    // period from day 100 to day 102 gives finish 103 and three days.
    const double finish = m_shared.PeriodEnd + 1;
    // On failure the grid and label stay as they were, since nothing has been touched yet.
    if (!runReportStep([&] { compute::ComputeDailySummary(m_shared, start, finish, ch); }))
        return;

    const DailySeriesData& days = m_shared.DailySeries;
    const int digits = m_shared.ChannelSettings.DigitsOut.at(ch);
    // An end before the start gives no days instead of a negative row count, leaving just the
    // heading row.
    const int dayCount = std::max(0, static_cast<int>(std::lround(finish - start)));
    grid::Grid& grid = *MSFlexGrid1;
    grid.setRedraw(false);
    grid.clear();
    grid.setRows(dayCount + 1);
    Label1->setText(m_shared.ChannelSettings.RecSta.at(ch) + QStringLiteral(" - ") + channelDescription(m_shared, ch) +
                    QStringLiteral(" (") + channelUnit(m_shared, ch) + QStringLiteral(")"));
    grid.resize(runtime::twipsToPixelsX(5500), grid.height());
    grid.setCols(6);
    const QStringList headings{QStringLiteral("Date"), QStringLiteral("Mean"), QStringLiteral("Min"),
                               QStringLiteral("Max"), QStringLiteral("Total")};
    for (int c = 1; c <= 5; ++c)
        grid.setTextMatrix(0, c, headings[c - 1]);
    grid.setColWidth(0, 300);

    // Walks calendar and series side by side; j moves on only at a match, so the series must be in
    // ascending order and start within the period. With data for days 100 and 102, row 1 takes
    // entry 0, row 2 (day 101) gets its date alone and row 3 takes entry 1. An entry that matches
    // no row would hold j back and leave all later rows without values.
    int j = 0;
    for (int i = 1; i <= dayCount; ++i) {
        const double day = start + i - 1;
        grid.setTextMatrix(i, 1, text::shortDate(day));
        // Exact comparison of doubles works here as long as both sides are whole day numbers; a
        // time of day in either would prevent the match.
        if (j < days.DayCount() && days.DayDate[j] == day) {
            grid.setTextMatrix(i, 2, text::formatNumber(days.DayMean[j], digits));
            grid.setTextMatrix(i, 3, text::formatNumber(days.DayMin[j], digits));
            grid.setTextMatrix(i, 4, text::formatNumber(days.DayMax[j], digits));
            grid.setTextMatrix(i, 5, text::formatNumber(days.DayTotal[j], digits));
            ++j;
        }
    }
    grid.setRedraw(true);
}

void frmDailyT::mnuEditCopy_Click() { copyGridSelection(*MSFlexGrid1); }

void showDailyTable(Shared& shared, ReportServices services, QWidget* parent)
{
    frmDailyT window(shared, std::move(services), parent);
    // The constructor leaves title and table unfilled, so this comes before showing.
    // RefreshTable() reports no result to its caller, so the window opens even when the
    // calculation failed.
    window.Form_Load();
    runtime::rt().showModal(window);
}

} // namespace reports
