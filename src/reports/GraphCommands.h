#pragma once

#include "ReportWindow.h"

struct Shared;
class QWidget;

namespace reports {

/// Opens the daily values graph modally, without owner window, and returns when it has closed.
void showDailyGraph(Shared& shared, const ReportServices& services);
/// Opens the instantaneous graph modally, without owner window, and returns when it has closed.
void showInstGraph(Shared& shared, const ReportServices& services);

/// Whether a double click in the station tree asks for the output settings before the instantaneous
/// graph: for a period of 367 days or more when the channel's graph minimum is not below its maximum.
bool treeGraphNeedsSettings(const Shared& shared);

/// The station tree's double click, once the node is selected: the instantaneous graph, after the
/// output settings (shown on settingsParent) when treeGraphNeedsSettings says so and only if they
/// were confirmed, else at once with the present settings.
void openGraphFromTree(Shared& shared, const ReportServices& services, QWidget* settingsParent);

} // namespace reports
