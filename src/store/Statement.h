#pragma once

#include <QString>
#include <QVariant>

#include <concepts>
#include <cstdint>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace store {

class Database;

/// One prepared SQL statement; owns its handle. Parameters are 1-based, columns 0-based.
class Statement {
public:
    /// Prepares `sql` on `db`; throws DbError when it does not compile.
    Statement(Database& db, const QString& sql);

    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    void bind(int i, double value);
    void bind(int i, std::int64_t value);
    /// Any other integer type (int, qint64, ...) binds as a 64-bit integer.
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, std::int64_t>)
    void bind(int i, T value)
    {
        bind(i, static_cast<std::int64_t>(value));
    }
    void bind(int i, const QString& value);
    /// Binds a number that may be missing: nothing is stored as Null.
    void bind(int i, const std::optional<double>& value);
    void bindNull(int i);

    /// Binds a text column's value: an empty text is stored as Null.
    void bindText(int i, const QString& value);
    /// Binds a date-time (a day number) rounded to the whole second, so equal times compare equal.
    void bindDateTime(int i, double day);
    /// Binds a channel value rounded to single precision.
    void bindSingle(int i, double value);
    /// Binds a variant by its type: null as Null, integers, doubles, anything else as text
    /// (an empty text as Null).
    void bindValue(int i, const QVariant& value);

    /// Steps once: true while a row is ready, false when done; throws DbError on failure, the
    /// statement reset.
    bool step();
    /// Runs a statement without result rows to its end, then resets it for the next run.
    void exec();
    /// Makes the statement ready to run again; the bound values stay.
    void reset();
    /// Sets every parameter back to Null.
    void clearBindings();

    int columnCount() const;
    QString columnName(int i) const;
    /// Position of the result column called `name` (case-insensitive), or -1.
    int columnIndex(const QString& name) const;

    // The getters need a current row and a column in range, else they throw std::out_of_range.
    bool isNull(int i) const;
    double columnDouble(int i) const;
    /// The column's number, nothing for Null.
    std::optional<double> columnOptionalDouble(int i) const;
    std::int64_t columnInt(int i) const;
    /// The column's text; Null reads as an empty text.
    QString columnText(int i) const;
    /// The column's value: null QVariant for Null, else qint64, double, QString or QByteArray.
    QVariant columnValue(int i) const;

private:
    void check(int rc) const;
    void requireColumn(int i) const;

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
    bool m_hasRow = false;
};

/// A day number rounded to the whole second.
double roundToSecond(double day);
/// A value rounded to single precision (beyond its range: an infinity of the same sign).
double roundToSingle(double value);

} // namespace store
