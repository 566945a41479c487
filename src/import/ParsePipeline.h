#pragma once

#include "ImportSettings.h"
#include "LineParser.h"
#include "LineSource.h"
#include "LocaleFormat.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace import {

/// The readable rows of one block of lines, as the appender stores them.
struct ParsedBlock {
    qint64 lines = 0;               ///< lines of the block
    std::vector<qint32> rowLine;    ///< per row: its line's index in the block, from 0
    std::vector<double> dateTimes;  ///< per row
    std::vector<float> values;      ///< `channels` per row; NaN for no value

    qint64 rows() const { return static_cast<qint64>(rowLine.size()); }
};

/// Reads a logger file's blocks and parses them on worker threads, handing the results back in file
/// order. At most a few blocks are in flight, whatever the file's size. The workers live as long as
/// the pipeline; its destructor stops and joins them on every path.
class ParsePipeline {
public:
    /// Starts `firstWorkers` workers reading `source` with the settings and locale format; `next`
    /// starts more, up to `maxWorkers`, when it often finds itself waiting for them. Throws
    /// std::system_error when the first ones cannot be started.
    ParsePipeline(LineSource& source, const ImportSettings& settings, const text::LocaleFormat& format,
                  int firstWorkers, int maxWorkers);
    ~ParsePipeline();
    ParsePipeline(const ParsePipeline&) = delete;
    ParsePipeline& operator=(const ParsePipeline&) = delete;

    /// Replaces `out` by the next block in file order; false after the last one. Throws what reading
    /// or parsing that block threw (ReadError), after every block before it was handed out.
    bool next(ParsedBlock& out);

    /// The most workers that suit this machine.
    static int mostWorkers();

private:
    struct Slot {
        bool ready = false;
        ParsedBlock block;
        std::exception_ptr error;
    };

    void work(LineParser& parser);
    void startWorker();
    void addWorkerWhenStarved();
    void stop();
    void endReached();
    Slot& slot(qint64 sequence) { return m_slots[static_cast<std::size_t>(sequence) % m_slots.size()]; }

    LineSource& m_source;
    const ImportSettings m_settings;
    std::deque<text::LocaleFormat> m_formats; ///< one per worker
    std::deque<LineParser> m_parsers;         ///< one per worker, reading with its format

    std::mutex m_readMutex; ///< held while a worker reads from the source
    std::mutex m_mutex;     ///< guards the state below
    std::condition_variable m_slotFree;   ///< workers wait for room, the end or the stop
    std::condition_variable m_blockReady; ///< the consumer waits for the next block or the end
    std::vector<Slot> m_slots;  ///< one per block in flight, by sequence number modulo their count
    qint64 m_nextToRead = 0;    ///< sequence number of the next block a worker reads
    qint64 m_nextToHand = 0;    ///< sequence number of the next block `next` hands out
    qint64 m_blockCount = -1;   ///< known once the end of the file (or a failure) was read
    bool m_stopping = false;
    qint64 m_waits = 0;        ///< times `next` waited since the last worker was added
    qint64 m_handedSince = 0;  ///< sequence number handed out when the last worker was added
    std::vector<std::thread> m_workers;
};

} // namespace import
