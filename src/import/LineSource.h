#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>

#include <stdexcept>

namespace import {

/// A logger file failed while it was being read (an I/O error, a network folder that went away).
class ReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Reads a text file in blocks of whole lines, so a file of any size is read in constant memory and
/// the blocks can be split into lines anywhere. A block ends just after a line end (LF), except the
/// last one of a file that does not end with one; it grows beyond its size only for a longer line.
class LineSource {
public:
    /// Bytes a block holds, a longer line aside.
    static constexpr qsizetype blockSize = 64 * 1024;
    /// The longest line read: far beyond any logger's, and a bound on the memory one line can take.
    static constexpr qsizetype longestLine = 64 * 1024 * 1024;

    /// Reads from `device`, open for reading, from where it stands.
    explicit LineSource(QIODevice& device);

    /// Replaces `block` by the next lines of the file; false at the end of the file. Throws ReadError
    /// when the device fails or a line grows beyond `longestLine` bytes; the lines of the blocks
    /// before stay the whole of what was read.
    bool nextBlock(QByteArray& block);

private:
    QIODevice& m_device;
    QByteArray m_pending; ///< the start of a line whose end was not read yet
    bool m_eof = false;
};

/// Calls `f(line)` for each line of a block, without its line end: lines end at LF, a CR before it is
/// dropped, and a last line without a line end counts as a text reader counts it.
template <class F>
void forEachLine(QByteArrayView block, F&& f)
{
    qsizetype begin = 0;
    while (begin < block.size()) {
        qsizetype end = block.indexOf('\n', begin);
        const qsizetype next = end < 0 ? block.size() : end + 1;
        if (end < 0)
            end = block.size();
        qsizetype length = end - begin;
        if (length > 0 && block[begin + length - 1] == '\r')
            --length;
        f(block.sliced(begin, length));
        begin = next;
    }
}

} // namespace import
