/*
 * Runs the import from file choice to stored records, turning exceptions derived from
 * std::exception into a false result. The chosen folder goes into the shared settings before the
 * import starts, so it stays even when the import then throws.
 */
#include "ImportCommand.h"

#include "BusyPointer.h"
#include "ImportFile.h"
#include "Runtime.h"
#include "Shared.h"

namespace import {

bool importFromDialog(Shared& shared)
{
    try {
        runtime::FileDialogRequest request;
        request.title = QStringLiteral("File Import - ") + shared.StationName;
        request.filter = QStringLiteral("Import File (*.csv;*.cap;*.dat;*.prn;*.txt)|*.csv;*.cap;*.dat;*.prn;*.txt|"
                                        "All Files (*.*)|*.*");
        request.initialFolder = shared.StationInfo.ImportDir;
        request.hideReadOnly = true;
        const runtime::FileDialogResult chosen = runtime::rt().openFile(request);
        // Leaves before `ImportDir` is touched. Afterwards the folder is the path less its title:
        // "/data/log.csv" less 7 characters gives "/data/".
        if (chosen.cancelled || chosen.fileName.isEmpty())
            return false;
        // The folder keeps its trailing separator.
        shared.StationInfo.ImportDir = chosen.fileName.left(chosen.fileName.size() - chosen.fileTitle.size());
        runtime::BusyPointer busy;
        ImportFile(shared, chosen.fileName);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace import
