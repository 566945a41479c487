#pragma once

struct Shared;

namespace compute {

/// Fills `shared.JournalPoints` with every journal entry of channel Chan in ascending time: the
/// measured discharge when the channel's rating switch is not 0, else the hand reading; entries
/// without that value are left out. Start and Finish are not used: the chart picks what it shows.
/// Throws DbError.
void LoadJournalPoints(Shared& shared, double Start, double Finish, int Chan);

} // namespace compute
