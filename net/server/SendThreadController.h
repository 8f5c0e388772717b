// Action send threads for server applications: each connection's actions run
// in order on the worker picked by its number, so one connection's sends
// never race each other while different connections spread over the workers.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "net/queue/QueueAction.h"

namespace vnet {

class CSocket;

// A plain worker; named so its failures land in "SendThread_exceptions.log".
class SendThread : public QueueAction {
public:
    ~SendThread() override { StopQueueAction(); }

protected:
    std::string WorkerName() const override { return "SendThread"; }
};

class SendThreadController {
public:
    static SendThreadController& Instance();

    // Makes and starts `count` workers (at least one), replacing any earlier ones.
    void StartSendThreads(int count);
    // Queues the action at Low priority on worker SocketID modulo the worker
    // count; dropped (false) before StartSendThreads.
    bool AddAction(const CSocket& socket, std::function<void()> action);
    int ThreadCount() const;
    void StopSendThreads();

private:
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<SendThread>> _sendThreads;
};

}  // namespace vnet
