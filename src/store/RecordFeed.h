#pragma once

#include <cstddef>

namespace store {

class Database;

/// Records rows held in memory, which SQL on the connection reads as the table `feedTable`
/// (DateTime, chan1 .. chanN): one INSERT ... SELECT stores a whole run of rows without a parameter
/// bound per value. Rows are read from the caller's arrays as they stand when the statement runs.
/// One feed at a time per connection: a second one takes the table over.
class RecordFeed {
public:
    static constexpr const char* feedTable = "brindova_record_feed";

    /// Makes the table readable on `db` with `channels` channel columns; throws DbError, also when
    /// the file holds a table of that name.
    RecordFeed(Database& db, int channels);
    /// Removes the table from the connection; statements that read it must be finalised first.
    ~RecordFeed();
    RecordFeed(const RecordFeed&) = delete;
    RecordFeed& operator=(const RecordFeed&) = delete;

    /// The rows the table holds from now on: `rows` day numbers, each a whole second (see
    /// roundToSecond), and `channels` values per row, NaN for none. The arrays must outlive every read.
    void show(const double* dateTimes, const float* values, std::size_t rows);

    int channels() const { return m_channels; }
    const double* dateTimes() const { return m_dateTimes; }
    const float* values() const { return m_values; }
    std::size_t rows() const { return m_rows; }

private:
    Database& m_db;
    int m_channels;
    const double* m_dateTimes = nullptr;
    const float* m_values = nullptr;
    std::size_t m_rows = 0;
};

} // namespace store
