#include "Compaction.h"

#include "Database.h"
#include "DbError.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace store {

namespace {

namespace fs = std::filesystem;

DbError refusal(int code, const QString& station, const std::string& why)
{
    return DbError(code, code, station.toStdString() + ": " + why);
}

// The effective user decides, as it does for the engine's own open calls.
bool writable(const fs::path& path) { return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0; }

} // namespace

void compactStation(Database& db)
{
    const QString station = db.path();
    const fs::path file(station.toStdString());
    std::error_code ec;
    // The engine keeps its journal beside the real file, behind any link.
    const fs::path real = fs::canonical(file, ec);
    if (ec)
        throw refusal(SQLITE_CANTOPEN, station, ec.message());
    if (!writable(real.parent_path()))
        throw refusal(SQLITE_READONLY, station,
                      "its folder " + real.parent_path().string() + " cannot be written, which compacting needs");

    const fs::path staleCopy((station + QStringLiteral("zpw")).toStdString());
    fs::remove(staleCopy, ec);
    if (ec)
        throw refusal(SQLITE_IOERR, station, "cannot remove the old copy " + staleCopy.string() + ": " + ec.message());

    // A connection opened on a write-protected file reads only; one opened before the file was protected
    // could still write through its descriptor, so the file's own mode counts as well.
    if (sqlite3_db_readonly(db.handle(), "main") == 1 || !writable(real))
        throw refusal(SQLITE_READONLY, station, "the file is write-protected");

    try {
        db.exec(QStringLiteral("VACUUM"));
    } catch (const DbError& e) {
        if (e.code() == SQLITE_BUSY || e.code() == SQLITE_LOCKED)
            throw DbError(e.code(), e.extendedCode(),
                          station.toStdString() + ": another program is using it (" + e.what() + ")");
        throw DbError(e.code(), e.extendedCode(), station.toStdString() + ": " + e.what());
    }
}

} // namespace store
