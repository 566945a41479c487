#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <initializer_list>
#include <vector>

namespace store {

class Database;

/// The whole result of a query, held in memory: its row count is known, and it can be walked
/// forward, rewound and moved to its end. Fields by position from 0 or by name (case-insensitive);
/// a null QVariant stands for Null.
class ResultSet {
public:
    /// Runs `sql` with `params` bound in order (see Statement::bindValue); throws DbError.
    ResultSet(Database& db, const QString& sql, std::initializer_list<QVariant> params = {});

    int rowCount() const { return static_cast<int>(m_rows.size()); }
    int fieldCount() const { return static_cast<int>(m_names.size()); }
    QString fieldName(int field) const;
    /// Position of the field called `name` (case-insensitive), or -1.
    int fieldIndex(const QString& name) const;

    void moveFirst() { m_row = 0; }
    void moveNext();
    void moveLast() { m_row = m_rows.empty() ? 0 : rowCount() - 1; }
    /// True when no row is current: past the last row, or no rows at all.
    bool isEof() const { return m_row >= rowCount(); }
    /// Index of the current row from 0.
    int position() const { return m_row; }

    // Field getters need a current row and a known field, else they throw std::out_of_range.
    QVariant value(int field) const;
    QVariant value(const QString& name) const;
    bool isNull(int field) const { return value(field).isNull(); }
    bool isNull(const QString& name) const { return value(name).isNull(); }
    /// The field as text; Null reads as an empty text.
    QString text(int field) const { return value(field).toString(); }
    QString text(const QString& name) const { return value(name).toString(); }

private:
    int requireField(const QString& name) const;

    QStringList m_names;
    std::vector<std::vector<QVariant>> m_rows;
    int m_row = 0;
};

} // namespace store
