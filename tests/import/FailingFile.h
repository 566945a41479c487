#pragma once

#include <QFile>

/// A real file whose reads fail once `goodBytes` bytes were read, as a file on a network folder that
/// went away does.
class FailingFile : public QFile {
public:
    FailingFile(const QString& path, qint64 goodBytes) : QFile(path), m_left(goodBytes) {}

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        if (m_left == 0) {
            setErrorString(QStringLiteral("Input/output error"));
            return -1;
        }
        const qint64 got = QFile::readData(data, std::min(maxSize, m_left));
        if (got > 0)
            m_left -= got;
        return got;
    }

private:
    qint64 m_left;
};
