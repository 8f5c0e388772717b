/*
 * Lets any thread queue callables in one mutex-guarded, process-wide list, which a later call
 * empties and runs in order.
 */
#include "engine/MainThread.h"

#include <deque>
#include <mutex>
#include <string>

#include "engine/Log.h"

namespace engine {
namespace {

struct Queue {
    std::mutex mutex;
    std::deque<std::function<void()>> items;
};

Queue& TheQueue() {
    static Queue q;
    return q;
}

}  // namespace

void MainThread::Post(std::function<void()> work) {
    if (!work) {
        return;
    }
    auto& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.items.push_back(std::move(work));
}

void MainThread::Drain() {
    std::deque<std::function<void()>> batch;
    {
        auto& q = TheQueue();
        std::lock_guard lock(q.mutex);
        // Swapping the list out keeps the lock short and lets the tasks run unlocked, so a task
        // that calls Post() does not deadlock on the non-recursive mutex.
        batch.swap(q.items);
    }
    for (auto& work : batch) {
        // Caught per task, so one failure does not cost the rest of the batch.
        try {
            work();
        } catch (const std::exception& e) {
            Log::Error(std::string("Main-thread task failed: ") + e.what());
        } catch (...) {
            Log::Error("Main-thread task failed");
        }
    }
}

void MainThread::Clear() {
    auto& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.items.clear();
}

std::size_t MainThread::PendingCount() {
    auto& q = TheQueue();
    std::lock_guard lock(q.mutex);
    return q.items.size();
}

}  // namespace engine
