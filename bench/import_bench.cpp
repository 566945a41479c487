// File > Import against the sqlite3 shell's .import of the same file (into a table with a TEXT primary
// key) and against the raw insert floor, 16 bound rows per statement (import_process floor), each
// run as a process of its own, with its peak memory; then a second import of the same file (every line
// a duplicate), and the record summary against a bare count(*) of the same station. All of it at one
// and ten million lines of CSV type 1 with ten channels, every run repeated and the runs interleaved
// at random, so a busy machine slows all of them alike. Pass --benchmark_filter=/1000000/ for the
// smaller size only. importBesideShell runs the two imports as pairs and gives their ratio, which a busy
// or drifting machine disturbs least. Big files live in a temporary folder that is removed at the end.

#include "BenchLoggerFile.h"
#include "Database.h"
#include "RecordSummary.h"
#include "Statement.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int channels = 10;

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

std::string pathIn(const QString& name) { return QDir(folder().path()).filePath(name).toStdString(); }

std::string loggerFile(qint64 lines)
{
    static std::map<qint64, std::string> written;
    auto& path = written[lines];
    if (path.empty()) {
        path = pathIn(QStringLiteral("logger%1.csv").arg(lines));
        if (!benchsupport::writeLoggerFile(QString::fromStdString(path), lines, channels))
            path.clear();
    }
    return path;
}

struct ChildRun {
    bool ok = false;
    double seconds = 0;
    double peakMiB = 0;
};

std::string helper(const char* name) { return (QCoreApplication::applicationDirPath() + u'/' + name).toStdString(); }

// Runs a program to its end through measure_process, its output discarded and its input read from
// `input` when one is given. The disk is settled first, so no run pays for the writes of the one before.
ChildRun runChild(const std::vector<std::string>& args, const std::string& input = {})
{
    ::sync();
    const std::string result = pathIn(QStringLiteral("run.txt"));
    std::vector<std::string> full{helper("measure_process"), result};
    full.insert(full.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (const std::string& a : full)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    if (!input.empty())
        posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    ChildRun run;
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return run;
    QFile file(QString::fromStdString(result));
    if (!file.open(QIODevice::ReadOnly))
        return run;
    const QList<QByteArray> fields = file.readAll().trimmed().split(' ');
    if (fields.size() != 3)
        return run;
    run.ok = fields[0] == "0";
    run.seconds = fields[1].toDouble();
    run.peakMiB = fields[2].toDouble() / 1024.0;
    return run;
}

std::string importProcess() { return helper("import_process"); }

void record(benchmark::State& state, const ChildRun& run, qint64 lines)
{
    if (!run.ok) {
        state.SkipWithError("the process failed");
        return;
    }
    state.SetIterationTime(run.seconds);
    state.counters["peakMiB"] = run.peakMiB;
    state.counters["lines/s"] = static_cast<double>(lines) / run.seconds;
}

ChildRun importInto(const std::string& station, qint64 lines)
{
    return runChild({importProcess(), "import", station, loggerFile(lines), std::to_string(channels),
                     std::to_string(lines)});
}

// A station that holds the whole file already, imported once per size outside any measurement.
std::string importedStation(qint64 lines)
{
    static std::map<qint64, std::string> stations;
    auto& station = stations[lines];
    if (station.empty()) {
        station = pathIn(QStringLiteral("imported%1.mdb").arg(lines));
        if (!importInto(station, lines).ok)
            station.clear();
    }
    return station;
}

void import(benchmark::State& state)
{
    const qint64 lines = state.range(0);
    const std::string station = pathIn(QStringLiteral("first%1.mdb").arg(lines));
    for (auto _ : state) {
        QFile::remove(QString::fromStdString(station));
        record(state, importInto(station, lines), lines);
    }
    QFile::remove(QString::fromStdString(station));
}

void importAgain(benchmark::State& state)
{
    const qint64 lines = state.range(0);
    const std::string station = importedStation(lines);
    for (auto _ : state)
        record(state, importInto(station, lines), lines);
}

// The shell's script that imports the logger file into a table with a TEXT key; empty when it could not
// be written.
std::string shellScript(qint64 lines)
{
    const std::string script = pathIn(QStringLiteral("shell%1.sql").arg(lines));
    QFile file(QString::fromStdString(script));
    QByteArray text = "CREATE TABLE t (DateTime TEXT PRIMARY KEY";
    for (int k = 1; k <= channels; ++k)
        text += ", chan" + QByteArray::number(k);
    text += ");\n.mode csv\n.import '" + QByteArray::fromStdString(loggerFile(lines)) + "' t\n";
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.flush())
        return {};
    return script;
}

ChildRun shellInto(const std::string& db, const std::string& script)
{
    QFile::remove(QString::fromStdString(db));
    return runChild({"sqlite3", db}, script);
}

void shellImport(benchmark::State& state)
{
    const qint64 lines = state.range(0);
    const std::string db = pathIn(QStringLiteral("shell%1.db").arg(lines));
    const std::string script = shellScript(lines);
    if (script.empty())
        state.SkipWithError("could not write the shell's script");
    for (auto _ : state)
        record(state, shellInto(db, script), lines);
    QFile::remove(QString::fromStdString(db));
}

// The import and the shell's .import back to back, each first in turn, so that both meet the same
// moment of a machine whose speed drifts: the median of shell/import is the ratio to read.
void importBesideShell(benchmark::State& state)
{
    static bool importFirst = true;
    const qint64 lines = state.range(0);
    const std::string station = pathIn(QStringLiteral("paired%1.mdb").arg(lines));
    const std::string db = pathIn(QStringLiteral("shell%1.db").arg(lines));
    const std::string script = shellScript(lines);
    if (script.empty())
        state.SkipWithError("could not write the shell's script");
    for (auto _ : state) {
        const auto importRun = [&] {
            QFile::remove(QString::fromStdString(station));
            return importInto(station, lines);
        };
        ChildRun imported, shell;
        if (importFirst) {
            imported = importRun();
            shell = shellInto(db, script);
        } else {
            shell = shellInto(db, script);
            imported = importRun();
        }
        importFirst = !importFirst;
        if (!shell.ok) {
            state.SkipWithError("the shell failed");
            break;
        }
        record(state, imported, lines);
        if (imported.ok)
            state.counters["shell/import"] = shell.seconds / imported.seconds;
    }
    QFile::remove(QString::fromStdString(station));
    QFile::remove(QString::fromStdString(db));
}

void insertFloor(benchmark::State& state)
{
    const qint64 lines = state.range(0);
    const std::string db = pathIn(QStringLiteral("floor%1.db").arg(lines));
    for (auto _ : state) {
        QFile::remove(QString::fromStdString(db));
        record(state, runChild({importProcess(), "floor", db, std::to_string(lines), std::to_string(channels)}),
               lines);
    }
    QFile::remove(QString::fromStdString(db));
}

// One query on a connection of its own, so no run finds the pages another one read in its cache.
template <class Query>
void timeQuery(benchmark::State& state, Query query)
{
    const std::string station = importedStation(state.range(0));
    for (auto _ : state) {
        store::Database db = store::Database::open(QString::fromStdString(station));
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(query(db));
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

void recordSummary(benchmark::State& state)
{
    timeQuery(state, [](store::Database& db) { return store::recordSummary(db).count; });
}

void countStar(benchmark::State& state)
{
    timeQuery(state, [](store::Database& db) {
        store::Statement q(db, QStringLiteral("SELECT count(*) FROM Records"));
        q.step();
        return q.columnInt(0);
    });
}

#define IMPORT_BENCHMARK(f)                                                                                 \
    BENCHMARK(f)->Arg(1'000'000)->Arg(10'000'000)->Iterations(1)->UseManualTime() \
        ->Unit(benchmark::kMillisecond)
IMPORT_BENCHMARK(import);
IMPORT_BENCHMARK(shellImport);
IMPORT_BENCHMARK(importBesideShell);
IMPORT_BENCHMARK(insertFloor);
IMPORT_BENCHMARK(importAgain);
IMPORT_BENCHMARK(recordSummary);
IMPORT_BENCHMARK(countStar);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Three interleaved runs of each by default; later arguments may say otherwise.
    std::vector<char*> args{argv[0], const_cast<char*>("--benchmark_enable_random_interleaving=true"),
                            const_cast<char*>("--benchmark_repetitions=3")};
    args.insert(args.end(), argv + 1, argv + argc);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
