#include "LineSource.h"

#include <string>

namespace import {

LineSource::LineSource(QIODevice& device) : m_device(device) {}

bool LineSource::nextBlock(QByteArray& block)
{
    block.swap(m_pending);
    m_pending.resize(0);
    qsizetype searched = 0; // bytes of the block already searched for a line end
    while (!m_eof) {
        const qsizetype have = block.size();
        if (have >= longestLine)
            throw ReadError("a line of it is longer than " + std::to_string(longestLine >> 20) +
                            " MB, which no logger writes");
        // Grow only when a single line fills the whole block.
        block.resize(have < blockSize ? blockSize : have * 2);
        const qint64 got = m_device.read(block.data() + have, block.size() - have);
        if (got < 0) {
            block.resize(have);
            throw ReadError(m_device.errorString().toStdString());
        }
        block.resize(have + got);
        if (got == 0) {
            m_eof = true;
            break;
        }
        const qsizetype lastEnd = QByteArrayView(block).sliced(searched).lastIndexOf('\n');
        if (lastEnd >= 0) {
            // Keep the unfinished last line for the next block.
            const qsizetype cut = searched + lastEnd + 1;
            m_pending.append(QByteArrayView(block).sliced(cut));
            block.truncate(cut);
            return true;
        }
        searched = block.size();
    }
    return !block.isEmpty();
}

} // namespace import
