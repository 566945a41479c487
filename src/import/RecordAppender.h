#pragma once

#include "RecordFeed.h"
#include "Statement.h"
#include "Transaction.h"

#include <QString>

#include <optional>
#include <vector>

namespace store {
class Database;
}

namespace import {

/// Why storing stopped: the file line whose row could not be stored (0: none was tried) and the
/// engine's message.
struct StoreFailure {
    qint64 line = 0;
    QString message;
};

/// Appends rows to Records, a few hundred rows per statement and many per transaction, so a long file
/// is stored in seconds. Rows whose DateTime is stored already are dropped and counted. Any other failure
/// keeps the rows queued before the failing one (stored again when the engine gave up the whole
/// transaction) and is thrown as a StoreFailure.
class RecordAppender {
public:
    /// Prepares the inserts into DateTime and chan1 .. chan`channels`; throws DbError.
    RecordAppender(store::Database& db, int channels, qint64 batchRows);

    /// Queues the row read from file line `line`: its date-time, a day number of whole seconds, and
    /// one value per channel (NaN for none); throws StoreFailure, or std::bad_alloc with the rows
    /// queued before still whole.
    void append(qint64 line, double dateTime, const float* values);
    /// Stores the queued rows and commits; throws StoreFailure.
    void finish();

    /// Rows committed to the file so far.
    qint64 stored() const { return m_committed; }
    /// Rows dropped because their DateTime was stored already.
    qint64 duplicates() const { return m_duplicates; }

private:
    void flushChunk();
    void beginBatch();
    /// Shows the feed the rows of [start, end), whose times lie in [earliest, latest], that are not
    /// stored already; returns how many.
    std::size_t showRowsNotStored(std::size_t start, std::size_t end, double earliest, double latest);
    void bindRow(std::size_t row);
    /// Stores rows [from, to) one at a time; throws the failure of the first one that fails.
    void insertEach(std::size_t from, std::size_t to);
    bool inTransaction() const;
    [[noreturn]] void fail(std::size_t chunkStart, const std::exception& error);
    void commitBatch();
    void clearBatch();
    /// Counts the rows of a committed transaction.
    void settle();

    store::Database& m_db;
    int m_channels;
    std::size_t m_batchRows;
    // The rows of the open transaction, kept until it commits so they can be stored again.
    std::vector<qint64> m_lines; ///< per row: its file line
    std::vector<double> m_dateTimes;
    std::vector<float> m_values; ///< m_channels per row; NaN for no value
    store::RecordFeed m_feed;    ///< shows a chunk of the rows above to m_insertChunk
    store::Statement m_insertChunk;
    store::Statement m_insertOne;
    store::Statement m_latestStoredTime;
    store::Statement m_storedTimes; ///< the stored times of a span, in key order
    std::vector<double> m_storedInSpan;
    // The rows of a chunk that are not stored already, when some of it is.
    std::vector<double> m_newDateTimes;
    std::vector<float> m_newValues;
    std::size_t m_flushed = 0;   ///< rows of the batch handed to the engine
    std::optional<store::Transaction> m_transaction;
    std::optional<double> m_latestStored; ///< the latest time stored, in the open transaction
    qint64 m_pending = 0;            ///< rows stored in the open transaction
    qint64 m_pendingDuplicates = 0;  ///< rows of the open transaction dropped as duplicates
    qint64 m_committed = 0;
    qint64 m_duplicates = 0;         ///< duplicates of committed batches
};

} // namespace import
