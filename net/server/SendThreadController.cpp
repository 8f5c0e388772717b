#include "net/server/SendThreadController.h"

#include "net/socket/CSocket.h"

namespace vnet {

SendThreadController& SendThreadController::Instance() {
    // Never destroyed: workers may still run while the process exits.
    static auto* instance = new SendThreadController();
    return *instance;
}

void SendThreadController::StartSendThreads(int count) {
    std::vector<std::shared_ptr<SendThread>> threads;
    for (int i = 0; i < std::max(1, count); ++i) {
        auto t = std::make_shared<SendThread>();
        t->StartQueueAction();
        threads.push_back(std::move(t));
    }
    std::vector<std::shared_ptr<SendThread>> old;
    {
        std::lock_guard lock(mutex_);
        old.swap(_sendThreads);
        _sendThreads = std::move(threads);
    }
    for (auto& t : old) {
        t->StopQueueAction();
    }
}

bool SendThreadController::AddAction(const CSocket& socket, std::function<void()> action) {
    std::shared_ptr<SendThread> worker;
    {
        std::lock_guard lock(mutex_);
        if (_sendThreads.empty()) {
            return false;
        }
        const auto n = static_cast<uint64_t>(socket.SocketID());
        worker = _sendThreads[n % _sendThreads.size()];
    }
    worker->AddAction(std::move(action), nullptr, "", PriorityType::Low);
    return true;
}

int SendThreadController::ThreadCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(_sendThreads.size());
}

void SendThreadController::StopSendThreads() {
    std::vector<std::shared_ptr<SendThread>> old;
    {
        std::lock_guard lock(mutex_);
        old.swap(_sendThreads);
    }
    for (auto& t : old) {
        t->StopQueueAction();
    }
}

}  // namespace vnet
