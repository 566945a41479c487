#include "DbError.h"

#include <sqlite3.h>

namespace store {

DbError::DbError(int code, int extendedCode, const std::string& message, bool cannotOpen)
    : std::runtime_error(message), m_code(code), m_extendedCode(extendedCode), m_cannotOpen(cannotOpen)
{
}

DbError DbError::fromHandle(sqlite3* db, int rc)
{
    if (!db)
        return DbError(rc, rc, sqlite3_errstr(rc));
    return DbError(rc & 0xff, sqlite3_extended_errcode(db), sqlite3_errmsg(db));
}

bool DbError::isBusy() const noexcept { return m_code == SQLITE_BUSY || m_code == SQLITE_LOCKED; }

bool DbError::isDuplicateKey() const noexcept
{
    return m_extendedCode == SQLITE_CONSTRAINT_PRIMARYKEY || m_extendedCode == SQLITE_CONSTRAINT_UNIQUE;
}

bool DbError::isDuplicateColumn() const noexcept
{
    // The engine has no code of its own for this; its message is the only mark.
    return m_code == SQLITE_ERROR && std::string(what()).starts_with("duplicate column name");
}

} // namespace store
