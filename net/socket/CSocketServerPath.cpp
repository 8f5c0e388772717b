// The process-wide pieces of the server path: send threads and the pools of
// per-operation objects, made once when the first listener starts.
#include <mutex>

#include "net/log/Console.h"
#include "net/server/AsyncEventArgsPool.h"
#include "net/server/SendThreadNew.h"
#include "net/socket/CSocket.h"
#include "net/socket/IoService.h"

namespace vnet {

std::atomic<int> CSocket::SendThreadCount{1};
std::atomic<int> CSocket::SetSendThreadType{1};
std::atomic<uint64_t> CSocket::CreatedSocketCount{0};

namespace {

// Small at first; each pool grows by one object whenever it is empty.
constexpr int kInitialPoolObjects = 8;

struct ServerPath {
    std::mutex mutex;
    bool initialized = false;
    std::vector<std::shared_ptr<SendThreadNew>> threads;
    AsyncEventArgsPool* receivePool = nullptr;
    AsyncEventArgsPool* sendPool = nullptr;
};

// Never destroyed: connections may return objects while the process exits.
ServerPath& Path() {
    static auto* path = new ServerPath();
    return *path;
}

}  // namespace

void CSocket::InitializeReceiveSendPool() {
    ServerPath& p = Path();
    std::lock_guard lock(p.mutex);
    if (p.initialized) {
        return;
    }
    p.initialized = true;
    // Constructed now if not yet, so its exit-time teardown comes after ours.
    IoService::Context();
    IoService::AtShutdown([] {
        for (const auto& t : SendThreadNews()) {
            t->Stop();
        }
    });
    const int count = std::max(1, SendThreadCount.load());
    for (int i = 0; i < count; ++i) {
        p.threads.push_back(std::make_shared<SendThreadNew>(i));
    }
    Console::WriteLine("SendThreadNew Created " + std::to_string(count) + "x");
    p.receivePool = new AsyncEventArgsPool(kInitialPoolObjects, static_cast<int>(kServerReceiveSize));
    // A send object carries the batch it sends, so it needs no buffer of its own.
    p.sendPool = new AsyncEventArgsPool(kInitialPoolObjects, 0);
}

std::shared_ptr<SendThreadNew> CSocket::GetSendThread() {
    ServerPath& p = Path();
    std::lock_guard lock(p.mutex);
    if (p.threads.empty()) {
        return nullptr;
    }
    const uint64_t n = CreatedSocketCount.fetch_add(1);
    std::vector<std::size_t> counts;
    for (const auto& t : p.threads) {
        counts.push_back(t->Count());
    }
    return p.threads[SendThreadNew::Choose(n, SetSendThreadType.load(), counts)];
}

void CSocket::WriteThreadUserCounts() {
    std::string line;
    for (const auto& t : SendThreadNews()) {
        if (t->Count() > 0) {
            line += "[" + std::to_string(t->Index()) + " -> Count:" + std::to_string(t->Count()) + "]\n";
        }
    }
    Console::WriteLine(line);
}

AsyncEventArgsPool* CSocket::ReceivePool() {
    std::lock_guard lock(Path().mutex);
    return Path().receivePool;
}

AsyncEventArgsPool* CSocket::NewSendPool() {
    std::lock_guard lock(Path().mutex);
    return Path().sendPool;
}

std::vector<std::shared_ptr<SendThreadNew>> CSocket::SendThreadNews() {
    std::lock_guard lock(Path().mutex);
    return Path().threads;
}

}  // namespace vnet
