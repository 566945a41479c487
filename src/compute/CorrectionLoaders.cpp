/*
 * Reads one channel's rating headers, rating points and offset entries from the station database
 * into lists that the correction code can walk forward in time. The queries deliver the rows by
 * date, and the loaders add the framing rows at both ends, so a cursor can look at a row and its
 * successor.
 */
#include "CorrectionLoaders.h"

#include "Rating.h"
#include "Segments.h"
#include "Statement.h"

#include <optional>

namespace compute {

namespace {

// Rows of one date keep the order they were entered in.
const char* const ratingRowsSql =
    "SELECT DateTime, A, r, c, RatingTable FROM ConversionEq WHERE chan = ? ORDER BY DateTime, rowid";
// Date before depth matters: LoadRatingTables groups neighbouring rows, and the points of a table
// must rise in depth.
const char* const ratingPointsSql =
    "SELECT DateTime, depth, flow FROM ConversionT WHERE chan = ? ORDER BY DateTime, depth, rowid";
const char* const offsetRowsSql = "SELECT DateTime, read1, actual1 FROM Calibration WHERE chan = ? AND read2 = 1 "
                                  "ORDER BY DateTime, rowid";

} // namespace

std::vector<RatingRow> LoadRatingRows(store::Database& db, int Chan)
{
    store::Statement q(db, QString::fromLatin1(ratingRowsSql));
    q.bind(1, Chan);
    std::vector<RatingRow> rows;
    // The optional columns keep a Null apart from a stored 0.
    while (q.step())
        rows.push_back({q.columnDouble(0), q.columnOptionalDouble(1), q.columnOptionalDouble(2), q.columnOptionalDouble(3),
                        q.columnOptionalDouble(4)});
    return framedBySentinels(std::move(rows));
}

std::vector<RatingTable> LoadRatingTables(store::Database& db, int Chan)
{
    store::Statement q(db, QString::fromLatin1(ratingPointsSql));
    q.bind(1, Chan);
    std::vector<RatingTable> tables;
    while (q.step()) {
        const double date = q.columnDouble(0);
        // Points belong together when their dates are exactly equal; the slightest difference
        // starts another table. Dates 10, 10, 12 give two tables, with two points and one.
        if (tables.empty() || tables.back().DateTime != date)
            tables.push_back({date, {}});
        tables.back().points.push_back({q.columnDouble(1), q.columnDouble(2)});
    }
    // A channel may have rating headers but no points, so a table list is supplied in this case
    // too.
    if (tables.empty())
        return placeholderTables();
    return framedBySentinels(std::move(tables));
}

std::vector<OffsetRow> LoadOffsetRows(store::Database& db, int Chan)
{
    store::Statement q(db, QString::fromLatin1(offsetRowsSql));
    q.bind(1, Chan);
    std::vector<OffsetRow> rows;
    while (q.step())
        rows.push_back({q.columnDouble(0), q.columnOptionalDouble(1), q.columnOptionalDouble(2)});
    return framedBySentinels(std::move(rows));
}

} // namespace compute
