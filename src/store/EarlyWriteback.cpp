#include "EarlyWriteback.h"

#include "Database.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <system_error>

namespace store {

namespace {

constexpr std::chrono::milliseconds interval{5};

} // namespace

EarlyWriteback::EarlyWriteback(Database& db)
{
    const char* path = sqlite3_db_filename(db.handle(), "main");
    if (!path || !*path)
        return;
    m_fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (m_fd < 0)
        return;
    try {
        m_thread = std::jthread([this](std::stop_token stop) { run(stop); });
    } catch (const std::system_error&) {
        // The commits sync all the same, only later.
    }
}

EarlyWriteback::~EarlyWriteback()
{
    if (m_thread.joinable()) {
        m_thread.request_stop();
        m_thread.join();
    }
    if (m_fd >= 0)
        ::close(m_fd);
}

void EarlyWriteback::run(std::stop_token stop)
{
    std::unique_lock lock(m_mutex);
    while (!m_wake.wait_for(lock, stop, interval, [] { return false; }) && !stop.stop_requested()) {
        // Starts the writing and returns; a failure only leaves the pages to the commit's sync.
        ::sync_file_range(m_fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    }
}

} // namespace store
