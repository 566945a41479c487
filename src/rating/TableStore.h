#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace store {
class Database;
}

namespace rating {

struct TablePoint {
    double depth = 0;
    double flow = 0;
};

/// A rating table: its date, notes and points.
struct RatingTableEntry {
    double DateTime = 0;
    QString notes;
    std::vector<TablePoint> points;
};

/// The points of the channel's table at that date in ascending depth; throws DbError.
std::vector<TablePoint> loadTablePoints(store::Database& db, int chan, double date);

/// The date and notes of the channel's table header at that date (no points), nothing when there is no
/// header; throws DbError.
std::optional<RatingTableEntry> loadTableHeader(store::Database& db, int chan, double date);

/// Replaces the channel's table at `oldDate`, and any table at the new date, header and points, by `table`,
/// its points in the given order. An equation at either date stays. All or nothing; throws DbError.
void saveTable(store::Database& db, int chan, double oldDate, const RatingTableEntry& table);

} // namespace rating
