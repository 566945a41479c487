#include "Transaction.h"

#include "Database.h"

#include <sqlite3.h>

namespace store {

Transaction::Transaction(Database& db) : m_db(db) { m_db.exec(QStringLiteral("BEGIN")); }

Transaction::~Transaction()
{
    // A destructor must not throw; after a failed statement the engine may already have
    // rolled back on its own, so the result is of no interest.
    if (!m_done)
        sqlite3_exec(m_db.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::commit()
{
    m_db.exec(QStringLiteral("COMMIT"));
    m_done = true;
}

} // namespace store
