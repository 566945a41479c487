#include "Database.h"
#include "FailingFile.h"
#include "ChildProcess.h"
#include "ImportFile.h"
#include "LineSource.h"
#include "MinuteLines.h"
#include "ScriptedRuntime.h"
#include "Shared.h"
#include "StationSchema.h"
#include "Statement.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cmath>
#include <sys/resource.h>

using import::ImportReport;
using import::ImportStatus;

namespace {

// Imports `file` as CSV type 1 into a station of one channel, in a child where the fixture is not at hand.
ImportReport importOneChannel(store::Database& db, const QString& file)
{
    import::ImportSettings settings;
    settings.NumChannels = 1;
    settings.ImportType = 0;
    settings.ImportWidth.assign(2, 9);
    return import::importRecords(db, settings, file);
}

QString summary(int readable, int unreadable, int duplicates)
{
    return QStringLiteral(" %1 Readable Records,  %2 Unreadable Records(s), and  %3 Dupulicate(s).")
        .arg(readable)
        .arg(unreadable)
        .arg(duplicates);
}

class ImportFileTest : public testing::Test {
protected:
    void openStation(const QString& name, int channels)
    {
        m_path = testsupport::tempPath(name);
        {
            store::Database db = store::Database::create(m_path);
            store::createStationSchema(db, channels);
        }
        m_shared.StationConn.open(m_path);
        m_shared.StationInfo.NumChannels = static_cast<std::int16_t>(channels);
        m_shared.StationInfo.ImportType = 0;
    }

    store::Database& db() { return m_shared.StationConn.db(); }

    /// Rows of Records, or those that meet `condition`.
    std::int64_t rowCount(const QString& condition = QStringLiteral("1"))
    {
        store::Statement q(db(), QStringLiteral("SELECT count(*) FROM Records WHERE ") + condition);
        q.step();
        return q.columnInt(0);
    }

    const runtime::ScriptedRuntime::MessageRecord& lastMessage()
    {
        EXPECT_FALSE(m_runtime.messages().empty());
        return m_runtime.messages().back();
    }

    runtime::ScriptedRuntime m_runtime;
    runtime::RuntimeGuard m_guard{m_runtime};
    Shared m_shared;
    QString m_path;
};

TEST_F(ImportFileTest, EmptyFileShowsThreeZeroCounts)
{
    openStation(QStringLiteral("empty.mdb"), 1);
    import::ImportFile(m_shared, testsupport::writeTempFile(QStringLiteral("empty.csv"), {}));
    const auto& message = lastMessage();
    EXPECT_EQ(message.text, summary(0, 0, 0));
    EXPECT_EQ(message.icon, runtime::Icon::None);
    EXPECT_EQ(message.buttons, runtime::Buttons::OK);
}

TEST_F(ImportFileTest, SecondImportOfTheSameFileIsAllDuplicates)
{
    openStation(QStringLiteral("twice.mdb"), 2);
    const QString file = testsupport::writeTempFile(QStringLiteral("twice.csv"),
                                                    "Date,Stage,Flow\n"
                                                    "03/15/02 10:30,1.5,n/a\n"
                                                    "\n"
                                                    "03/15/02 10:45,1.75,2\n"
                                                    "03/15/02 10:30,9,9\n"
                                                    "03/15/02 11:00, 2 ,3\n");
    import::ImportFile(m_shared, file);
    EXPECT_EQ(lastMessage().text, summary(3, 2, 1));
    import::ImportFile(m_shared, file);
    EXPECT_EQ(lastMessage().text, summary(0, 2, 4));
    EXPECT_EQ(rowCount(), 3);

    // The first of two lines with one time is the one kept; a value that is no number stays Null.
    store::Statement q(db(), QStringLiteral("SELECT chan1, chan2 FROM Records ORDER BY DateTime"));
    ASSERT_TRUE(q.step());
    EXPECT_DOUBLE_EQ(q.columnDouble(0), 1.5);
    EXPECT_TRUE(q.isNull(1));
}

TEST_F(ImportFileTest, FileThatCannotBeOpenedStoresNothing)
{
    openStation(QStringLiteral("noopen.mdb"), 1);
    for (const QString& path : {testsupport::tempPath(QStringLiteral("missing.csv")), testsupport::tempFolder()}) {
        SCOPED_TRACE(path.toStdString());
        const ImportReport report = import::ImportFile(m_shared, path);
        EXPECT_EQ(report.status, ImportStatus::CannotOpen);
        EXPECT_EQ(lastMessage().text, QStringLiteral("Not able to open that file!"));
        EXPECT_EQ(lastMessage().icon, runtime::Icon::Exclamation);
    }
    EXPECT_EQ(m_runtime.messages().size(), 2u);
    EXPECT_EQ(rowCount(), 0);
}

TEST_F(ImportFileTest, AnyBytesAreReadWithoutStoringGarbage)
{
    openStation(QStringLiteral("bytes.mdb"), 1);
    const QByteArray longLine = "03/15/02 10:30," + QByteArray(3 * 1024 * 1024, '7');
    const struct {
        const char* name;
        QByteArray bytes;
        qint64 lines;
        qint64 unreadable;
    } cases[] = {
        {"CrLf", "03/15/02 10:30,1\r\n03/15/02 10:31,2\r\n", 2, 0},
        {"NoFinalLineEnd", "03/15/02 10:32,1\n03/15/02 10:33,2", 2, 0},
        {"NulBytes", QByteArray("03/15/02 10:34,1\n\0\0\0\n03/15/02\0 10:35,1\n", 39), 3, 2},
        {"Binary", QByteArray::fromHex("ff00d8ffe000104a464946000101ff0a0d0a00fffe"), 3, 3},
        {"InvalidUtf8", "03/15/02 10:36,\xc3\x28\n\xe9t\xe9,1\n", 2, 1},
        {"LongLine", longLine + "\n" + longLine.left(4) + "\n", 2, 1},
    };
    qint64 stored = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = testsupport::writeTempFile(QString::fromLatin1(c.name) + ".csv", c.bytes);
        const ImportReport report = import::importRecords(db(), import::ImportSettings::fromShared(m_shared), file);
        EXPECT_EQ(report.status, ImportStatus::Completed);
        EXPECT_EQ(report.linesRead, c.lines);
        EXPECT_EQ(report.unreadable, c.unreadable);
        stored += report.stored;
        EXPECT_EQ(rowCount(), stored);
    }
    // Only numbers reach the channel column: Null or a finite value.
    EXPECT_EQ(rowCount(QStringLiteral("chan1 IS NOT NULL AND (typeof(chan1) <> 'real' OR abs(chan1) > 3.5e38)")), 0);
}

TEST_F(ImportFileTest, RowsAreCommittedInBatchesAndWithinABatchDuplicatesAreFound)
{
    openStation(QStringLiteral("batches.mdb"), 1);
    const QString file =
        testsupport::writeTempFile(QStringLiteral("batches.csv"), minuteLines(1000) + minuteLines(200));
    const ImportReport report = import::importRecords(db(), import::ImportSettings::fromShared(m_shared), file, 64);
    EXPECT_EQ(report.status, ImportStatus::Completed);
    EXPECT_EQ(report.stored, 1000);
    EXPECT_EQ(report.duplicates, report.linesRead - 1000);
    EXPECT_EQ(rowCount(), 1000);
}

// A time that comes again within the rows of one statement: the first line of it is the one kept.
TEST_F(ImportFileTest, ATimeRepeatedAmongNeighbouringLinesKeepsItsFirstLine)
{
    openStation(QStringLiteral("neighbours.mdb"), 1);
    const QByteArray bytes = minuteLine(0) + '\n' + minuteLine(1) + '\n' + "03/1/02 0:00,7\n" + minuteLine(2) + '\n';
    const QString file = testsupport::writeTempFile(QStringLiteral("neighbours.csv"), bytes);
    const ImportReport report = import::importRecords(db(), import::ImportSettings::fromShared(m_shared), file);
    EXPECT_EQ(report.status, ImportStatus::Completed);
    EXPECT_EQ(report.stored, 3);
    EXPECT_EQ(report.duplicates, 1);
    EXPECT_EQ(rowCount(QStringLiteral("chan1 = 7")), 0);
    EXPECT_EQ(rowCount(QStringLiteral("chan1 IN (0, 1, 2)")), 3);
}

// A logger's file read again after more readings: rows stored before come in order, out of order and
// spread thinly among new ones, across several transactions. Only the new times are stored, each from
// its first line; the stored rows keep their values; the counts are exact.
TEST_F(ImportFileTest, AFileOverlappingTheStoredRowsAddsOnlyItsNewTimes)
{
    openStation(QStringLiteral("overlap.mdb"), 1);
    const auto withValue = [](int minute, int value) {
        const QByteArray line = minuteLine(minute);
        return line.left(line.lastIndexOf(',') + 1) + QByteArray::number(value) + '\n';
    };
    QByteArray stored;
    for (int i = 0; i < 3000; i += 2)
        stored += withValue(i, -1);
    for (int i = 10'000; i < 13'000; ++i)
        stored += withValue(i, -1);
    const import::ImportSettings settings = import::ImportSettings::fromShared(m_shared);
    ASSERT_EQ(import::importRecords(db(), settings, testsupport::writeTempFile(QStringLiteral("stored.csv"), stored))
                  .stored,
              4500);

    QByteArray again = minuteLines(4000) + withValue(3999, 5);
    for (int k = 0; k < 3000; ++k) // each stored row beside a new one far later: thousands stored between
        again += minuteLine(10'000 + k) + '\n' + minuteLine(20'000 + k) + '\n';
    const ImportReport report =
        import::importRecords(db(), settings, testsupport::writeTempFile(QStringLiteral("again.csv"), again), 1000);
    EXPECT_EQ(report.status, ImportStatus::Completed);
    EXPECT_EQ(report.linesRead, 10'001);
    EXPECT_EQ(report.stored, 5500);
    EXPECT_EQ(report.duplicates, 4501);
    EXPECT_EQ(rowCount(), 10'000);
    EXPECT_EQ(rowCount(QStringLiteral("chan1 = -1")), 4500);
    // A new row holds its own minute, so no stored row was replaced and no later line won.
    EXPECT_EQ(rowCount(QStringLiteral("chan1 <> -1 AND chan1 <> round((DateTime - (SELECT min(DateTime) FROM "
                                      "Records)) * 1440)")),
              0);
}

// A station that refuses writes: the import stops at the failing line and keeps what it stored before.
TEST_F(ImportFileTest, StoreFailureStopsAndKeepsTheRowsStoredBefore)
{
    enum class Fault { DiskFull, Locked, ReadOnly };
    for (Fault fault : {Fault::DiskFull, Fault::Locked, Fault::ReadOnly}) {
        SCOPED_TRACE(static_cast<int>(fault));
        openStation(QStringLiteral("fault%1.mdb").arg(static_cast<int>(fault)), 1);
        std::optional<store::Database> other;
        if (fault == Fault::DiskFull) {
            store::Statement pages(db(), QStringLiteral("PRAGMA page_count"));
            pages.step();
            db().exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages.columnInt(0) + 4));
        } else if (fault == Fault::Locked) {
            other.emplace(store::Database::open(m_path));
            other->exec(QStringLiteral("BEGIN IMMEDIATE"));
        } else {
            db().exec(QStringLiteral("PRAGMA query_only = 1"));
        }
        const QString file = testsupport::writeTempFile(QStringLiteral("fault.csv"), minuteLines(5000));
        const ImportReport report = import::ImportFile(m_shared, file);
        EXPECT_EQ(report.status, ImportStatus::StoreFailed);
        EXPECT_GT(report.failedLine, 0);
        EXPECT_GE(report.linesRead, report.failedLine);
        EXPECT_EQ(lastMessage().icon, runtime::Icon::Exclamation);
        EXPECT_TRUE(lastMessage().text.contains(QStringLiteral("line %1").arg(report.failedLine)));
        EXPECT_TRUE(lastMessage().text.contains(QStringLiteral("\n%1 record(s) were stored").arg(report.stored)));
        other.reset();

        // The stored rows are the first lines of the file, and they are in the file for good.
        m_shared.StationConn.close();
        m_shared.StationConn.open(m_path);
        EXPECT_EQ(rowCount(), report.stored);
        if (fault == Fault::DiskFull)
            EXPECT_EQ(report.stored, report.failedLine - 1);
        else
            EXPECT_EQ(report.stored, 0);
        store::Statement last(db(), QStringLiteral("SELECT max(chan1) FROM Records"));
        last.step();
        if (report.stored > 0) {
            EXPECT_EQ(last.columnInt(0), report.stored - 1);
        }
        m_shared.StationConn.close();
    }
}

// Lines of many blocks, with headings between them and times that come again in later blocks: the rows
// reach the store in file order, so the first line of a time is the one kept and the counts are exact.
TEST_F(ImportFileTest, LinesOfManyBlocksAreStoredInFileOrder)
{
    openStation(QStringLiteral("order.mdb"), 1);
    QByteArray bytes;
    for (int round = 0; round < 3; ++round) {
        bytes += "Date,Stage\n";
        // About 400 KB a round; the later rounds hold other values ("1" before each).
        bytes += round == 0 ? minuteLines(20'000) : minuteLines(20'000).replace(',', ",1");
    }
    const QString file = testsupport::writeTempFile(QStringLiteral("order.csv"), bytes);
    const ImportReport report = import::importRecords(db(), import::ImportSettings::fromShared(m_shared), file, 7'000);
    EXPECT_EQ(report.status, ImportStatus::Completed);
    EXPECT_EQ(report.linesRead, 60'003);
    EXPECT_EQ(report.unreadable, 3);
    EXPECT_EQ(report.duplicates, 40'000);
    EXPECT_EQ(report.stored, 20'000);
    // Channel 1 of the first round holds the line's index; a row of a later round would show here.
    EXPECT_EQ(rowCount(QStringLiteral("chan1 <> round((DateTime - (SELECT min(DateTime) FROM Records)) * 1440)")), 0);
}

// A store failure far into the file names the line whose row failed, counted across blocks and
// headings: every readable line before it is stored, none after it.
TEST_F(ImportFileTest, StoreFailureInALaterBlockNamesItsLine)
{
    openStation(QStringLiteral("laterfault.mdb"), 1);
    store::Statement pages(db(), QStringLiteral("PRAGMA page_count"));
    pages.step();
    db().exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages.columnInt(0) + 60));
    QByteArray bytes;
    QList<QByteArray> lines = minuteLines(40'000).split('\n');
    lines.removeLast();
    for (qsizetype i = 0; i < lines.size(); ++i)
        bytes += (i % 100 == 50 ? QByteArray("heading\n") : QByteArray()) + lines[i] + '\n';
    const QString file = testsupport::writeTempFile(QStringLiteral("laterfault.csv"), bytes);
    const ImportReport report = import::importRecords(db(), import::ImportSettings::fromShared(m_shared), file, 1'000);
    ASSERT_EQ(report.status, ImportStatus::StoreFailed);
    ASSERT_GT(report.failedLine, 100'000 / 20); // beyond the first block
    const QByteArrayList fileLines = bytes.split('\n');
    const QByteArrayList before = fileLines.mid(0, report.failedLine - 1);
    EXPECT_NE(fileLines[report.failedLine - 1], "heading");
    EXPECT_EQ(report.stored, before.size() - before.count("heading"));
    EXPECT_EQ(rowCount(), report.stored);
}

// A file that fails in the middle is reported with the lines read and the rows stored, which are
// every whole line before the failure; it is not taken for a complete import.
TEST_F(ImportFileTest, ReadErrorIsReportedWithTheLinesReadAndTheRowsStored)
{
    openStation(QStringLiteral("readerror.mdb"), 1);
    const QByteArray bytes = "Date,Stage\n" + minuteLines(30'000);
    const QString path = testsupport::writeTempFile(QStringLiteral("readerror.csv"), bytes);
    for (qint64 goodBytes : {qint64(0), qint64(333'333)}) {
        SCOPED_TRACE(goodBytes);
        FailingFile file(path, goodBytes);
        const ImportReport report = import::importRecords(db(), import::ImportSettings::fromShared(m_shared), file);
        const qint64 whole = bytes.left(goodBytes).count('\n');
        EXPECT_EQ(report.status, ImportStatus::ReadFailed);
        EXPECT_EQ(report.linesRead, whole);
        EXPECT_EQ(report.stored, std::max<qint64>(whole - 1, 0));
        EXPECT_EQ(rowCount(), report.stored);
        EXPECT_EQ(import::importSummary(report),
                  QStringLiteral("The file could not be read to its end: Input/output error\n"
                                 "%1 line(s) were read and %2 record(s) stored; the rest of the file was not read.")
                      .arg(whole)
                      .arg(report.stored));
    }
}

// A process limit that leaves no thread to parse on is told as a failed read, not left to end the program.
TEST_F(ImportFileTest, NoThreadToReadOnIsAFailedReadThatStoresNothing)
{
    const QString folder = testsupport::tempPath(QStringLiteral("shared"));
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFileDevice::Permissions(0x7777));
    const QString logger = testsupport::writeTempFile(QStringLiteral("shared/minutes.csv"), minuteLines(100));
    const int result = testsupport::runInChild(
        [&] {
            const QString station = folder + QStringLiteral("/child.mdb");
            store::Database db = store::Database::create(station);
            store::createStationSchema(db, 1);
            const rlimit none{0, 0};
            if (setrlimit(RLIMIT_NPROC, &none) != 0)
                return 2;
            const ImportReport report = importOneChannel(db, logger);
            const bool told = import::importSummary(report).startsWith(
                QStringLiteral("The file could not be read to its end: no thread could be started"));
            return report.status == ImportStatus::ReadFailed && report.stored == 0 && told ? 0 : 1;
        },
        {.unprivileged = true, .fileSizeLimit = {}});
    EXPECT_EQ(result, 0) << "1: not told as a failed read, 2: no process limit could be set";
}

// A file whose end holds no line end for far longer than memory allows (here a sparse run of zero
// bytes under a data limit) is told as a failed read, and the lines before it are stored.
TEST_F(ImportFileTest, ALineLongerThanMemoryIsAFailedReadThatKeepsTheLinesBefore)
{
    const QString logger = testsupport::writeTempFile(QStringLiteral("endless.csv"), minuteLines(100));
    {
        QFile file(logger);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.resize(import::LineSource::longestLine));
    }
    const QString station = testsupport::tempPath(QStringLiteral("endless.mdb"));
    {
        store::Database db = store::Database::create(station);
        store::createStationSchema(db, 1);
    }
    const int result = testsupport::runInChild(
        [&] {
            store::Database db = store::Database::open(station);
            QFile status(QStringLiteral("/proc/self/status"));
            if (!status.open(QIODevice::ReadOnly))
                return 2;
            const QByteArray text = status.readAll();
            const qsizetype at = text.indexOf("VmData:");
            const long dataKiB = at < 0 ? 0 : text.mid(at + 7, 20).trimmed().split(' ').value(0).toLong();
            // Room for a line of half the longest one read, not for the longest.
            const rlimit data{static_cast<rlim_t>(dataKiB + 48 * 1024) * 1024, RLIM_INFINITY};
            if (dataKiB == 0 || setrlimit(RLIMIT_DATA, &data) != 0)
                return 2;
            const ImportReport report = importOneChannel(db, logger);
            const bool told = import::importSummary(report).startsWith(
                QStringLiteral("The file could not be read to its end: there was not enough memory to read it\n"
                               "100 line(s) were read and 100 record(s) stored"));
            return report.status == ImportStatus::ReadFailed && report.stored == 100 && told ? 0 : 1;
        },
        {.unprivileged = false, .fileSizeLimit = {}});
    EXPECT_EQ(result, 0) << "1: not told as a failed read that kept the lines before, 2: no data limit could be set";
    store::Database db = store::Database::open(station);
    store::Statement rows(db, QStringLiteral("SELECT count(*) FROM Records"));
    rows.step();
    EXPECT_EQ(rows.columnInt(0), 100);
}

// The import's small page cache is the import's alone: the connection has its own again afterwards.
TEST_F(ImportFileTest, ConnectionKeepsItsPageCache)
{
    openStation(QStringLiteral("cache.mdb"), 1);
    auto cacheSize = [&] {
        store::Statement q(db(), QStringLiteral("PRAGMA cache_size"));
        q.step();
        return q.columnInt(0);
    };
    const auto before = cacheSize();
    import::ImportFile(m_shared, testsupport::writeTempFile(QStringLiteral("cache.csv"), minuteLines(10)));
    EXPECT_EQ(cacheSize(), before);
}

} // namespace
