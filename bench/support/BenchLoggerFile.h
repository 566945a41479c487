#pragma once

#include <QString>

namespace benchsupport {

/// The date-time of line `i` (from 0) of the benchmark logger file: one reading a minute from 2000-01-01,
/// so ten million lines stay within the years that two-digit years can name.
double loggerTime(qint64 i);

/// The value of channel k in line `i`, as the file writes it to three decimals.
double loggerValue(qint64 i, int k);

/// Writes a CSV type 1 file of `lines` lines and `channels` channels, "MM/DD/YY HH:MM,v1,...,vN";
/// false when it could not be written whole.
bool writeLoggerFile(const QString& path, qint64 lines, int channels);

} // namespace benchsupport
