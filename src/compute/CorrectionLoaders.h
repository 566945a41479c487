#pragma once

#include "CorrectionRows.h"

#include <vector>

namespace store {
class Database;
}

namespace compute {

/// The channel's rating headers in ascending date, framed by sentinel rows; empty when it has none.
/// Throws DbError.
std::vector<RatingRow> LoadRatingRows(store::Database& db, int Chan);

/// The channel's rating tables (its points grouped by date) in ascending date, framed by sentinel
/// tables; the placeholder tables when it has no point. Throws DbError.
std::vector<RatingTable> LoadRatingTables(store::Database& db, int Chan);

/// The channel's journal entries marked for offsets in ascending date, framed by sentinel rows; empty
/// when it has none. Throws DbError.
std::vector<OffsetRow> LoadOffsetRows(store::Database& db, int Chan);

} // namespace compute
