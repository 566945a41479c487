#include "ParsePipeline.h"

#include "DayNumber.h"

#include <algorithm>
#include <limits>
#include <system_error>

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
            // Rounded here, on the worker, so the storing thread can hand the time on as it is.
            out.dateTimes.push_back(text::roundToSecond(values.dateTime));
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
                             const text::LocaleFormat& format, int firstWorkers, int maxWorkers)
    : m_source(source), m_settings(settings)
{
    firstWorkers = std::max(firstWorkers, 1);
    maxWorkers = std::max(maxWorkers, firstWorkers);
    // Enough blocks to keep every worker busy while the consumer stores, few enough to bound memory.
    m_slots.resize(static_cast<std::size_t>(2 * maxWorkers + 2));
    // Each worker has its own parser and copy of the format, so no locale data is shared between
    // threads; both are made here, so nothing a worker does before its loop can fail.
    for (int i = 0; i < maxWorkers; ++i)
        m_parsers.emplace_back(m_settings, m_formats.emplace_back(format));
    m_workers.reserve(static_cast<std::size_t>(maxWorkers));
    try {
        for (int i = 0; i < firstWorkers; ++i)
            startWorker();
    } catch (...) {
        stop();
        throw;
    }
}

void ParsePipeline::startWorker()
{
    LineParser& parser = m_parsers[m_workers.size()];
    m_workers.emplace_back([this, &parser] { work(parser); });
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

int ParsePipeline::mostWorkers()
{
    // Storing is done on one thread; a few parsers keep up with it even on locale-aware fields.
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

void ParsePipeline::addWorkerWhenStarved()
{
    // The plain readings let one worker keep ahead of the store, and more workers would only compete
    // with it for the processor. Fields that need the locale-aware readings can make parsing the
    // slower side: then the store waits for one block in four or more, and another worker joins.
    // The first block says nothing: no worker could have been ahead yet.
    if (m_nextToHand == 0 || m_workers.size() == m_parsers.size())
        return;
    ++m_waits;
    if (m_waits < 4 || m_waits * 4 < m_nextToHand - m_handedSince)
        return;
    m_waits = 0;
    m_handedSince = m_nextToHand;
    try {
        startWorker();
    } catch (const std::system_error&) {
        // The workers there are go on alone.
    }
}

bool ParsePipeline::next(ParsedBlock& out)
{
    std::unique_lock lock(m_mutex);
    if (!slot(m_nextToHand).ready && m_nextToHand != m_blockCount)
        addWorkerWhenStarved();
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
