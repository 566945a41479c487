#pragma once

#include "Database.h"

#include <QString>

#include <optional>

namespace store {

/// The program's one connection to the open station database (open or closed).
class Connection {
public:
    /// Opens the station file at `path`, closing the one open before only when that succeeds.
    /// Throws a cannot-open DbError when the file is missing, unreadable or not a database.
    void open(const QString& path);
    /// Closes the station; harmless when none is open.
    void close();
    bool isOpen() const { return m_db.has_value(); }
    /// Path of the open station, empty when closed.
    QString path() const { return m_db ? m_db->path() : QString(); }
    /// The open database; throws std::logic_error when the connection is closed.
    Database& db();

private:
    std::optional<Database> m_db;
};

} // namespace store
