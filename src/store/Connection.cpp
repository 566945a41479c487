/*
 * Keeps at most one database in an optional, which open() replaces and close() empties.
 */
#include "Connection.h"

#include <stdexcept>

namespace store {

void Connection::open(const QString& path) { m_db = Database::open(path); }

void Connection::close() { m_db.reset(); }

Database& Connection::db()
{
    if (!m_db)
        throw std::logic_error("no station database is open");
    return *m_db;
}

} // namespace store
