#pragma once

#include "LineParser.h"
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

/// Appends rows to Records, several rows per statement and many per transaction, so a long file is
/// stored in seconds. Rows whose DateTime is stored already are dropped and counted. Any other failure
/// commits the rows stored before the failing one and is thrown as a StoreFailure.
class RecordAppender {
public:
    /// Prepares the inserts into DateTime and chan1 .. chan`channels`; throws DbError.
    RecordAppender(store::Database& db, int channels, qint64 batchRows);

    /// Queues the row read from file line `line`; throws StoreFailure.
    void append(qint64 line, const LineValues& row);
    /// Stores the queued rows and commits; throws StoreFailure.
    void finish();

    /// Rows committed to the file so far.
    qint64 stored() const { return m_committed; }
    /// Rows dropped because their DateTime was stored already.
    qint64 duplicates() const { return m_duplicates; }

private:
    struct Row {
        qint64 line;
        double dateTime;
    };

    void flushChunk();
    void bindRow(store::Statement& insert, int slot, std::size_t row);
    int insertOne(std::size_t row);
    bool inTransaction() const;
    [[noreturn]] void fail(qint64 line, const std::exception& error);
    void commitBatch();

    store::Database& m_db;
    int m_channels;
    qint64 m_batchRows;
    int m_chunkRows;
    store::Statement m_insertChunk;
    store::Statement m_insertOne;
    std::vector<Row> m_rows;
    std::vector<std::optional<double>> m_values; ///< m_channels values per queued row
    std::optional<store::Transaction> m_transaction;
    qint64 m_pending = 0;     ///< rows stored in the open transaction
    qint64 m_lastLine = 0;    ///< file line of the last row handed to the engine
    qint64 m_committed = 0;
    qint64 m_duplicates = 0;
};

} // namespace import
