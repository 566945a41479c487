// Channel series and daily summary over one and ten years of five-minute readings, with journal
// offsets and ratings on.

#include "ChannelSeries.h"
#include "DailySummary.h"
#include "Shared.h"
#include "StationSchema.h"
#include "Statement.h"
#include "Transaction.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

namespace {

constexpr int channels = 10;
constexpr int years = 10;
constexpr std::int64_t recordsPerDay = 288; // five-minute readings
constexpr std::int64_t totalRecords = 3650 * recordsPerDay; // 1,051,200
constexpr double firstDay = 40179.0;        // 2010-01-01
constexpr int journalEntries = 200;
constexpr int ratings = 20;
constexpr int tablePoints = 50;

// Depends on the record index and channel only, so every build of the station holds the same
// values. They lie between 0.5 and 2.66: the sine swings 1 either side of 1.5, and i % 17 adds at
// most 0.16. The channel number shifts the phase.
double gaugeHeight(std::int64_t i, int k)
{
    return 1.5 + std::sin(static_cast<double>(i) * 0.0021 + k) + 0.01 * static_cast<double>(i % 17);
}

void fillRecords(store::Database& db)
{
    store::Statement insert(db, store::insertRecordSql(channels));
    for (std::int64_t i = 0; i < totalRecords; ++i) {
        // Parameter 1 is the date, so channel k goes to parameter k + 1. Record 288 falls exactly
        // one day after record 0.
        insert.bindDateTime(1, firstDay + static_cast<double>(i) / recordsPerDay);
        for (int k = 1; k <= channels; ++k)
            insert.bindSingle(k + 1, gaugeHeight(i, k));
        insert.exec();
    }
}

void fillJournal(store::Database& db)
{
    store::Statement insert(db, QStringLiteral("INSERT INTO Calibration (DateTime, chan, read1, actual1, read2, "
                                               "discharge1) VALUES (?, 1, ?, ?, 1, ?)"));
    for (int j = 0; j < journalEntries; ++j) {
        // Entries are 18.25 days apart: the first on day 3, the last on day 3 + 199 * 18.25 =
        // 3634.75, still inside the data.
        insert.bindDateTime(1, firstDay + 3 + j * (3650.0 / journalEntries));
        insert.bind(2, 1.0 + 0.001 * j);
        insert.bind(3, 1.0 + 0.002 * (j % 7));
        insert.bind(4, 10.0 + j);
        insert.exec();
    }
}

// Ratings alternate: a table of 50 points, then an equation.
void fillRatings(store::Database& db)
{
    store::Statement header(db, QStringLiteral("INSERT INTO ConversionEq (DateTime, chan, A, r, c, RatingTable) "
                                               "VALUES (?, 1, 0.1, 1.6, ?, ?)"));
    store::Statement point(db, QStringLiteral("INSERT INTO ConversionT (chan, DateTime, depth, flow) "
                                              "VALUES (1, ?, ?, ?)"));
    for (int r = 0; r < ratings; ++r) {
        // One rating every 182.5 days, from day 10 to day 3477.5.
        const double date = firstDay + 10 + r * (3650.0 / ratings);
        const bool table = r % 2 == 0;
        header.bindDateTime(1, date);
        header.bind(2, 4.0 + r * 0.1);
        header.bind(3, table ? 1.0 : 0.0);
        header.exec();
        for (int p = 0; table && p < tablePoints; ++p) {
            // Depths run from 0.06 to 3.00, which covers the whole range of gaugeHeight.
            const double depth = 0.06 * (p + 1);
            // The points carry the same channel and date as their header row; nothing else in
            // these inserts ties the two together.
            point.bindDateTime(1, date);
            point.bind(2, depth);
            point.bind(3, 5.0 * std::pow(depth, 1.5) + r);
            point.exec();
        }
    }
}

// The member order matters: members are destroyed in reverse, so shared lets go of the station
// file before dir removes the folder.
struct BenchStation {
    QTemporaryDir dir;
    Shared shared;

    BenchStation()
    {
        const QString path = QDir(dir.path()).filePath(QStringLiteral("bench.mdb"));
        {
            // The inner block ends the writing handle before shared opens the same path.
            store::Database db = store::Database::create(path);
            store::createStationSchema(db, channels);
            // One transaction spans all three fills, as the fill functions open none; otherwise
            // each of the million inserts would commit by itself.
            store::Transaction t(db);
            fillRecords(db);
            fillJournal(db);
            fillRatings(db);
            t.commit();
        }
        shared.StationConn.open(path);
        shared.StationInfo.NumChannels = channels;
        shared.StationInfo.TimeIncrement = 1.0 / 24;
        // Only channel 1 has journal entries and ratings, and overYears computes that same
        // channel, so both corrections have data to work on.
        shared.ChannelSettings.UseRating[1] = 1;
        shared.ChannelSettings.UseOffsets[1] = 1;
    }
};

BenchStation& station()
{
    // Built on the first call and kept until exit, so the benchmarks share one station however
    // often the library calls them.
    static BenchStation s;
    return s;
}

// range(0): years of the period, from the start of the data.
template <void (*Compute)(Shared&, double, double, int)>
void overYears(benchmark::State& state)
{
    // Fetching the station ahead of the loop keeps the costly first build out of the timing.
    Shared& shared = station().shared;
    const double finish = firstDay + 365.0 * static_cast<double>(state.range(0));
    for (auto _ : state) {
        Compute(shared, firstDay, finish, 1);
        benchmark::DoNotOptimize(shared.InstSeries.InstValue.data());
    }
    // Every iteration computes the same period, so the count left by the last one holds for each.
    // The invariant rate multiplies it by the number of iterations before dividing by the time.
    const auto records = static_cast<double>(shared.InstSeries.InstCount());
    state.counters["records"] = records;
    state.counters["records/s"] = benchmark::Counter(records, benchmark::Counter::kIsIterationInvariantRate);
}

// The floor: the same range read with no correction and nothing kept.
void readRecords(benchmark::State& state)
{
    store::Database& db = station().shared.StationConn.db();
    const double finish = firstDay + 365.0 * static_cast<double>(state.range(0));
    std::int64_t records = 0;
    for (auto _ : state) {
        // The statement is prepared anew in each iteration, so its preparation is part of the
        // floor.
        store::Statement q(db, QStringLiteral("SELECT DateTime, chan1 FROM Records WHERE DateTime >= ? AND "
                                              "DateTime <= ? ORDER BY DateTime"));
        q.bind(1, firstDay);
        q.bind(2, finish);
        double sum = 0;
        // Reset for each pass, so that after the loop it holds the rows of one pass and not a
        // running total.
        records = 0;
        while (q.step()) {
            sum += q.columnDouble(1);
            ++records;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["records/s"] =
        benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsIterationInvariantRate);
}

void loadChannelData(benchmark::State& state) { overYears<compute::LoadChannelData>(state); }
void computeDailySummary(benchmark::State& state) { overYears<compute::ComputeDailySummary>(state); }

BENCHMARK(readRecords)->Arg(1)->Arg(years)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(loadChannelData)->Arg(1)->Arg(years)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(computeDailySummary)->Arg(1)->Arg(years)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
