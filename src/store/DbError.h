#pragma once

#include <stdexcept>
#include <string>

struct sqlite3;

namespace store {

/// A failure of the database engine: its result code, extended code and message.
class DbError : public std::runtime_error {
public:
    DbError(int code, int extendedCode, const std::string& message, bool cannotOpen = false);

    /// The error of the last failing call on `db`, with result code `rc`.
    static DbError fromHandle(sqlite3* db, int rc);

    int code() const noexcept { return m_code; }
    int extendedCode() const noexcept { return m_extendedCode; }

    /// True when a station file is missing, unreadable or not a database at all.
    bool isCannotOpen() const noexcept { return m_cannotOpen; }
    /// True when another connection holds the database locked (busy or locked), after the wait.
    bool isBusy() const noexcept;
    /// True when a row was refused because its key already stands in the table.
    bool isDuplicateKey() const noexcept;
    /// True when ALTER TABLE ... ADD COLUMN named a column the table already has.
    bool isDuplicateColumn() const noexcept;

private:
    int m_code;
    int m_extendedCode;
    bool m_cannotOpen;
};

} // namespace store
