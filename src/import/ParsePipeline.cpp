#include "ParsePipeline.h"

#include <algorithm>
#include <limits>

namespace import {

namespace {

void parseBlock(LineParser& parser, QByteArrayView bytes, int channels, ParsedBlock& out)
{
    out.lines = 0;
    out.rowLine.clear();
    out.dateTimes.clear();
    out.values.clear();
    LineValues values;
    forEachLine(bytes, [&](QByteArrayView line) {
        if (parser.parse(line, values)) {
            out.rowLine.push_back(static_cast<qint32>(out.lines));
            out.dateTimes.push_back(values.dateTime);
            for (int k = 0; k < channels; ++k) {
                const auto& v = values.values[static_cast<std::size_t>(k)];
                out.values.push_back(v ? static_cast<float>(*v) : std::numeric_limits<float>::quiet_NaN());
            }
        }
        ++out.lines;
    });
}

} // namespace

ParsePipeline::ParsePipeline(LineSource& source, const ImportSettings& settings,
                             const text::LocaleFormat& format, int workers)
    : m_source(source), m_settings(settings)
{
    workers = std::max(workers, 1);
    // Enough blocks to keep every worker busy while the consumer stores, few enough to bound memory.
    m_slots.resize(static_cast<std::size_t>(2 * workers + 2));
    // Each worker has its own parser and copy of the format, so no locale data is shared between
    // threads; both are made here, so nothing a worker does before its loop can fail.
    for (int i = 0; i < workers; ++i)
        m_parsers.emplace_back(m_settings, m_formats.emplace_back(format));
    try {
        for (LineParser& parser : m_parsers)
            m_workers.emplace_back([this, &parser] { work(parser); });
    } catch (...) {
        stop();
        throw;
    }
}

ParsePipeline::~ParsePipeline() { stop(); }

void ParsePipeline::stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_slotFree.notify_all();
    for (std::thread& t : m_workers)
        if (t.joinable())
            t.join();
    m_workers.clear();
}

int ParsePipeline::defaultWorkers()
{
    // Storing is done on one thread; a few parsers keep up with it.
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 1, 3);
}

void ParsePipeline::work(LineParser& parser)
{
    QByteArray bytes;
    for (;;) {
        qint64 sequence = 0;
        {
            // One reader at a time, so the sequence numbers follow the file. The consumer never
            // waits for a read: it needs only the state lock.
            std::lock_guard reading(m_readMutex);
            {
                std::unique_lock lock(m_mutex);
                m_slotFree.wait(lock, [&] {
                    return m_stopping || m_blockCount >= 0 ||
                           m_nextToRead - m_nextToHand < static_cast<qint64>(m_slots.size());
                });
                if (m_stopping || m_blockCount >= 0)
                    return;
                sequence = m_nextToRead++;
            }
            std::exception_ptr readError;
            bool more = false;
            try {
                more = m_source.nextBlock(bytes);
            } catch (...) {
                readError = std::current_exception();
            }
            if (!more) {
                {
                    std::lock_guard lock(m_mutex);
                    // A failure is handed out in the place of the block that could not be read.
                    if (readError) {
                        slot(sequence).error = readError;
                        slot(sequence).ready = true;
                    }
                    m_blockCount = readError ? sequence + 1 : sequence;
                }
                endReached();
                return;
            }
        }
        ParsedBlock block;
        std::exception_ptr error;
        try {
            parseBlock(parser, bytes, m_settings.NumChannels, block);
        } catch (...) {
            error = std::current_exception();
        }
        {
            std::lock_guard lock(m_mutex);
            Slot& s = slot(sequence);
            s.block = std::move(block);
            s.error = error;
            s.ready = true;
        }
        m_blockReady.notify_one();
    }
}

void ParsePipeline::endReached()
{
    m_slotFree.notify_all();
    m_blockReady.notify_one();
}

bool ParsePipeline::next(ParsedBlock& out)
{
    std::unique_lock lock(m_mutex);
    m_blockReady.wait(lock, [&] { return slot(m_nextToHand).ready || m_nextToHand == m_blockCount; });
    if (m_nextToHand == m_blockCount)
        return false;
    Slot& s = slot(m_nextToHand);
    s.ready = false;
    ++m_nextToHand;
    const std::exception_ptr error = std::exchange(s.error, nullptr);
    out = std::move(s.block);
    lock.unlock();
    m_slotFree.notify_one();
    if (error)
        std::rethrow_exception(error);
    return true;
}

} // namespace import
