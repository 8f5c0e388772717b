#include "net/socket/IoService.h"

namespace vnet {
namespace {

std::atomic<int> g_threadCount{2};
thread_local bool t_onIoThread = false;

}  // namespace

IoService::IoService() : work_(asio::make_work_guard(context_)) {
    const int count = std::max(1, g_threadCount.load());
    for (int i = 0; i < count; ++i) {
        threads_.emplace_back([this] {
            t_onIoThread = true;
            for (;;) {
                try {
                    context_.run();
                    return;
                } catch (...) {
                    // A handler that throws must not end the I/O thread; the
                    // connection code catches its own errors, so this is a bug guard.
                }
            }
        });
    }
}

IoService::~IoService() {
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
