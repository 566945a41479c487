// The child process of import_bench, so that each measured run is a whole process with its own peak
// memory. Two modes:
//   import_process import <station.mdb> <logger file> <channels> <lines>
//       File > Import as the program runs it (ImportFile, then the record summary) into the station,
//       created with its schema when missing; fails unless every line was read and counted.
//   import_process floor <database> <lines> <channels>
//       The raw insert floor: the same rows, computed instead of read,
//       16 rows per statement in one transaction, into a table of the station's shape and settings.

#include "BenchLoggerFile.h"
#include "Database.h"
#include "ImportFile.h"
#include "RecordSummary.h"
#include "Runtime.h"
#include "ScriptedRuntime.h"
#include "Shared.h"
#include "StationSchema.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

int importMode(const QString& station, const QString& file, int channels, qint64 lines)
{
    if (!QFileInfo::exists(station)) {
        store::Database db = store::Database::create(station);
        store::createStationSchema(db, channels);
    }
    runtime::ScriptedRuntime scripted;
    runtime::RuntimeGuard installed(scripted);
    Shared shared;
    shared.StationConn.open(station);
    shared.StationInfo.NumChannels = static_cast<std::int16_t>(channels);
    shared.StationInfo.ImportType = 0;
    const import::ImportReport report = import::ImportFile(shared, file);
    const store::RecordSummary summary = store::recordSummary(shared.StationConn.db());
    std::printf("%s\n%lld records\n", qPrintable(import::importSummary(report)), summary.count);
    return report.status == import::ImportStatus::Completed && report.linesRead == lines && summary.count == lines
               ? 0
               : 1;
}

bool run(sqlite3* db, const char* sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

int floorMode(const char* path, qint64 lines, int channels)
{
    constexpr int rowsPerStatement = 16;
    sqlite3* db = nullptr;
    if (sqlite3_open(path, &db) != SQLITE_OK)
        return 1;
    std::string table = "CREATE TABLE Records (DateTime REAL PRIMARY KEY NOT NULL";
    std::string row = "(?";
    for (int k = 1; k <= channels; ++k) {
        table += ", chan" + std::to_string(k) + " REAL";
        row += ", ?";
    }
    table += ") WITHOUT ROWID";
    row += ")";
    std::string insert = "INSERT INTO Records VALUES " + row;
    for (int r = 1; r < rowsPerStatement; ++r)
        insert += ", " + row;
    sqlite3_stmt* statement = nullptr;
    const bool ready = run(db, "PRAGMA page_size = 8192; PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL") &&
                       run(db, table.c_str()) && run(db, "BEGIN") &&
                       sqlite3_prepare_v2(db, insert.c_str(), -1, &statement, nullptr) == SQLITE_OK;
    bool ok = ready;
    for (qint64 first = 0; ok && first + rowsPerStatement <= lines; first += rowsPerStatement) {
        int p = 1;
        for (qint64 i = first; i < first + rowsPerStatement; ++i) {
            sqlite3_bind_double(statement, p++, benchsupport::loggerTime(i));
            for (int k = 1; k <= channels; ++k)
                sqlite3_bind_double(statement, p++, static_cast<double>(static_cast<float>(benchsupport::loggerValue(i, k))));
        }
        ok = sqlite3_step(statement) == SQLITE_DONE && sqlite3_reset(statement) == SQLITE_OK;
    }
    sqlite3_finalize(statement);
    ok = ok && run(db, "COMMIT");
    sqlite3_close(db);
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    if (argc == 6 && std::strcmp(argv[1], "import") == 0)
        return importMode(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), std::atoi(argv[4]),
                          std::atoll(argv[5]));
    if (argc == 5 && std::strcmp(argv[1], "floor") == 0)
        return floorMode(argv[2], std::atoll(argv[3]), std::atoi(argv[4]));
    std::fprintf(stderr, "usage: import_process import <station> <file> <channels> <lines>\n"
                         "       import_process floor <database> <lines> <channels>\n");
    return 2;
}
