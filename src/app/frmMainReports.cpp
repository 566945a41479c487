/*
 * Connects the output menu and a double click in the station tree to the report windows. The menu
 * handlers share one path, which first asks for the report and then shows the window of its kind.
 * A window reaches this form through a set of callbacks and works on the same shared state as the
 * form.
 */
#include "frmMain.h"

#include "GraphCommands.h"
#include "ReportRequest.h"
#include "Shared.h"
#include "frmAbout.h"
#include "frmCalibration.h"
#include "frmAnnualT.h"
#include "frmDailyT.h"
#include "frmInstT.h"
#include "frmRating.h"

#include <QLineEdit>

// The callbacks hold this form's pointer, so the form must outlive the windows that keep them. The
// project name is read when the callback runs, so a later edit of the text box is seen.
reports::ReportServices frmMain::reportServices()
{
    reports::ReportServices services;
    services.showJournal = [this] { showJournal(m_shared); };
    services.showRatings = [this] { rating::showRatingList(m_shared); };
    services.showAbout = [](QWidget* owner) { showAboutBox(owner); };
    services.showHelp = [this](reports::HelpCommand command) { m_help.show(command); };
    services.projectName = [this] { return tbProjectName->text(); };
    return services;
}

void frmMain::runReport(int reportKind)
{
    // A false result ends the call before a window is built.
    if (!compute::requestReport(m_shared, reportKind, m_shared.SaveStationInfo, this))
        return;
    switch (reportKind) {
    case compute::InstantaneousGraph:
        reports::showInstGraph(m_shared, reportServices());
        break;
    case compute::DailyGraph:
        reports::showDailyGraph(m_shared, reportServices());
        break;
    case compute::InstantaneousTable:
        reports::showInstTable(m_shared, reportServices());
        break;
    case compute::DailyTable:
        reports::showDailyTable(m_shared, reportServices());
        break;
    case compute::AnnualTable:
        reports::showAnnualTable(m_shared, reportServices());
        break;
    default:
        break;
    }
}

void frmMain::TreeView1_DblClick()
{
    if (TreeView1->topLevelItemCount() == 0)
        return;
    // Opens the station of the current node and sets the output channel first, since the graph
    // call is given no node and has to rely on the shared state.
    TreeView1_Click();
    reports::openGraphFromTree(m_shared, reportServices(), this);
}

void frmMain::mnuOutInstG_Click() { runReport(compute::InstantaneousGraph); }

void frmMain::mnuOutDailyG_Click() { runReport(compute::DailyGraph); }

void frmMain::mnuOutInstT_Click() { runReport(compute::InstantaneousTable); }

void frmMain::mnuOutDailyT_Click() { runReport(compute::DailyTable); }

void frmMain::mnuOutAnnual_Click() { runReport(compute::AnnualTable); }
