#include "ImportFile.h"

#include "DbError.h"
#include "LineParser.h"
#include "LineSource.h"
#include "RecordAppender.h"
#include "Runtime.h"
#include "Shared.h"

namespace import {

namespace {

// Each count stands after a blank, where a sign would go.
QString count(qint64 n) { return u' ' + QString::number(n); }

} // namespace

ImportReport importRecords(store::Database& db, const ImportSettings& settings, const QString& path,
                           qint64 batchRows)
{
    ImportReport report;
    try {
        RecordAppender appender(db, settings.NumChannels, batchRows);
        LineSource source;
        if (!source.open(path)) {
            report.status = ImportStatus::CannotOpen;
            return report;
        }
        if (settings.ImportType < 0 || settings.ImportType > 3)
            return report;
        LineParser parser(settings);
        LineValues values;
        QString text;
        QByteArrayView bytes;
        try {
            while (source.next(bytes)) {
                ++report.linesRead;
                text = QLatin1StringView(bytes);
                if (!parser.parse(text, values))
                    ++report.unreadable;
                else
                    appender.append(report.linesRead, values);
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
        runtime::rt().msgBox(importSummary(report), runtime::Buttons::OK, runtime::Icon::Exclamation);
        break;
    }
    return report;
}

} // namespace import
