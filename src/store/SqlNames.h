#pragma once

#include <QString>
#include <QStringList>

namespace store {

class Database;

/// The name of channel k's column in Records: "chan" and k.
QString channelColumn(int k);

/// `name` as a quoted SQL identifier, safe to put into SQL text.
QString quoteIdentifier(const QString& name);

/// The column names of `table` in their stored order; throws DbError when the table is missing.
QStringList columnNames(Database& db, const QString& table);

} // namespace store
