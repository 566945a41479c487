#include "ChannelSeries.h"

#include "CorrectionLoaders.h"
#include "DayNumber.h"
#include "Offsets.h"
#include "Rating.h"
#include "Runtime.h"
#include "Shared.h"
#include "SqlNames.h"
#include "Statement.h"

namespace compute {

namespace {

void warn(const char* message)
{
    runtime::rt().msgBox(QString::fromLatin1(message), runtime::Buttons::OK, runtime::Icon::Exclamation);
}

// Only the two columns needed, from Start on along the DateTime key. The caller stops after Finish:
// testing the end here is cheaper than the engine's per-row key comparison.
store::Statement recordsFrom(store::Database& db, double Start, int Chan)
{
    store::Statement q(db, QStringLiteral("SELECT DateTime, %1 FROM Records WHERE DateTime >= ? ORDER BY DateTime")
                               .arg(store::quoteIdentifier(store::channelColumn(Chan))));
    q.bind(1, text::roundToSecond(Start));
    return q;
}

} // namespace

void LoadChannelData(Shared& shared, double Start, double Finish, int Chan)
{
    shared.InstSeries.clear();
    const bool useRating = shared.ChannelSettings.UseRating.at(Chan) == 1;
    const bool useOffsets = shared.ChannelSettings.UseOffsets.at(Chan) == 1;
    store::Database& db = shared.StationConn.db();

    // Ratings first, so a channel that lacks both is told only of the rating.
    Corrections corrections;
    if (useRating) {
        corrections.RatingRows = LoadRatingRows(db, Chan);
        corrections.RatingTables = LoadRatingTables(db, Chan);
        if (corrections.RatingRows.empty()) {
            warn(NoRatingMessage);
            return;
        }
    }
    if (useOffsets) {
        corrections.OffsetRows = LoadOffsetRows(db, Chan);
        if (corrections.OffsetRows.empty()) {
            warn(NoOffsetMessage);
            return;
        }
    }

    // Filled aside, so that a failing read leaves no partial series behind.
    InstSeriesData series;
    const double last = text::roundToSecond(Finish);
    store::Statement q = recordsFrom(db, Start, Chan);
    bool anyRow = false;
    while (q.step()) {
        const double d = q.columnDouble(0);
        if (d > last)
            break;
        anyRow = true;
        if (q.isNull(1))
            continue;
        std::optional<double> v = q.columnDouble(1);
        if (useOffsets)
            v = ApplyOffset(corrections.OffsetRows, corrections.OffsetCursor, d, v);
        if (useRating)
            v = ApplyRating(corrections, d, v);
        series.InstDate.push_back(d);
        series.InstValue.push_back(v);
    }
    if (!anyRow) {
        warn(NoDataMessage);
        return;
    }
    shared.InstSeries = std::move(series);
}

} // namespace compute
