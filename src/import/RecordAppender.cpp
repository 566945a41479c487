#include "RecordAppender.h"

#include "Database.h"
#include "DbError.h"
#include "SqlNames.h"
#include "StationSchema.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <new>

namespace import {

namespace {

// Rows per statement: enough to spread the statement's own cost; the rows are read in place.
constexpr std::size_t chunkRows = 256;
// Values a batch keeps in memory (4 bytes each).
constexpr std::size_t batchValues = 2'000'000;
// Stored times read for one chunk's span; more than this and the engine finds the duplicates itself.
constexpr std::size_t storedTimesRead = 4 * chunkRows;

QString columnList(int channels)
{
    QString columns = QStringLiteral("DateTime");
    for (int k = 1; k <= channels; ++k)
        columns += QStringLiteral(", ") + store::quoteIdentifier(store::channelColumn(k));
    return columns;
}

QString insertPrefix(int channels)
{
    return QStringLiteral("INSERT OR IGNORE INTO %1 (%2) ").arg(store::recordsTable, columnList(channels));
}

QString insertOneSql(int channels)
{
    QString values = QStringLiteral("VALUES (?");
    for (int k = 1; k <= channels; ++k)
        values += QStringLiteral(", ?");
    return insertPrefix(channels) + values + u')';
}

QString latestStoredSql() { return QStringLiteral("SELECT max(DateTime) FROM %1").arg(store::recordsTable); }

QString storedTimesSql()
{
    return QStringLiteral("SELECT DateTime FROM %1 WHERE DateTime BETWEEN ?1 AND ?2 LIMIT ?3").arg(store::recordsTable);
}

QString insertFedSql(int channels)
{
    return insertPrefix(channels) +
           QStringLiteral("SELECT %1 FROM %2").arg(columnList(channels), QLatin1String(store::RecordFeed::feedTable));
}

} // namespace

RecordAppender::RecordAppender(store::Database& db, int channels, qint64 batchRows)
    : m_db(db),
      m_channels(channels),
      m_batchRows(std::clamp<std::size_t>(static_cast<std::size_t>(std::max<qint64>(batchRows, 1)), 1,
                                          batchValues / static_cast<std::size_t>(std::max(channels, 1)))),
      m_feed(db, channels),
      m_insertChunk(db, insertFedSql(channels)),
      m_insertOne(db, insertOneSql(channels)),
      m_latestStoredTime(db, latestStoredSql()),
      m_storedTimes(db, storedTimesSql())
{
    m_storedTimes.bind(3, static_cast<std::int64_t>(storedTimesRead + 1));
}

void RecordAppender::append(qint64 line, double dateTime, const float* values)
{
    const std::size_t rows = m_lines.size();
    try {
        m_lines.push_back(line);
        m_dateTimes.push_back(dateTime);
        m_values.insert(m_values.end(), values, values + m_channels);
    } catch (const std::bad_alloc&) {
        // The queued rows stay whole, so they can still be stored.
        m_lines.resize(rows);
        m_dateTimes.resize(rows);
        m_values.resize(rows * static_cast<std::size_t>(m_channels));
        throw;
    }
    if (m_lines.size() - m_flushed == chunkRows)
        flushChunk();
}

void RecordAppender::finish()
{
    flushChunk();
    commitBatch();
}

bool RecordAppender::inTransaction() const { return sqlite3_get_autocommit(m_db.handle()) == 0; }

void RecordAppender::bindRow(std::size_t row)
{
    m_insertOne.bindDateTime(1, m_dateTimes[row]);
    const float* values = m_values.data() + row * static_cast<std::size_t>(m_channels);
    for (int k = 0; k < m_channels; ++k) {
        if (std::isnan(values[k]))
            m_insertOne.bindNull(2 + k);
        else
            m_insertOne.bind(2 + k, static_cast<double>(values[k]));
    }
}

void RecordAppender::insertEach(std::size_t from, std::size_t to)
{
    for (std::size_t r = from; r < to; ++r) {
        try {
            bindRow(r);
            m_insertOne.exec();
        } catch (const std::exception&) {
            m_flushed = r; // rows before r are in the transaction
            throw;
        }
        const int stored = m_db.changes();
        m_pending += stored;
        m_pendingDuplicates += 1 - stored;
    }
}

void RecordAppender::flushChunk()
{
    const std::size_t start = m_flushed;
    const std::size_t end = m_lines.size();
    if (start == end)
        return;
    try {
        if (!m_transaction)
            beginBatch();
        const auto [earliest, latest] = std::minmax_element(m_dateTimes.begin() + static_cast<std::ptrdiff_t>(start),
                                                            m_dateTimes.begin() + static_cast<std::ptrdiff_t>(end));
        int stored = 0;
        if (showRowsNotStored(start, end, *earliest, *latest) > 0) {
            m_insertChunk.exec();
            stored = m_db.changes();
        }
        // Every time of the chunk is stored now, as its first row or before.
        m_latestStored = std::max(m_latestStored.value_or(*latest), *latest);
        m_pending += stored;
        m_pendingDuplicates += static_cast<qint64>(end - start) - stored;
    } catch (const std::exception& e) {
        fail(start, e);
    }
    m_flushed = end;
    if (m_lines.size() >= m_batchRows)
        commitBatch();
}

// A logger's file usually holds everything since it was last cleared, so most of a re-import is rows
// stored already. One read of the stored times in a chunk's span finds them far more cheaply than a
// seek per row; the rows left go to the engine, which still drops any duplicate among them.
std::size_t RecordAppender::showRowsNotStored(std::size_t start, std::size_t end, double earliest, double latest)
{
    const double* times = m_dateTimes.data() + start;
    const float* values = m_values.data() + start * static_cast<std::size_t>(m_channels);
    const std::size_t rows = end - start;
    m_storedInSpan.clear();
    // Appending after the latest stored time, as a first import does, needs no look.
    if (m_latestStored && earliest <= *m_latestStored) {
        m_storedTimes.bind(1, earliest);
        m_storedTimes.bind(2, latest);
        while (m_storedTimes.step())
            m_storedInSpan.push_back(m_storedTimes.columnDouble(0));
        m_storedTimes.reset();
    }
    if (m_storedInSpan.empty() || m_storedInSpan.size() > storedTimesRead) {
        m_feed.show(times, values, rows);
        return rows;
    }
    // The times come in key order.
    m_newDateTimes.clear();
    m_newValues.clear();
    for (std::size_t r = 0; r < rows; ++r) {
        if (std::binary_search(m_storedInSpan.begin(), m_storedInSpan.end(), times[r]))
            continue;
        m_newDateTimes.push_back(times[r]);
        const float* row = values + r * static_cast<std::size_t>(m_channels);
        m_newValues.insert(m_newValues.end(), row, row + m_channels);
    }
    m_feed.show(m_newDateTimes.data(), m_newValues.data(), m_newDateTimes.size());
    return m_newDateTimes.size();
}

void RecordAppender::beginBatch()
{
    m_transaction.emplace(m_db);
    // Only a shortcut past the range read: what that read finds, inside the transaction, is what counts.
    m_latestStored.reset();
    if (m_latestStoredTime.step() && !m_latestStoredTime.isNull(0))
        m_latestStored = m_latestStoredTime.columnDouble(0);
    m_latestStoredTime.reset();
}

void RecordAppender::commitBatch()
{
    if (!m_transaction)
        return;
    try {
        m_transaction->commit();
    } catch (const std::exception& e) {
        fail(m_lines.size(), e);
    }
    m_transaction.reset();
    m_committed += m_pending;
    m_duplicates += m_pendingDuplicates;
    clearBatch();
}

void RecordAppender::clearBatch()
{
    m_lines.clear();
    m_dateTimes.clear();
    m_values.clear();
    m_flushed = 0;
    m_pending = 0;
    m_pendingDuplicates = 0;
}

void RecordAppender::settle()
{
    m_committed += m_pending;
    m_duplicates += m_pendingDuplicates;
    m_pending = 0;
    m_pendingDuplicates = 0;
}

void RecordAppender::fail(std::size_t chunkStart, const std::exception& error)
{
    // Keep every row before the failing one. The engine may have given up the whole transaction (a
    // full disk can do that): then the rows before the chunk are stored again, as they fitted before.
    // The rows from there on are tried one by one, each in its own transaction, to find the one that
    // fails.
    bool oneByOne = false;
    try {
        if (!inTransaction()) {
            m_transaction.reset();
            m_pending = m_pendingDuplicates = 0;
            m_flushed = 0;
            m_transaction.emplace(m_db);
            insertEach(0, chunkStart);
            m_flushed = chunkStart;
        }
        if (m_transaction)
            m_transaction->commit();
        m_transaction.reset();
        settle();
        oneByOne = true;
        insertEach(m_flushed, m_lines.size());
        settle();
    } catch (const std::exception&) {
        if (oneByOne)
            settle();
        // Otherwise the rows of this transaction are lost with its rollback.
    }
    m_transaction.reset();
    const std::size_t failing = std::min(m_flushed, m_lines.size() - 1);
    const qint64 line = m_lines.empty() ? 0 : m_lines[failing];
    clearBatch();
    throw StoreFailure{line, QString::fromUtf8(error.what())};
}

} // namespace import
