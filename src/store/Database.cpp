#include "Database.h"

#include "Check.h"

#include <QFileInfo>
#include <sqlite3.h>

#include <utility>

namespace store {

namespace {

constexpr int busyTimeoutMs = 3000;

sqlite3* openHandle(const QString& path, int flags, bool cannotOpen)
{
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        DbError error = DbError::fromHandle(db, rc);
        sqlite3_close_v2(db);
        throw DbError(error.code(), error.extendedCode(), path.toStdString() + ": " + error.what(), cannotOpen);
    }
    sqlite3_extended_result_codes(db, 1);
    // Another instance or program may hold the station for a moment; wait for it rather than fail.
    sqlite3_busy_timeout(db, busyTimeoutMs);
    // A quoted name that matches no column must be an error, not quietly become a text literal.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    return db;
}

DbError cannotOpenError(const QString& path, const std::string& why)
{
    return DbError(SQLITE_CANTOPEN, SQLITE_CANTOPEN, path.toStdString() + ": " + why, true);
}

} // namespace

Database::Database(sqlite3* db, QString path) : m_db(db), m_path(std::move(path)) {}

Database Database::open(const QString& path)
{
    const QFileInfo info(path);
    // The engine would take a missing or empty file for a new, empty database.
    if (!info.isFile() || info.size() == 0)
        throw cannotOpenError(path, info.exists() ? "not a database file" : "no such file");
    Database db(openHandle(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, true), path);
    try {
        // The header is only read on first use: touch it now, so a file that merely carries
        // the ending fails here and not in the middle of some later statement.
        db.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        db.applyPragmas();
    } catch (const DbError& e) {
        // A locked file is a database all the same: only the others cannot be opened at all.
        throw DbError(e.code(), e.extendedCode(), path.toStdString() + ": " + e.what(), !e.isBusy());
    }
    return db;
}

Database Database::create(const QString& path)
{
    if (QFileInfo::exists(path))
        throw DbError(SQLITE_CANTOPEN, SQLITE_CANTOPEN, path.toStdString() + ": file already exists");
    Database db(openHandle(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, false), path);
    // Records rows of many channels fill small pages quickly; larger pages make bulk imports cheaper.
    db.exec(QStringLiteral("PRAGMA page_size = 8192"));
    db.applyPragmas();
    return db;
}

void Database::applyPragmas()
{
    // Rollback journal with full syncs: a station file has to survive a crash or a power cut
    // intact, and bulk writes run inside one transaction, so the syncs are few. The larger page
    // cache keeps a long import from spilling to the file before its commit.
    exec(QStringLiteral("PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL; PRAGMA cache_size = -32768"));
}

Database::Database(Database&& other) noexcept
    : m_db(std::exchange(other.m_db, nullptr)), m_path(std::move(other.m_path))
{
}

Database& Database::operator=(Database&& other) noexcept
{
    if (this != &other) {
        sqlite3_close_v2(m_db);
        m_db = std::exchange(other.m_db, nullptr);
        m_path = std::move(other.m_path);
    }
    return *this;
}

Database::~Database()
{
    // close_v2 defers the close until the last statement is finalised instead of failing.
    sqlite3_close_v2(m_db);
}

void Database::check(int rc) const { detail::check(m_db, rc); }

void Database::exec(const QString& sql)
{
    check(sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr));
}

std::int64_t Database::lastInsertRowId() const { return sqlite3_last_insert_rowid(m_db); }

int Database::changes() const { return sqlite3_changes(m_db); }

} // namespace store
