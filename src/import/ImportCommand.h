#pragma once

struct Shared;

namespace import {

/// The File > Import command: asks for a logger file (starting in `ImportDir`), sets `ImportDir` to the
/// chosen file's folder and imports the file with ImportFile under the busy pointer. True when a file
/// was chosen, whatever the import's outcome: the caller then runs UpdateRecordSummary and
/// SaveStationInfo. False after a cancel (nothing changed) or a failure (nothing shown).
bool importFromDialog(Shared& shared);

} // namespace import
