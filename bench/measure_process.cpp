// measure_process <result file> <program> <argument>...: runs the program and writes its exit status,
// wall time in seconds and peak resident memory in KiB to the result file. The benchmark cannot read
// the peak of a child of its own: Linux counts the memory of the process that started a program into
// the program's peak, so the measured program is started from this small process instead.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: measure_process <result file> <program> <argument>...\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0)
        return 1;
    if (pid == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return 1;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out)
        return 1;
    const int exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    const bool written = std::fprintf(out, "%d %.6f %ld\n", exitCode, seconds, usage.ru_maxrss) > 0;
    return std::fclose(out) == 0 && written ? 0 : 1;
}
