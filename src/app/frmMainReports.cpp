#include "frmMain.h"

#include "ReportRequest.h"
#include "Shared.h"

void frmMain::runReport(int reportKind)
{
    if (!compute::requestReport(m_shared, reportKind, m_shared.SaveStationInfo, this))
        return;
    // The report window of `reportKind` opens here.
}

void frmMain::mnuOutInstG_Click() { runReport(compute::InstantaneousGraph); }

void frmMain::mnuOutDailyG_Click() { runReport(compute::DailyGraph); }

void frmMain::mnuOutInstT_Click() { runReport(compute::InstantaneousTable); }

void frmMain::mnuOutDailyT_Click() { runReport(compute::DailyTable); }

void frmMain::mnuOutAnnual_Click() { runReport(compute::AnnualTable); }
