/*
 * Generates a synthetic logger file for benchmarks, in which each time and value follows from the
 * line and channel numbers alone, so a reader's result can be compared with the same two
 * functions. Text gathers in memory and goes to the file in large blocks.
 */
#include "BenchLoggerFile.h"

#include "DayNumber.h"

#include <QByteArray>
#include <QFile>

#include <cstdio>

namespace benchsupport {

double loggerTime(qint64 i) { return text::fromSeconds(text::secondsOf(text::dateSerial(2000, 1, 1)) + i * 60); }

double loggerValue(qint64 i, int k) { return static_cast<double>(i % 1000) * 0.01 + k; }

bool writeLoggerFile(const QString& path, qint64 lines, int channels)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray buffer;
    char line[2048];
    for (qint64 i = 0; i < lines; ++i) {
        const double t = loggerTime(i);
        const QDate d = text::dateOf(t);
        const QTime clock = text::timeOf(t);
        int n = std::snprintf(line, sizeof line, "%02d/%02d/%02d %02d:%02d", d.month(), d.day(), d.year() % 100,
                              clock.hour(), clock.minute());
        for (int k = 1; k <= channels; ++k)
            n += std::snprintf(line + n, sizeof line - static_cast<std::size_t>(n), ",%.3f", loggerValue(i, k));
        buffer.append(line, n).append('\n');
        // Besides blocks of over 1 MiB, the last line forces a write, or the remainder would be
        // lost.
        if (buffer.size() > (1 << 20) || i + 1 == lines) {
            if (file.write(buffer) != buffer.size())
                return false;
            buffer.clear();
        }
    }
    return file.flush();
}

} // namespace benchsupport
