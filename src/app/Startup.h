#pragma once

#include <QLocale>

#include <memory>

class frmMain;
struct Shared;

/// The locale the program reads and writes numbers and dates in: the user's own, or US English on a
/// machine whose locale is unset (C / POSIX), which would otherwise read logger dates day first.
QLocale programLocale(const QLocale& system);

/// Fills `MonthAbbr` with "Jan" to "Dec" at 1 to 12.
void InitMonthNames(Shared& shared);

/// Start-up: reads the per-user settings and month names into `shared` (whose `StationConn` starts
/// closed), loads and shows the main window and hands it back; the event loop runs after.
std::unique_ptr<frmMain> Main(Shared& shared);
