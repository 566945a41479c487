#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>

namespace import {

/// Reads a text file line by line as bytes, through a buffer that grows only to the longest line,
/// so a file of any size is read in constant memory. Lines end at LF; a CR before the LF and a final
/// line without a line end are handled as a text reader would.
class LineSource {
public:
    /// Opens the file for reading; false when it cannot be opened (missing, no access, a folder).
    bool open(const QString& path);

    /// The next line without its line end, valid until the next call; false at the end of the file.
    bool next(QByteArrayView& line);

private:
    bool fill();

    QFile m_file;
    QByteArray m_buffer;
    qsizetype m_begin = 0;
    qsizetype m_end = 0;
    bool m_eof = false;
};

} // namespace import
