/*
 * Runs the query to its end inside the constructor and copies the column names and rows into
 * memory; the statement is gone when the constructor returns, so later reads do not touch the
 * database. The getters then work on the row that m_row points at. A lookup by name is turned into
 * a position first and goes on through the positional getter.
 */
#include "ResultSet.h"

#include "Statement.h"

#include <stdexcept>

namespace store {

ResultSet::ResultSet(Database& db, const QString& sql, std::initializer_list<QVariant> params)
{
    Statement q(db, sql);
    int i = 1;
    for (const QVariant& p : params)
        q.bindValue(i++, p);
    const int n = q.columnCount();
    for (int c = 0; c < n; ++c)
        m_names.append(q.columnName(c));
    while (q.step()) {
        std::vector<QVariant> row;
        row.reserve(n);
        for (int c = 0; c < n; ++c)
            row.push_back(q.columnValue(c));
        m_rows.push_back(std::move(row));
    }
}

QString ResultSet::fieldName(int field) const
{
    if (field < 0 || field >= fieldCount())
        throw std::out_of_range("field " + std::to_string(field) + " out of range");
    return m_names.at(field);
}

int ResultSet::fieldIndex(const QString& name) const
{
    for (int c = 0; c < fieldCount(); ++c)
        if (m_names.at(c).compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

int ResultSet::requireField(const QString& name) const
{
    const int c = fieldIndex(name);
    if (c < 0)
        throw std::out_of_range("no field " + name.toStdString());
    return c;
}

void ResultSet::moveNext()
{
    // The position stops at the row count: with 3 rows it goes 0, 1, 2, 3 and then stays at 3.
    if (!isEof())
        ++m_row;
}

QVariant ResultSet::value(int field) const
{
    if (isEof())
        throw std::out_of_range("no current row");
    if (field < 0 || field >= fieldCount())
        throw std::out_of_range("field " + std::to_string(field) + " out of range");
    return m_rows[m_row][field];
}

QVariant ResultSet::value(const QString& name) const { return value(requireField(name)); }

} // namespace store
