#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

namespace store {

class Database;

/// For as long as it lives, asks the system every few milliseconds to start writing the pages of
/// the connection's file that are waiting in memory, so that the sync of each commit finds little
/// left to write. Where the file cannot be opened again or no thread can be started, it does nothing.
class EarlyWriteback {
public:
    explicit EarlyWriteback(Database& db);
    ~EarlyWriteback();
    EarlyWriteback(const EarlyWriteback&) = delete;
    EarlyWriteback& operator=(const EarlyWriteback&) = delete;

private:
    void run(std::stop_token stop);

    int m_fd = -1;
    std::mutex m_mutex;
    std::condition_variable_any m_wake;
    std::jthread m_thread;
};

} // namespace store
