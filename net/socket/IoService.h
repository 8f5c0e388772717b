// The process's asynchronous I/O: one io_context run by a few threads, on
// which every connection's receives, writes and timers complete.
#pragma once

#include <asio.hpp>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace vnet {

class IoService {
public:
    // Starts the threads on first use.
    static asio::io_context& Context();
    // Threads that run the context; takes effect only before first use.
    static void SetThreadCount(int count);
    // True on one of the I/O threads.
    static bool OnIoThread();
    // Runs at process exit before the context goes away, so threads that
    // post to it (the send threads) stop first.
    static void AtShutdown(std::function<void()> hook);

private:
    IoService();
    ~IoService();
    static IoService& Instance();

    asio::io_context context_;
    asio::executor_work_guard<asio::io_context::executor_type> work_;
    std::vector<std::thread> threads_;
};

}  // namespace vnet
