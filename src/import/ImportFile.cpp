#include "ImportFile.h"

#include "DbError.h"
#include "LineSource.h"
#include "EarlyWriteback.h"
#include "PageCacheScope.h"
#include "ParsePipeline.h"
#include "RecordAppender.h"
#include "Runtime.h"
#include "Shared.h"

#include <QFile>
#include <QFileInfo>

#include <new>
#include <system_error>

namespace import {

namespace {

// Each count stands after a blank, where a sign would go.
QString count(qint64 n) { return u' ' + QString::number(n); }

// An append-only import touches only the right edge of the key's b-tree; the rows of a batch spill to
// the file when they outgrow the cache, which costs little next to the commit.
constexpr int importCacheKiB = 4096;

// Unbuffered: the source reads large blocks itself. A folder opens on Linux, but is no file.
bool openForReading(QIODevice& file)
{
    if (const auto* f = qobject_cast<const QFile*>(&file); f && QFileInfo(f->fileName()).isDir())
        return false;
    return file.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

// Hands the parsed blocks to the appender in file order. The counts grow line by line as the rows are
// handed on, so when storing fails they cover the lines up to the failing row's batch, no further.
void storeBlocks(ParsePipeline& pipeline, RecordAppender& appender, int channels, ImportReport& report)
{
    ParsedBlock block;
    while (pipeline.next(block)) {
        const qint64 linesBefore = report.linesRead;
        const qint64 unreadableBefore = report.unreadable;
        for (qint64 row = 0; row < block.rows(); ++row) {
            const qint64 index = block.rowLine[static_cast<std::size_t>(row)];
            report.linesRead = linesBefore + index + 1;
            report.unreadable = unreadableBefore + index - row;
            appender.append(report.linesRead, block.dateTimes[static_cast<std::size_t>(row)],
                            block.values.data() + row * channels);
        }
        report.linesRead = linesBefore + block.lines;
        report.unreadable = unreadableBefore + block.lines - block.rows();
    }
}

} // namespace

ImportReport importRecords(store::Database& db, const ImportSettings& settings, const QString& path,
                           qint64 batchRows)
{
    QFile file(path);
    return importRecords(db, settings, file, batchRows);
}

ImportReport importRecords(store::Database& db, const ImportSettings& settings, QIODevice& file,
                           qint64 batchRows)
{
    ImportReport report;
    try {
        const store::PageCacheScope cache(db, importCacheKiB);
        const store::EarlyWriteback writeback(db);
        RecordAppender appender(db, settings.NumChannels, batchRows);
        if (!openForReading(file)) {
            report.status = ImportStatus::CannotOpen;
            return report;
        }
        if (settings.ImportType < 0 || settings.ImportType > 3)
            return report;
        LineSource source(file);
        try {
            try {
                ParsePipeline pipeline(source, settings, text::LocaleFormat::current(), 1,
                                       ParsePipeline::mostWorkers());
                storeBlocks(pipeline, appender, settings.NumChannels, report);
            } catch (const ReadError& e) {
                // The lines read before the failure are stored all the same.
                report.status = ImportStatus::ReadFailed;
                report.failure = QString::fromStdString(e.what());
            } catch (const std::system_error& e) {
                // No thread to parse on (a process limit): nothing was read.
                report.status = ImportStatus::ReadFailed;
                report.failure = QStringLiteral("no thread could be started to read it (%1)")
                                     .arg(QString::fromLocal8Bit(e.what()));
            } catch (const std::bad_alloc&) {
                // A line too long for the memory there is, as a large file with no line ends has; the
                // blocks in flight are freed by now, and the rows queued before are stored.
                report.status = ImportStatus::ReadFailed;
                report.failure = QStringLiteral("there was not enough memory to read it");
            }
            appender.finish();
        } catch (const StoreFailure& failure) {
            report.status = ImportStatus::StoreFailed;
            report.failedLine = failure.line;
            report.failure = failure.message;
        }
        report.stored = appender.stored();
        report.duplicates = appender.duplicates();
    } catch (const store::DbError& e) {
        report.status = ImportStatus::StoreFailed;
        report.failure = QString::fromUtf8(e.what());
    }
    return report;
}

QString importSummary(const ImportReport& report)
{
    switch (report.status) {
    case ImportStatus::Completed:
        return count(report.readable()) + QStringLiteral(" Readable Records, ") + count(report.unreadable) +
               QStringLiteral(" Unreadable Records(s), and ") + count(report.duplicates) +
               QStringLiteral(" Dupulicate(s).");
    case ImportStatus::StoreFailed: {
        const QString where = report.failedLine > 0 ? QStringLiteral("at line %1").arg(report.failedLine)
                                                    : QStringLiteral("before the first line");
        return QStringLiteral("The import stopped %1 because a record could not be stored: %2\n"
                              "%3 record(s) were stored before it; the rest of the file was not read.")
            .arg(where, report.failure, QString::number(report.stored));
    }
    case ImportStatus::ReadFailed:
        return QStringLiteral("The file could not be read to its end: %1\n"
                              "%2 line(s) were read and %3 record(s) stored; the rest of the file was not read.")
            .arg(report.failure, QString::number(report.linesRead), QString::number(report.stored));
    case ImportStatus::CannotOpen:
        break;
    }
    return {};
}

ImportReport ImportFile(Shared& shared, const QString& path)
{
    if (path.isEmpty())
        return {};
    const ImportReport report = importRecords(shared.StationConn.db(), ImportSettings::fromShared(shared), path);
    switch (report.status) {
    case ImportStatus::Completed:
        runtime::rt().msgBox(importSummary(report), runtime::Buttons::OK, runtime::Icon::None);
        break;
    case ImportStatus::CannotOpen:
        runtime::rt().msgBox(QStringLiteral("Not able to open that file!"), runtime::Buttons::OK,
                             runtime::Icon::Exclamation);
        break;
    case ImportStatus::StoreFailed:
    case ImportStatus::ReadFailed:
        runtime::rt().msgBox(importSummary(report), runtime::Buttons::OK, runtime::Icon::Exclamation);
        break;
    }
    return report;
}

} // namespace import
