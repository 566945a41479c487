#include "RecordSummary.h"

#include "PageCacheScope.h"
#include "Statement.h"

namespace store {

namespace {

constexpr int countCacheKiB = 2048;

double keyEnd(Database& db, const QString& sql)
{
    Statement q(db, sql);
    q.step();
    return q.columnDouble(0);
}

} // namespace

RecordSummary recordSummary(Database& db)
{
    // Counting reads every page of the table once; a cache the size of the connection's would only
    // keep them in memory afterwards.
    const PageCacheScope cache(db, countCacheKiB);
    // Three queries, not one: min and max each on their own read one end of the DateTime key, while
    // together with count(*) they make the engine visit every row.
    Statement q(db, QStringLiteral("SELECT count(*) FROM Records"));
    q.step();
    RecordSummary s;
    s.count = q.columnInt(0);
    if (s.count > 0) {
        s.first = keyEnd(db, QStringLiteral("SELECT min(DateTime) FROM Records"));
        s.last = keyEnd(db, QStringLiteral("SELECT max(DateTime) FROM Records"));
    }
    return s;
}

} // namespace store
