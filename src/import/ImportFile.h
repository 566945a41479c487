#pragma once

#include "ImportSettings.h"

#include <QString>

class QIODevice;
struct Shared;

namespace store {
class Database;
}

namespace import {

/// Rows per transaction: few enough commits that their syncs cost little, few enough rows that the
/// copies kept of them until the commit (in case the engine gives the transaction up) stay small.
inline constexpr qint64 defaultBatchRows = 100'000;

enum class ImportStatus {
    Completed,  ///< every line read
    CannotOpen, ///< the file could not be opened; nothing was read
    StoreFailed, ///< a row could not be stored; the import stopped at `failedLine`
    ReadFailed   ///< the file failed after `linesRead` lines; their rows were stored
};

/// The outcome of one import.
struct ImportReport {
    ImportStatus status = ImportStatus::Completed;
    qint64 linesRead = 0;
    qint64 unreadable = 0;
    qint64 duplicates = 0;
    qint64 stored = 0;      ///< rows committed to Records
    // With StoreFailed the counts cover the lines read until the import stopped.
    qint64 failedLine = 0;  ///< with StoreFailed: the line whose row failed, 0 before any line
    QString failure;        ///< with StoreFailed: the engine's message; with ReadFailed: the file's

    /// Lines stored or dropped as duplicates, as the summary counts them.
    qint64 readable() const { return linesRead - unreadable - duplicates; }
};

/// Reads the logger file at `path` into Records of `db`, appending only, with rows committed every
/// `batchRows` rows and at the end. Never throws for a database failure: rows stored before it stay
/// stored and the report says where it stopped.
ImportReport importRecords(store::Database& db, const ImportSettings& settings, const QString& path,
                           qint64 batchRows = defaultBatchRows);

/// As above, reading the logger file from `file`, open for reading.
ImportReport importRecords(store::Database& db, const ImportSettings& settings, QIODevice& file,
                           qint64 batchRows = defaultBatchRows);

/// The message that tells the user the outcome; empty for CannotOpen, which has its own message.
QString importSummary(const ImportReport& report);

/// Imports the file at `path` into the open station (`StationConn`) with its settings and shows the
/// outcome in a message box; an empty path does nothing. Neither refreshes the record summary nor saves
/// the station settings. Throws std::logic_error when no station is open.
ImportReport ImportFile(Shared& shared, const QString& path);

} // namespace import
