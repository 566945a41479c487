/*
 * Runs the station data and help commands: the slots hand the shared state to a dialog, or pass
 * the call on to the help object, and refresh the panel or tree after changes.
 */
#include "frmMain.h"

#include "BusyPointer.h"
#include "ImportCommand.h"
#include "Shared.h"
#include "StationTree.h"
#include "frmEditRecords.h"
#include "frmCalibration.h"
#include "frmImport.h"
#include "frmRating.h"

#include <QLabel>

void frmMain::mnuFileImport_Click()
{
    if (!import::importFromDialog(m_shared))
        return;
    runtime::BusyPointer busy;
    // The summary comes first, because SaveStationInfo then writes the panel into the open
    // station.
    UpdateRecordSummary();
    SaveStationInfo();
}

void frmMain::mnuFileImportSetup_Click()
{
    setup::ImportSetupCallbacks callbacks;
    callbacks.rebuildStationNode = [this] {
        // The old node must go first: AddStaToTree adds nothing while the station is still in the
        // tree.
        delete app::findStationNode(*TreeView1, m_shared.DbPath);
        (void)AddStaToTree();
        // The panel shows the count as stored, which the setup has just changed.
        lblChannels->setText(QString::number(m_shared.StationInfo.NumChannels));
    };
    setup::showImportSetup(m_shared, callbacks, this);
}

void frmMain::mnuEditRecords_Click()
{
    showRecordEditor(m_shared, [this] { UpdateRecordSummary(); }, this);
}

void frmMain::mnuRat_Click() { rating::showRatingList(m_shared, this); }

void frmMain::mnuEditCalibration_Click() { showJournal(m_shared); }

void frmMain::mnuHelpContent_Click() { m_help.mnuHelpContent_Click(); }

void frmMain::mnuHelpIndex_Click() { m_help.mnuHelpIndex_Click(); }

void frmMain::mnuHelpLicense_Click() { m_help.mnuHelpLicense_Click(); }
