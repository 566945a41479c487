/*
 * Prepares the shared state and then brings up the main window. The settings are read first
 * because Form_Load places the window from them, and it runs before show so that the window
 * appears in its stored place.
 */
#include "Startup.h"

#include "DateWriting.h"
#include "RegistrySettings.h"
#include "Shared.h"
#include "frmMain.h"

QLocale programLocale(const QLocale& system)
{
    if (system.language() == QLocale::C)
        return QLocale(QLocale::English, QLocale::UnitedStates);
    return system;
}

void InitMonthNames(Shared& shared)
{
    for (int month = 1; month <= 12; ++month)
        shared.MonthAbbr[month] = text::monthAbbr(month);
}

std::unique_ptr<frmMain> Main(Shared& shared)
{
    LoadRegistrySettings(shared);
    InitMonthNames(shared);
    auto window = std::make_unique<frmMain>(shared);
    window->Form_Load();
    window->show();
    return window;
}
