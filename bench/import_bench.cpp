// Import of a generated CSV type 1 logger file of ten channels into an empty station, the same file
// again (every line a duplicate), and the sqlite3 shell's .import of that file as the reference.

#include "Database.h"
#include "DayNumber.h"
#include "ImportFile.h"
#include "StationSchema.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>

namespace {

constexpr int channels = 10;

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

// The file of `lines` five-minute readings, written once per size.
QString loggerFile(qint64 lines)
{
    const QString path = QDir(folder().path()).filePath(QStringLiteral("logger%1.csv").arg(lines));
    if (QFile::exists(path))
        return path;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    QByteArray buffer;
    char line[256];
    const double first = text::dateSerial(2000, 1, 1);
    for (qint64 i = 0; i < lines; ++i) {
        const QDateTime t = text::toDateTime(first + static_cast<double>(i) * 5.0 / 1440.0);
        const QDate d = t.date();
        int n = std::snprintf(line, sizeof line, "%02d/%02d/%02d %02d:%02d", d.month(), d.day(), d.year() % 100,
                              t.time().hour(), t.time().minute());
        for (int k = 1; k <= channels; ++k)
            n += std::snprintf(line + n, sizeof line - static_cast<std::size_t>(n), ",%.3f",
                               static_cast<double>(i % 1000) * 0.01 + k);
        buffer.append(line, n).append('\n');
        if (buffer.size() > (1 << 20)) {
            file.write(buffer);
            buffer.clear();
        }
    }
    file.write(buffer);
    return path;
}

store::Database newStation(const QString& name)
{
    const QString path = QDir(folder().path()).filePath(name);
    QFile::remove(path);
    store::Database db = store::Database::create(path);
    store::createStationSchema(db, channels);
    return db;
}

import::ImportSettings settings()
{
    import::ImportSettings s;
    s.ImportType = 0;
    s.NumChannels = channels;
    s.ImportWidth.assign(channels + 1, 0);
    return s;
}

long peakMemoryKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void report(benchmark::State& state, const import::ImportReport& r, qint64 lines, long peakBefore)
{
    if (r.status != import::ImportStatus::Completed || r.linesRead != lines)
        state.SkipWithError("import did not read the whole file");
    state.counters["lines/s"] =
        benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["stored"] = static_cast<double>(r.stored);
    state.counters["duplicates"] = static_cast<double>(r.duplicates);
    state.counters["peakMiB"] = static_cast<double>(peakMemoryKiB()) / 1024.0;
    state.counters["peakGrowthMiB"] = static_cast<double>(peakMemoryKiB() - peakBefore) / 1024.0;
}

void importIntoEmptyStation(benchmark::State& state)
{
    const qint64 lines = state.range(0);
    const QString file = loggerFile(lines);
    const long peakBefore = peakMemoryKiB();
    import::ImportReport r;
    for (auto _ : state) {
        state.PauseTiming();
        store::Database db = newStation(QStringLiteral("first.mdb"));
        state.ResumeTiming();
        r = import::importRecords(db, settings(), file);
    }
    report(state, r, lines, peakBefore);
}
// The smaller file first: if memory grows with the file, the larger one raises the peak.
BENCHMARK(importIntoEmptyStation)->Arg(250'000)->Arg(1'000'000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void importSameFileAgain(benchmark::State& state)
{
    const qint64 lines = state.range(0);
    const QString file = loggerFile(lines);
    store::Database db = newStation(QStringLiteral("again.mdb"));
    import::importRecords(db, settings(), file);
    const long peakBefore = peakMemoryKiB();
    import::ImportReport r;
    for (auto _ : state)
        r = import::importRecords(db, settings(), file);
    report(state, r, lines, peakBefore);
}
BENCHMARK(importSameFileAgain)->Arg(1'000'000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The sqlite3 shell reading the same file into a plain table without a key: the floor for the engine.
void sqliteShellImport(benchmark::State& state)
{
    const qint64 lines = state.range(0);
    const QString file = loggerFile(lines);
    const QString db = QDir(folder().path()).filePath(QStringLiteral("shell.db"));
    QString script = QStringLiteral("CREATE TABLE t (DateTime");
    for (int k = 1; k <= channels; ++k)
        script += QStringLiteral(", chan%1").arg(k);
    script += QStringLiteral(");\n.mode csv\n.import '%1' t\n").arg(file);
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(db);
        QProcess shell;
        shell.start(QStringLiteral("sqlite3"), {db});
        if (!shell.waitForStarted()) {
            state.SkipWithError("sqlite3 shell not found");
            break;
        }
        state.ResumeTiming();
        shell.write(script.toUtf8());
        shell.closeWriteChannel();
        shell.waitForFinished(-1);
        if (shell.exitCode() != 0)
            state.SkipWithError("sqlite3 shell failed");
    }
    state.counters["lines/s"] =
        benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(sqliteShellImport)->Arg(1'000'000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
