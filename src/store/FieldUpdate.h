#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>
#include <vector>

namespace store {

class Database;

/// The rowids of `table` in stored order (the order its rows were appended); throws DbError.
std::vector<std::int64_t> storedRowIds(Database& db, const QString& table);

/// Sets one field of the row `rowid` of `table` (see Statement::bindValue for how `value` is
/// stored). Throws DbError when the column is missing or the value is refused, and
/// std::out_of_range when there is no such row.
void updateField(Database& db, const QString& table, const QString& column, std::int64_t rowid,
                 const QVariant& value);

} // namespace store
