// The record editor on a station of a million records: opening it and painting its first screen,
// and blanking one channel over a year through the deletion dialog.

#include "Database.h"
#include "DayNumber.h"
#include "Shared.h"
#include "StationSchema.h"
#include "Statement.h"
#include "Transaction.h"
#include "frmDelete.h"
#include "frmEditRecords.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

constexpr int channels = 10;
constexpr std::int64_t totalRows = 1'000'000;
constexpr double step = 5.0 / (24 * 60); // five-minute readings
constexpr double firstDay = 36526.0;     // 2000-01-01
// 2000 is a leap year, hence 366. The million rows span about 3,472 days, so a whole year from
// here has data throughout.
constexpr double yearStart = firstDay + 366; // 2001-01-01, inside the data

// Builds the station on the first call and gives the same path afterwards. The folder is static
// too, so the file lasts until the program exits.
QString stationPath()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = QDir(dir.path()).filePath(QStringLiteral("million.mdb"));
        store::Database db = store::Database::create(p);
        store::createStationSchema(db, channels);
        store::Statement insert(db, store::insertRecordSql(channels));
        // One transaction for all the rows; without it every insert would commit separately.
        store::Transaction t(db);
        for (std::int64_t i = 0; i < totalRows; ++i) {
            insert.bindDateTime(1, firstDay + static_cast<double>(i) * step);
            // Channel k goes to parameter k + 1, after the date. Row 1234 gives channel 3 the
            // value 2.34 + 3 = 5.34.
            for (int k = 1; k <= channels; ++k)
                insert.bindSingle(k + 1, static_cast<double>(i % 1000) * 0.01 + k);
            insert.exec();
        }
        t.commit();
        return p;
    }();
    return path;
}

void openShared(Shared& shared)
{
    shared.StationConn.open(stationPath());
    shared.StationName = QStringLiteral("Bench");
    shared.StationInfo.NumChannels = channels;
}

void openEditorFirstScreen(benchmark::State& state)
{
    Shared shared;
    openShared(shared);
    for (auto _ : state) {
        frmEditRecords editor(shared, {});
        // Loading and painting both count: grab renders the editor into a pixmap, so no visible
        // window is needed.
        editor.Form_Load();
        benchmark::DoNotOptimize(editor.grab());
    }
}
BENCHMARK(openEditorFirstScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

void blankChannelOverAYear(benchmark::State& state)
{
    Shared shared;
    openShared(shared);
    // One editor serves all the runs, loaded before the timing starts.
    frmEditRecords editor(shared, {});
    editor.Form_Load();
    const double yearEnd = yearStart + 365;
    for (auto _ : state) {
        // The refill and the setting up of the dialog are kept off the clock.
        state.PauseTiming();
        {
            // Put the values back, so that every run blanks real values.
            store::Statement refill(shared.StationConn.db(),
                                    QStringLiteral("UPDATE Records SET chan3 = chan2 WHERE DateTime >= ? AND DateTime <= ?"));
            refill.bind(1, yearStart);
            refill.bind(2, yearEnd);
            refill.exec();
        }
        frmDelete dialog(editor);
        dialog.Form_Load();
        // This choice has to match chan3 in the refill; with another channel, runs after the first
        // would find it blank already.
        dialog.cboChannels->setCurrentIndex(3);
        dialog.DTPicker1->setDateTime(text::toDateTime(yearStart));
        dialog.DTPicker2->setDateTime(text::toDateTime(yearEnd));
        state.ResumeTiming();
        // Called directly, with no event loop to deliver a click.
        dialog.cmdOK_Click();
    }
}
BENCHMARK(blankChannelOverAYear)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
