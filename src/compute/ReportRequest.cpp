/*
 * Runs the settings dialog for one report kind, which must be in Shared before Form_Load picks the
 * frames and limits by it.
 */
#include "ReportRequest.h"

#include "Runtime.h"
#include "Shared.h"
#include "frmOutputSettings.h"

namespace compute {

bool requestReport(Shared& shared, int reportKind, const std::function<void()>& saveStationInfo,
                   QWidget* parent)
{
    shared.ReportKind = reportKind;
    frmOutputSettings dialog(shared, saveStationInfo, parent);
    dialog.Form_Load();
    runtime::rt().showModal(dialog);
    return !shared.DialogCancelled;
}

} // namespace compute
