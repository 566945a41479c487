#pragma once

#include <QString>

#include <cstdint>

struct sqlite3;

namespace store {

/// One open SQLite database file; owns its handle.
class Database {
public:
    /// Opens an existing database file for reading and writing; never creates one.
    /// Throws a cannot-open DbError when the file is missing, unreadable or not a database.
    static Database open(const QString& path);

    /// Creates a new, empty database file; throws DbError when the file already exists or can't be made.
    static Database create(const QString& path);

    Database(Database&& other) noexcept;
    Database& operator=(Database&& other) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    /// Runs SQL text without result rows (one or more statements, no parameters); throws DbError.
    void exec(const QString& sql);

    /// Rowid of the last row inserted through this connection.
    std::int64_t lastInsertRowId() const;
    /// Rows changed by the last INSERT, UPDATE or DELETE.
    int changes() const;

    const QString& path() const { return m_path; }
    sqlite3* handle() const { return m_db; }

private:
    Database(sqlite3* db, QString path);
    void check(int rc) const;
    void applyPragmas();

    sqlite3* m_db = nullptr;
    QString m_path;
};

} // namespace store
