#pragma once

namespace store {

class Database;

/// How many rows Records holds and the times of its first and last row (0 when it is empty).
struct RecordSummary {
    long long count = 0;
    double first = 0;
    double last = 0;
};

/// The summary of the open station's Records; throws DbError.
RecordSummary recordSummary(Database& db);

} // namespace store
