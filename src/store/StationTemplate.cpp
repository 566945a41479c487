/*
 * Builds a station database under a temporary name and renames it to the target, deleting the
 * temporary file when a step fails.
 */
#include "StationTemplate.h"

#include "Database.h"
#include "DbError.h"
#include "StationSchema.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

namespace store {

void writeStationTemplate(const QString& path)
{
    namespace fs = std::filesystem;
    const QString tempName = path + QStringLiteral(".tmp");
    const fs::path temp(tempName.toStdString());
    std::error_code ec;
    fs::remove(temp, ec);
    try {
        {
            // The inner block ends db's life before the rename, since Windows refuses to rename a
            // file that is still open.
            Database db = Database::create(tempName);
            createStationSchema(db, templateChannels);
        }
        fs::rename(temp, fs::path(path.toStdString()), ec);
        if (ec)
            throw DbError(SQLITE_IOERR, SQLITE_IOERR, "cannot rename " + temp.string() + ": " + ec.message());
    } catch (...) {
        fs::remove(temp, ec);
        throw;
    }
}

} // namespace store
