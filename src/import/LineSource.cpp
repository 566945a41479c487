#include "LineSource.h"

#include <QFileInfo>

#include <cstring>

namespace import {

namespace {

constexpr qsizetype blockSize = 256 * 1024;

} // namespace

bool LineSource::open(const QString& path)
{
    if (QFileInfo(path).isDir())
        return false;
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::ReadOnly))
        return false;
    m_buffer.resize(blockSize);
    m_begin = m_end = 0;
    m_eof = false;
    return true;
}

bool LineSource::fill()
{
    // Keep the unfinished line at the front; grow only when it fills the whole buffer.
    const qsizetype pending = m_end - m_begin;
    if (m_begin > 0) {
        std::memmove(m_buffer.data(), m_buffer.constData() + m_begin, static_cast<std::size_t>(pending));
        m_begin = 0;
        m_end = pending;
    }
    if (m_end == m_buffer.size())
        m_buffer.resize(m_buffer.size() * 2);
    const qint64 got = m_file.read(m_buffer.data() + m_end, m_buffer.size() - m_end);
    if (got <= 0) {
        m_eof = true;
        return false;
    }
    m_end += got;
    return true;
}

bool LineSource::next(QByteArrayView& line)
{
    qsizetype scanned = 0; // bytes of the pending line already searched for its end
    for (;;) {
        const qsizetype from = m_begin + scanned;
        const char* base = m_buffer.constData();
        const void* lf = std::memchr(base + from, '\n', static_cast<std::size_t>(m_end - from));
        qsizetype stop = 0;
        if (lf) {
            stop = static_cast<const char*>(lf) - base;
        } else {
            scanned = m_end - m_begin;
            if (!m_eof && fill())
                continue;
            if (m_begin == m_end)
                return false;
            base = m_buffer.constData();
            stop = m_end;
        }
        qsizetype length = stop - m_begin;
        if (length > 0 && base[m_begin + length - 1] == '\r')
            --length;
        line = QByteArrayView(base + m_begin, length);
        m_begin = lf ? stop + 1 : m_end;
        return true;
    }
}

} // namespace import
