#pragma once

#include <QString>

namespace store {

/// Channel count of the station template.
inline constexpr int templateChannels = 1;

/// Writes a new one-channel station database to `path`, replacing any file there. The database
/// is built under a temporary name in the same folder and renamed into place, so `path` never
/// holds a half-made template. Throws DbError.
void writeStationTemplate(const QString& path);

} // namespace store
