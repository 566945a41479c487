#include "ChildProcess.h"

#include "TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

namespace {

constexpr uid_t nobody = 65534;

// Every folder down to the test's own must let the child in.
void openPathTo(const QString& folder)
{
    for (QDir dir(folder); !dir.isRoot(); dir.cdUp()) {
        const QByteArray name = QFile::encodeName(dir.absolutePath());
        struct stat st {};
        if (::stat(name.constData(), &st) == 0 && (st.st_mode & 0001) == 0)
            ::chmod(name.constData(), (st.st_mode & 07777) | 0111);
    }
}

} // namespace

int runInChild(const std::function<int()>& body, const ChildLimits& limits)
{
    if (limits.unprivileged)
        openPathTo(tempFolder());
    const pid_t pid = ::fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        if (limits.unprivileged && (::setgid(nobody) != 0 || ::setuid(nobody) != 0) && ::geteuid() == 0)
            ::_exit(125);
        if (limits.fileSizeLimit) {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{static_cast<rlim_t>(*limits.fileSizeLimit), static_cast<rlim_t>(*limits.fileSizeLimit)};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                ::_exit(126);
        }
        // _exit: the child must not run the parent's exit handlers or flush its buffers a second time.
        ::_exit(body());
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace testsupport
