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

store::Statement recordsQuery(store::Database& db, double Start, double Finish, int Chan)
{
    // Only the two columns needed; the DateTime key serves the range.
    store::Statement q(db, QStringLiteral("SELECT DateTime, %1 FROM Records WHERE DateTime >= ? AND DateTime <= ? "
                                          "ORDER BY DateTime")
                               .arg(store::quoteIdentifier(store::channelColumn(Chan))));
    q.bind(1, text::roundToSecond(Start));
    q.bind(2, text::roundToSecond(Finish));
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
    store::Statement q = recordsQuery(db, Start, Finish, Chan);
    bool anyRow = false;
    while (q.step()) {
        anyRow = true;
        if (q.isNull(1))
            continue;
        const double d = q.columnDouble(0);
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
