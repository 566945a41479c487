#include "PageCacheScope.h"

#include "Database.h"
#include "Statement.h"

namespace store {

namespace {

std::int64_t cacheSize(Database& db)
{
    Statement q(db, QStringLiteral("PRAGMA cache_size"));
    q.step();
    return q.columnInt(0);
}

void setCacheSize(Database& db, std::int64_t size)
{
    // A pragma takes no parameters; the value is a number of ours, never a text from outside.
    db.exec(QStringLiteral("PRAGMA cache_size = %1").arg(size));
}

} // namespace

PageCacheScope::PageCacheScope(Database& db, int kib) : m_db(db), m_previous(cacheSize(db))
{
    setCacheSize(db, -static_cast<std::int64_t>(kib));
}

PageCacheScope::~PageCacheScope()
{
    try {
        setCacheSize(m_db, m_previous);
    } catch (...) {
        // The connection keeps the smaller cache, which costs speed, never data.
    }
}

} // namespace store
