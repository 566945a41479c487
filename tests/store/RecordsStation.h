#pragma once

// A station file with a few channels and records, for the record editor and deletion tests.

#include "Database.h"
#include "ResultSet.h"
#include "StationSchema.h"
#include "Statement.h"
#include "TestEnvironment.h"
#include "Transaction.h"

#include <QString>

#include <optional>
#include <vector>

namespace recordsstation {

inline constexpr int channels = 5;
/// 2000-01-01 00:00:30; the seconds make sure whole times, not minutes, are compared.
inline constexpr double firstTime = 36526.0 + 30.0 / 86400.0;
inline constexpr double hour = 1.0 / 24.0;

inline double timeOf(int row) { return store::roundToSecond(firstTime + row * hour); }

/// Value of channel k in row i as written: i * 10 + k.
inline double valueOf(int row, int k) { return row * 10.0 + k; }

/// Writes a new station of `channels` channels and `rows` hourly records; returns its path.
inline QString makeStation(const QString& name, int rows)
{
    const QString path = testsupport::tempPath(name);
    store::Database db = store::Database::create(path);
    store::createStationSchema(db, channels);
    store::Statement insert(db, store::insertRecordSql(channels));
    store::Transaction t(db);
    for (int i = 0; i < rows; ++i) {
        insert.bindDateTime(1, timeOf(i));
        for (int k = 1; k <= channels; ++k)
            insert.bindSingle(k + 1, valueOf(i, k));
        insert.exec();
    }
    t.commit();
    return path;
}

struct Row {
    double time;
    std::vector<std::optional<double>> values; ///< channels 1..N at 0..N-1
};

/// Every Records row in time order.
inline std::vector<Row> readRows(store::Database& db)
{
    std::vector<Row> rows;
    store::ResultSet r(db, QStringLiteral("SELECT * FROM Records ORDER BY DateTime"));
    for (r.moveFirst(); !r.isEof(); r.moveNext()) {
        Row row{r.value(0).toDouble(), {}};
        for (int k = 1; k < r.fieldCount(); ++k)
            row.values.push_back(r.isNull(k) ? std::nullopt : std::optional<double>(r.value(k).toDouble()));
        rows.push_back(row);
    }
    return rows;
}

inline std::vector<double> readTimes(store::Database& db)
{
    std::vector<double> times;
    for (const Row& row : readRows(db))
        times.push_back(row.time);
    return times;
}

} // namespace recordsstation
