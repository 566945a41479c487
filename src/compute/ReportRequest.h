#pragma once

#include <functional>

class QWidget;
struct Shared;

namespace compute {

/// The report kinds `ReportKind` holds.
enum ReportKindValue : int {
    AnnualTable = 0,
    InstantaneousGraph = 1,
    DailyGraph = 2,
    InstantaneousTable = 3,
    DailyTable = 4,
};

/// Asks for the settings of a report: sets `ReportKind` to `reportKind` (for good, also on Cancel),
/// loads "Output Settings" and shows it modally. Returns true when the report is to be shown or
/// rebuilt, that is when `DialogCancelled` is false after the dialog closed (a dialog closed by its
/// close box leaves the flag as it was). `saveStationInfo` runs on a successful OK.
bool requestReport(Shared& shared, int reportKind, const std::function<void()>& saveStationInfo,
                   QWidget* parent = nullptr);

} // namespace compute
