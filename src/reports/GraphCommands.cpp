/*
 * Opens the graph windows modally and decides whether the station tree must ask for output
 * settings first. Both windows take the same path: build on the stack, load, show, and be
 * destroyed when the modal call returns.
 */
#include "GraphCommands.h"

#include "ReportRequest.h"
#include "Runtime.h"
#include "Shared.h"
#include "frmDailyG.h"
#include "frmInstG.h"

namespace reports {

namespace {

constexpr double LongPeriod = 367;

template <typename Window>
void showGraph(Shared& shared, const ReportServices& services)
{
    Window window(shared, services);
    // Placement, caption and picture size are set before the window appears.
    window.Form_Load();
    runtime::rt().showModal(window);
}

} // namespace

void showDailyGraph(Shared& shared, const ReportServices& services) { showGraph<frmDailyG>(shared, services); }

void showInstGraph(Shared& shared, const ReportServices& services) { showGraph<frmInstG>(shared, services); }

bool treeGraphNeedsSettings(const Shared& shared)
{
    const auto chan = static_cast<std::size_t>(shared.StationInfo.OutputChannel);
    const ChannelSettingsData& c = shared.ChannelSettings;
    // The negated comparison also holds for equal limits and for NaN.
    return shared.PeriodEnd - shared.PeriodStart >= LongPeriod && !(c.GraphMin.at(chan) < c.GraphMax.at(chan)) &&
           !(shared.PeriodEnd < shared.PeriodStart);
}

void openGraphFromTree(Shared& shared, const ReportServices& services, QWidget* settingsParent)
{
    // The request runs just when settings are needed; a false answer ends the command without a
    // graph.
    if (treeGraphNeedsSettings(shared) &&
        !compute::requestReport(shared, compute::InstantaneousGraph, shared.SaveStationInfo, settingsParent))
        return;
    showInstGraph(shared, services);
}

} // namespace reports
