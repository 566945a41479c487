/*
 * Supplies the channel's single readings to the general graph window. computeSeries() loads them
 * into the shared series, from which graphTable() builds the plot, so loading comes first.
 */
#include "frmInstG.h"

#include "ChannelSeries.h"
#include "ReportRequest.h"

namespace reports {

frmInstG::frmInstG(Shared& shared, ReportServices services)
    : GraphWindow(shared, std::move(services), compute::InstantaneousGraph, QStringLiteral("Instantaneous Graph - "),
                  QStringLiteral("frmInstG"))
{
}

void frmInstG::computeSeries(double start, double finish, int chan)
{
    compute::LoadChannelData(m_shared, start, finish, chan);
}

GraphTable frmInstG::graphTable() const
{
    // The station's time increment goes along as the limit beyond which the line is broken.
    return instGraphTable(m_shared.InstSeries, m_shared.StationInfo.TimeIncrement);
}

QString frmInstG::graphTitle(int chan, const QString& desc) const
{
    return m_shared.ChannelSettings.RecSta.at(static_cast<std::size_t>(chan)) + QStringLiteral(" - ") + desc;
}

} // namespace reports
