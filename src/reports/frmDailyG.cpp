/*
 * Supplies the daily statistics to the general graph window. computeSeries() fills the shared
 * daily series that graphTable() reads, so it has to run first.
 */
#include "frmDailyG.h"

#include "DailySummary.h"
#include "ReportRequest.h"

namespace reports {

frmDailyG::frmDailyG(Shared& shared, ReportServices services)
    : GraphWindow(shared, std::move(services), compute::DailyGraph, QStringLiteral("Daily Values Graph - "),
                  QStringLiteral("frmDailyG"))
{
}

void frmDailyG::computeSeries(double start, double finish, int chan)
{
    compute::ComputeDailySummary(m_shared, start, finish, chan);
}

// Goes by the station's output channel rather than a channel argument. Table and title share this
// result, so the title names the same series as the table holds.
std::array<bool, 4> frmDailyG::switches() const
{
    return dailySeriesSwitches(
        m_shared.ChannelSettings.OutputSeries.at(static_cast<std::size_t>(m_shared.StationInfo.OutputChannel)));
}

GraphTable frmDailyG::graphTable() const { return dailyGraphTable(m_shared.DailySeries, switches()); }

QString frmDailyG::graphTitle(int chan, const QString& desc) const
{
    return dailyGraphTitle(m_shared.ChannelSettings.RecSta.at(static_cast<std::size_t>(chan)), switches(), desc);
}

} // namespace reports
