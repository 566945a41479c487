/*
 * Wraps one SQLite prepared statement from compiling to finalizing. Values are bound first, then
 * step() moves from row to row and sets m_hasRow, which the column getters check before they read.
 * The typed bind functions convert their value and end in a few basic overloads, so the rounding
 * and Null rules are each kept in one place. SQLite's result codes go through check(), except the
 * row and done codes, which step() handles itself.
 */
#include "Statement.h"

#include "Check.h"
#include "Database.h"
#include "DayNumber.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

namespace store {

// One rounding for every date-time the program writes or compares, so equal times stay equal.
double roundToSecond(double day) { return text::roundToSecond(day); }

double roundToSingle(double value)
{
    // Converting a double beyond the float range is undefined; say what it becomes.
    if (std::abs(value) > std::numeric_limits<float>::max() && std::isfinite(value))
        return std::copysign(std::numeric_limits<double>::infinity(), value);
    // The trip through float drops the digits a single cannot hold: 0.1 comes back as about
    // 0.10000000149. NaN and infinities also reach this line and stay what they are.
    return static_cast<double>(static_cast<float>(value));
}

Statement::Statement(Database& db, const QString& sql) : m_db(db.handle())
{
    const QByteArray text = sql.toUtf8();
    // SQLite compiles only the first statement of the text, and no tail pointer is taken, so
    // anything after it is not run. On an error SQLite leaves the handle null, so a throw here
    // leaks nothing.
    check(sqlite3_prepare_v2(m_db, text.constData(), static_cast<int>(text.size()), &m_stmt, nullptr));
    if (!m_stmt) // only blanks or comments: nothing would ever run
        throw DbError(SQLITE_MISUSE, SQLITE_MISUSE, "empty SQL statement");
}

// Taking the handle out of the source leaves it null there. Finalizing a null handle does nothing,
// so the statement is released once.
Statement::Statement(Statement&& other) noexcept
    : m_db(other.m_db), m_stmt(std::exchange(other.m_stmt, nullptr)), m_hasRow(std::exchange(other.m_hasRow, false))
{
}

Statement& Statement::operator=(Statement&& other) noexcept
{
    if (this != &other) {
        // The old handle is released before it is overwritten; the self-assignment test above
        // keeps this from destroying the very statement being moved.
        sqlite3_finalize(m_stmt);
        m_db = other.m_db;
        m_stmt = std::exchange(other.m_stmt, nullptr);
        m_hasRow = std::exchange(other.m_hasRow, false);
    }
    return *this;
}

Statement::~Statement() { sqlite3_finalize(m_stmt); }

void Statement::check(int rc) const { detail::check(m_db, rc); }

void Statement::bind(int i, double value) { check(sqlite3_bind_double(m_stmt, i, value)); }

void Statement::bind(int i, std::int64_t value) { check(sqlite3_bind_int64(m_stmt, i, value)); }

void Statement::bind(int i, const QString& value)
{
    const QByteArray text = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, which is needed because the
    // local buffer dies on return.
    check(sqlite3_bind_text(m_stmt, i, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
}

void Statement::bind(int i, const std::optional<double>& value)
{
    if (value)
        bind(i, *value);
    else
        bindNull(i);
}

std::optional<double> Statement::columnOptionalDouble(int i) const
{
    if (isNull(i))
        return std::nullopt;
    return columnDouble(i);
}

void Statement::bindNull(int i) { check(sqlite3_bind_null(m_stmt, i)); }

void Statement::bindText(int i, const QString& value)
{
    // A plain bind() would store a zero-length text, which SQL does not treat as Null.
    if (value.isEmpty())
        bindNull(i);
    else
        bind(i, value);
}

void Statement::bindDateTime(int i, double day) { bind(i, roundToSecond(day)); }

void Statement::bindSingle(int i, double value) { bind(i, roundToSingle(value)); }

void Statement::bindValue(int i, const QVariant& value)
{
    if (value.isNull()) {
        bindNull(i);
        return;
    }
    switch (value.typeId()) {
    // These types share the 64-bit integer binding, so true is stored as 1.
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::LongLong:
        bind(i, static_cast<std::int64_t>(value.toLongLong()));
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        bind(i, value.toDouble());
        break;
    default:
        bindText(i, value.toString());
    }
}

// After false the statement is finished but not reset. Call reset() before binding new values, as
// SQLite refuses to bind to a statement that has been stepped and not reset.
bool Statement::step()
{
    const int rc = sqlite3_step(m_stmt);
    m_hasRow = rc == SQLITE_ROW;
    if (m_hasRow)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    try {
        check(rc);
    } catch (...) {
        // Ready to run again, so no caller has to; the message was read first.
        reset();
        throw;
    }
    // Reached only if check() returns without throwing; the caller then sees no row.
    return false;
}

void Statement::exec()
{
    // Rows that the statement does return are stepped over and dropped.
    while (step()) {
    }
    reset();
}

void Statement::reset()
{
    m_hasRow = false;
    // The error of a failed step was thrown by step() already; reset repeats it, so ignore it here.
    sqlite3_reset(m_stmt);
}

void Statement::clearBindings() { check(sqlite3_clear_bindings(m_stmt)); }

int Statement::columnCount() const { return sqlite3_column_count(m_stmt); }

QString Statement::columnName(int i) const
{
    if (i < 0 || i >= columnCount())
        throw std::out_of_range("column " + std::to_string(i) + " out of range");
    return QString::fromUtf8(sqlite3_column_name(m_stmt, i));
}

int Statement::columnIndex(const QString& name) const
{
    const int n = columnCount();
    // The first match wins, so when two result columns share a name the later one can only be read
    // by position.
    for (int i = 0; i < n; ++i)
        if (columnName(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// SQLite leaves reading a column undefined when there is no current row or the index is out of
// range, so the getters pass through here first.
void Statement::requireColumn(int i) const
{
    if (!m_hasRow)
        throw std::out_of_range("no current row");
    if (i < 0 || i >= columnCount())
        throw std::out_of_range("column " + std::to_string(i) + " out of range");
}

bool Statement::isNull(int i) const
{
    requireColumn(i);
    return sqlite3_column_type(m_stmt, i) == SQLITE_NULL;
}

double Statement::columnDouble(int i) const
{
    requireColumn(i);
    return sqlite3_column_double(m_stmt, i);
}

std::int64_t Statement::columnInt(int i) const
{
    requireColumn(i);
    return sqlite3_column_int64(m_stmt, i);
}

QString Statement::columnText(int i) const
{
    requireColumn(i);
    // The text must be fetched before its length: this call may convert the value to UTF-8, and
    // sqlite3_column_bytes() then counts the converted bytes.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, i));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, i)) : QString();
}

QVariant Statement::columnValue(int i) const
{
    requireColumn(i);
    switch (sqlite3_column_type(m_stmt, i)) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qint64>(sqlite3_column_int64(m_stmt, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, i));
    case SQLITE_TEXT:
        return QVariant(columnText(i));
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(m_stmt, i));
        return QVariant(QByteArray(data, sqlite3_column_bytes(m_stmt, i)));
    }
    default:
        return QVariant();
    }
}

} // namespace store
