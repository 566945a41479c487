#include "Compaction.h"

#include "Database.h"
#include "DbError.h"
#include "Statement.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace store {

namespace {

namespace fs = std::filesystem;

DbError fileError(const fs::path& file, const std::string& what, const std::error_code& ec)
{
    return DbError(SQLITE_IOERR, SQLITE_IOERR, what + " " + file.string() + ": " + ec.message());
}

// The copy is about to replace the only station file, so it must be on disk before the rename.
void syncFile(const fs::path& file)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    const bool ok = fd >= 0 && ::fsync(fd) == 0;
    const std::error_code ec(errno, std::generic_category());
    if (fd >= 0)
        ::close(fd);
    if (!ok)
        throw fileError(file, "cannot sync", ec);
}

} // namespace

void compactDatabase(const QString& path)
{
    const QString tempName = path + QStringLiteral("zpw");
    const fs::path station(path.toStdString());
    const fs::path temp(tempName.toStdString());
    std::error_code ec;
    fs::remove(temp, ec);
    if (ec)
        throw fileError(temp, "cannot remove", ec);
    try {
        {
            Database db = Database::open(path);
            Statement vacuum(db, QStringLiteral("VACUUM INTO ?"));
            vacuum.bind(1, tempName);
            vacuum.exec();
        }
        syncFile(temp);
        fs::rename(temp, station, ec);
        if (ec)
            throw fileError(temp, "cannot rename", ec);
    } catch (...) {
        fs::remove(temp, ec);
        throw;
    }
}

} // namespace store
