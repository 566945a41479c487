#include "RecordSummary.h"

#include "Statement.h"

namespace store {

RecordSummary recordSummary(Database& db)
{
    // The aggregates read the DateTime key's index ends, not every row.
    Statement q(db, QStringLiteral("SELECT count(*), min(DateTime), max(DateTime) FROM Records"));
    q.step();
    RecordSummary s;
    s.count = q.columnInt(0);
    if (s.count > 0) {
        s.first = q.columnDouble(1);
        s.last = q.columnDouble(2);
    }
    return s;
}

} // namespace store
