#include "RecordAppender.h"

#include "Database.h"
#include "DbError.h"
#include "SqlNames.h"
#include "StationSchema.h"

#include <sqlite3.h>

#include <algorithm>

namespace import {

namespace {

// Rows per statement: enough to spread the statement's own cost, within the engine's parameter limit.
constexpr int rowsPerStatement = 16;
constexpr int parameterLimit = 32766;

QString insertSql(int channels, int rows)
{
    QString columns = QStringLiteral("DateTime");
    QString values = QStringLiteral("(?");
    for (int k = 1; k <= channels; ++k) {
        columns += QStringLiteral(", ") + store::quoteIdentifier(store::channelColumn(k));
        values += QStringLiteral(", ?");
    }
    values += u')';
    QString sql = QStringLiteral("INSERT OR IGNORE INTO %1 (%2) VALUES ").arg(store::recordsTable, columns);
    for (int r = 0; r < rows; ++r)
        sql += (r ? QStringLiteral(", ") : QString()) + values;
    return sql;
}

int chunkRowsFor(int channels) { return std::clamp(parameterLimit / (channels + 1), 1, rowsPerStatement); }

} // namespace

RecordAppender::RecordAppender(store::Database& db, int channels, qint64 batchRows)
    : m_db(db),
      m_channels(channels),
      m_batchRows(std::max<qint64>(batchRows, 1)),
      m_chunkRows(chunkRowsFor(channels)),
      m_insertChunk(db, insertSql(channels, m_chunkRows)),
      m_insertOne(db, insertSql(channels, 1))
{
    m_rows.reserve(static_cast<std::size_t>(m_chunkRows));
    m_values.reserve(static_cast<std::size_t>(m_chunkRows) * static_cast<std::size_t>(channels));
}

void RecordAppender::append(qint64 line, const LineValues& row)
{
    m_rows.push_back({line, row.dateTime});
    m_values.insert(m_values.end(), row.values.begin(), row.values.begin() + m_channels);
    if (static_cast<int>(m_rows.size()) == m_chunkRows)
        flushChunk();
}

void RecordAppender::finish()
{
    flushChunk();
    commitBatch();
}

void RecordAppender::commitBatch()
{
    if (!m_transaction)
        return;
    try {
        m_transaction->commit();
    } catch (const std::exception& e) {
        // The guard rolls the batch back; rows of earlier batches stay.
        m_transaction.reset();
        m_pending = 0;
        throw StoreFailure{m_lastLine, QString::fromUtf8(e.what())};
    }
    m_transaction.reset();
    m_committed += m_pending;
    m_pending = 0;
}

bool RecordAppender::inTransaction() const { return sqlite3_get_autocommit(m_db.handle()) == 0; }

void RecordAppender::bindRow(store::Statement& insert, int slot, std::size_t row)
{
    const int first = slot * (m_channels + 1) + 1;
    insert.bindDateTime(first, m_rows[row].dateTime);
    const std::optional<double>* values = m_values.data() + row * static_cast<std::size_t>(m_channels);
    for (int k = 0; k < m_channels; ++k) {
        if (values[k])
            insert.bindSingle(first + 1 + k, *values[k]);
        else
            insert.bindNull(first + 1 + k);
    }
}

int RecordAppender::insertOne(std::size_t row)
{
    try {
        bindRow(m_insertOne, 0, row);
        m_insertOne.exec();
    } catch (const std::exception& e) {
        m_insertOne.reset();
        fail(m_rows[row].line, e);
    }
    return m_db.changes();
}

void RecordAppender::flushChunk()
{
    if (m_rows.empty())
        return;
    try {
        if (!m_transaction)
            m_transaction.emplace(m_db);
    } catch (const std::exception& e) {
        fail(m_rows.front().line, e);
    }
    int inserted = 0;
    bool stored = false;
    if (static_cast<int>(m_rows.size()) == m_chunkRows) {
        try {
            for (int r = 0; r < m_chunkRows; ++r)
                bindRow(m_insertChunk, r, static_cast<std::size_t>(r));
            m_insertChunk.exec();
            inserted = m_db.changes();
            stored = true;
        } catch (const std::exception& e) {
            // The statement stored none of its rows. One by one finds the line that fails, unless
            // the engine has given up the whole transaction.
            m_insertChunk.reset();
            if (!inTransaction())
                fail(m_rows.front().line, e);
        }
    }
    if (!stored) {
        for (std::size_t r = 0; r < m_rows.size(); ++r) {
            const int one = insertOne(r);
            m_pending += one;
            m_duplicates += 1 - one;
        }
    } else {
        m_pending += inserted;
        m_duplicates += static_cast<qint64>(m_rows.size()) - inserted;
    }
    m_lastLine = m_rows.back().line;
    m_rows.clear();
    m_values.clear();
    if (m_pending >= m_batchRows)
        commitBatch();
}

void RecordAppender::fail(qint64 line, const std::exception& error)
{
    // Keep what was stored before the failing row, when the engine still holds the transaction.
    m_lastLine = line;
    if (!inTransaction()) {
        m_transaction.reset();
        m_pending = 0;
    }
    try {
        commitBatch();
    } catch (const StoreFailure&) {
        // The failure to report is the first one.
    }
    m_rows.clear();
    m_values.clear();
    throw StoreFailure{line, QString::fromUtf8(error.what())};
}

} // namespace import
