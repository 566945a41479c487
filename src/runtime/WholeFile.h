#pragma once

#include <QByteArray>
#include <QString>

namespace runtime {

/// Makes `bytes` the whole content of the file at `path`: they go into a temporary file beside it
/// (beside the target of a symbolic link, which stays a link), every write and the flush to disk
/// checked, and only then is it renamed over the file. The file keeps its mode and group; a new one
/// gets the usual mode. Returns an empty text on success, otherwise the reason; the old file is then
/// untouched and no temporary file remains.
QString writeWholeFile(const QString& path, const QByteArray& bytes);

} // namespace runtime
