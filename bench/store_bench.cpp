// Bulk append and one-year range read on a Records table of ten channels.

#include "Database.h"
#include "StationSchema.h"
#include "Statement.h"
#include "Transaction.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

constexpr int channels = 10;
constexpr std::int64_t totalRows = 1'000'000;
constexpr double step = 5.0 / (24 * 60); // five-minute readings
constexpr double firstDay = 36526.0;     // 2000-01-01
constexpr std::int64_t yearRows = 105'120; // 365 days of five-minute readings

// The folder must outlive the returned database. Callers declare dir first, so the database is
// destroyed before the folder is removed.
store::Database newStation(const QTemporaryDir& dir, const QString& name)
{
    store::Database db = store::Database::create(QDir(dir.path()).filePath(name));
    store::createStationSchema(db, channels);
    return db;
}

store::Statement insertStatement(store::Database& db)
{
    return store::Statement(db, store::insertRecordSql(channels));
}

// The index alone sets the date, so a caller must not repeat one within a station. No transaction
// is opened here: the caller decides how many rows share a commit.
void insertRow(store::Statement& insert, std::int64_t i)
{
    insert.bindDateTime(1, firstDay + static_cast<double>(i) * step);
    for (int k = 1; k <= channels; ++k)
        insert.bindSingle(k + 1, static_cast<double>(i % 1000) * 0.01 + k);
    insert.exec();
}

// Starts at row 0 on every call, so it needs a station without records. The commit is part of the
// work and falls inside the timing of appendMillionRows.
void appendRows(store::Database& db, std::int64_t count)
{
    store::Statement insert = insertStatement(db);
    store::Transaction t(db);
    for (std::int64_t i = 0; i < count; ++i)
        insertRow(insert, i);
    t.commit();
}

void appendMillionRows(benchmark::State& state)
{
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        // A fresh file for each run, because appendRows writes the same dates every time.
        store::Database db = newStation(dir, QStringLiteral("append%1.mdb").arg(run++));
        state.ResumeTiming();
        appendRows(db, totalRows);
    }
    state.counters["rows/s"] =
        benchmark::Counter(static_cast<double>(totalRows), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(appendMillionRows)->Unit(benchmark::kMillisecond)->UseRealTime();

// Rows committed one at a time, as when every row is its own transaction: each commit pays its syncs.
void appendRowsCommittedOneByOne(benchmark::State& state)
{
    QTemporaryDir dir;
    store::Database db = newStation(dir, QStringLiteral("onebyone.mdb"));
    store::Statement insert = insertStatement(db);
    // Counts on across iterations, so each insert gets a new date.
    std::int64_t i = 0;
    for (auto _ : state)
        insertRow(insert, i++);
    // A plain rate, because i is already the total over all iterations; the invariant kind would
    // multiply it again.
    state.counters["rows/s"] = benchmark::Counter(static_cast<double>(i), benchmark::Counter::kIsRate);
}
BENCHMARK(appendRowsCommittedOneByOne)->UseRealTime();

void readOneYearOfOneChannel(benchmark::State& state)
{
    QTemporaryDir dir;
    store::Database db = newStation(dir, QStringLiteral("read.mdb"));
    appendRows(db, totalRows);
    const double from = firstDay + 100.0;
    // The upper bound falls half a step past the last wanted row, so rounding can neither drop
    // that row nor let in the next one.
    const double to = from + static_cast<double>(yearRows) * step - step / 2;
    store::Statement q(db, QStringLiteral("SELECT DateTime, chan3 FROM Records WHERE DateTime >= ? AND "
                                          "DateTime <= ? ORDER BY DateTime"));
    std::int64_t rows = 0;
    for (auto _ : state) {
        // The lower bound has to meet the date of row 28,800 exactly, so it is bound by the same
        // call that stored it. The upper one lies between two rows and needs no such match.
        q.bindDateTime(1, from);
        q.bind(2, to);
        double sum = 0;
        rows = 0;
        while (q.step()) {
            sum += q.columnDouble(0) + q.columnDouble(1);
            ++rows;
        }
        // The statement is prepared once for all runs, so it is reset here before the next
        // binding.
        q.reset();
        benchmark::DoNotOptimize(sum);
    }
    if (rows != yearRows)
        state.SkipWithError("unexpected row count");
    state.counters["rows/s"] =
        benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(readOneYearOfOneChannel)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
