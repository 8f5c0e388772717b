/*
 * Runs one process-wide asio context on a small pool of threads, both created by the first call
 * that asks for the context. The work guard keeps the threads inside run() while nothing is
 * queued. At process exit the registered hooks run first, then the context is stopped and the
 * threads are joined.
 */
#include "net/socket/IoService.h"

#include <mutex>
#include <string>

#include "net/socket/SocketLog.h"

namespace vnet {
namespace {

std::atomic<int> g_threadCount{2};
thread_local bool t_onIoThread = false;

// Allocated once and never freed, so the lock and the hook list outlast the static objects
// destroyed at exit.
std::mutex& HookMutex() {
    static auto* m = new std::mutex();
    return *m;
}
std::vector<std::function<void()>>& Hooks() {
    static auto* hooks = new std::vector<std::function<void()>>();
    return *hooks;
}

}  // namespace

IoService::IoService() : work_(asio::make_work_guard(context_)) {
    // At least one thread starts, even after SetThreadCount(0).
    const int count = std::max(1, g_threadCount.load());
    for (int i = 0; i < count; ++i) {
        threads_.emplace_back([this] {
            t_onIoThread = true;
            for (;;) {
                try {
                    context_.run();
                    return;
                } catch (const std::exception& e) {
                    // A handler that throws must not end the I/O thread; the
                    // connection code catches its own errors, so this is a bug guard.
                    socketlog::Write(SocketLogLevel::Error, std::string("I/O handler failed: ") + e.what());
                } catch (...) {
                    socketlog::Write(SocketLogLevel::Error, "I/O handler failed");
                }
            }
        });
    }
}

IoService::~IoService() {
    std::vector<std::function<void()>> hooks;
    {
        std::lock_guard lock(HookMutex());
        // The hooks are taken out under the lock and run outside it, so a hook that calls
        // AtShutdown does not deadlock.
        hooks.swap(Hooks());
    }
    for (auto& hook : hooks) {
        hook();
    }
    work_.reset();
    context_.stop();
    for (auto& t : threads_) {
        if (t.joinable()) {
            t.join();
        }
    }
}

IoService& IoService::Instance() {
    static IoService instance;
    return instance;
}

asio::io_context& IoService::Context() {
    return Instance().context_;
}

void IoService::SetThreadCount(int count) {
    g_threadCount = count;
}

bool IoService::OnIoThread() {
    return t_onIoThread;
}

}  // namespace vnet

namespace vnet {

void IoService::AtShutdown(std::function<void()> hook) {
    std::lock_guard lock(HookMutex());
    Hooks().push_back(std::move(hook));
}

}  // namespace vnet
