#pragma once

#include <memory>

class frmMain;
struct Shared;

/// Fills `MonthAbbr` with "Jan" to "Dec" at 1 to 12.
void InitMonthNames(Shared& shared);

/// Start-up: reads the per-user settings and month names into `shared` (whose `StationConn` starts
/// closed), loads and shows the main window and hands it back; the event loop runs after.
std::unique_ptr<frmMain> Main(Shared& shared);
