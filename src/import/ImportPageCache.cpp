#include "ImportPageCache.h"

#include "Database.h"
#include "Statement.h"

namespace import {

namespace {

void setCacheSize(store::Database& db, std::int64_t size)
{
    // A pragma takes no parameters; the value is a number of ours, never a text from outside.
    db.exec(QStringLiteral("PRAGMA cache_size = %1").arg(size));
}

std::int64_t cacheSize(store::Database& db)
{
    store::Statement q(db, QStringLiteral("PRAGMA cache_size"));
    q.step();
    return q.columnInt(0);
}

} // namespace

ImportPageCache::ImportPageCache(store::Database& db) : m_db(db), m_previous(cacheSize(db))
{
    setCacheSize(db, -sizeKiB);
}

ImportPageCache::~ImportPageCache()
{
    try {
        setCacheSize(m_db, m_previous);
    } catch (...) {
        // The connection keeps the smaller cache, which costs speed, never data.
    }
}

} // namespace import
