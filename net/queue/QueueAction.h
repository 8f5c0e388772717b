// A worker thread with a three-level queue of actions. Entries of one worker
// run one after another on its thread; a failing action is logged to
// "<WorkerName>_exceptions.log" and the worker goes on.
//
// A derived class whose ExecuteQueueData touches its own members must call
// StopQueueAction() in its destructor, before those members go away.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "net/queue/PrioritableQueue.h"
#include "net/queue/UserQueryChecker.h"

namespace vnet {

namespace detail {
// The failure's message, then each nested cause after a line break and a blank.
std::string DescribeQueueFailure(std::exception_ptr failure);
}  // namespace detail

struct QueueData {
    std::function<void()> action;
    std::string key;
    std::shared_ptr<UserQueryChecker> userQueryChecker;
};

class QueueAction {
public:
    using Clock = std::chrono::steady_clock;

    QueueAction();
    virtual ~QueueAction();
    QueueAction(const QueueAction&) = delete;
    QueueAction& operator=(const QueueAction&) = delete;

    // Starts the worker once; a stopped worker is not started again.
    void StartQueueAction();
    // Stops the worker and drops what is still queued. From another thread it
    // waits for the action in progress to return; from the worker's own
    // thread (an action stopping its worker) it does not wait.
    void StopQueueAction();

    // Dropped when the worker is not running; otherwise marks key busy in
    // the guard (when given), queues the entry and wakes the worker.
    virtual void AddAction(std::function<void()> action, std::shared_ptr<UserQueryChecker> userQueryChecker,
                           const std::string& key, PriorityType priorityType);
    // Runs the action; the guard's key is freed afterwards even when it fails.
    virtual void ExecuteQueueData(QueueData& queueData);

    std::size_t QueueCount() const;
    // When the worker last found its queue empty.
    Clock::time_point LastCompletedQueue() const;
    // Nothing queued and nothing running.
    bool IsIdle() const;
    bool IsRunning() const;
    void SetThreadName(const std::string& name);

protected:
    // Names the "_exceptions.log" file of this worker.
    virtual std::string WorkerName() const { return "QueueAction"; }

private:
    struct State;
    static void ThreadProc(QueueAction* self, std::shared_ptr<State> state);

    std::shared_ptr<State> state_;
    std::thread _thread;
    std::mutex lifecycle_;
};

}  // namespace vnet
