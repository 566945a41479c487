/*
 * Collects the hand measurements of a channel's journal as points to set beside its series,
 * choosing the column by the channel's rating switch.
 */
#include "JournalPoints.h"

#include "Shared.h"
#include "Statement.h"

namespace compute {

void LoadJournalPoints(Shared& shared, double /*Start*/, double /*Finish*/, int Chan)
{
    JournalPointsData& points = shared.JournalPoints;
    // Cleared before the query, so a channel without entries does not keep the points of the one
    // before.
    points.clear();
    const bool rated = shared.ChannelSettings.UseRating.at(Chan) != 0;
    store::Statement q(shared.StationConn.db(),
                       rated ? QStringLiteral("SELECT DateTime, discharge1 FROM Calibration WHERE chan = ? "
                                              "ORDER BY DateTime, rowid")
                             : QStringLiteral("SELECT DateTime, actual1 FROM Calibration WHERE chan = ? "
                                              "ORDER BY DateTime, rowid"));
    q.bind(1, Chan);
    while (q.step()) {
        // Skipping the whole row keeps dates and values the same length and paired by index.
        if (q.isNull(1))
            continue;
        points.JournalDates.push_back(q.columnDouble(0));
        points.JournalValues.push_back(q.columnDouble(1));
    }
}

} // namespace compute
