#include "WholeFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace runtime {

namespace {

QString errnoText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

mode_t newFileMode()
{
    // The process' umask can only be read by setting it; the program has one thread.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool writeAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

} // namespace

QString writeWholeFile(const QString& path, const QByteArray& bytes)
{
    QString target = path;
    if (const QFileInfo info(path); info.isSymLink() && info.exists())
        target = info.canonicalFilePath();
    const QByteArray name = QFile::encodeName(target);

    struct stat old {};
    const bool exists = ::stat(name.constData(), &old) == 0;
    // The rename would replace a write-protected file all the same.
    if (exists && ::access(name.constData(), W_OK) != 0)
        return errnoText(errno);
    QByteArray temporary = name + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return errnoText(errno);
    // Keeping mode, owner and group is a courtesy: an unprivileged user may not be able to.
    if (exists) {
        static_cast<void>(::fchown(fd, old.st_uid, old.st_gid));
        static_cast<void>(::fchmod(fd, old.st_mode & 07777));
    } else {
        static_cast<void>(::fchmod(fd, newFileMode()));
    }

    QString failure;
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0)
        failure = errnoText(errno);
    if (::close(fd) != 0 && failure.isEmpty())
        failure = errnoText(errno);
    if (failure.isEmpty() && ::rename(temporary.constData(), name.constData()) != 0)
        failure = errnoText(errno);
    if (!failure.isEmpty())
        ::unlink(temporary.constData());
    return failure;
}

} // namespace runtime
