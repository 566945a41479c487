#pragma once

// Internal to the store: the one place where engine result codes become exceptions.

#include "DbError.h"

namespace store::detail {

inline constexpr int resultOk = 0; // SQLITE_OK, without pulling <sqlite3.h> into headers

/// Throws the engine's error for `rc` unless it is OK.
inline void check(sqlite3* db, int rc)
{
    if (rc != resultOk)
        throw DbError::fromHandle(db, rc);
}

} // namespace store::detail
