/*
 * Runs queued actions one at a time on a dedicated thread. AddAction marks the entry's key busy
 * and queues it, ThreadProc takes the entry out and runs it through ExecuteQueueData, and the key
 * is freed whether the action succeeds, throws or is dropped by a stop. Everything the loop needs
 * between actions sits in a shared State, so a worker that stops itself can finish its loop
 * detached. A worker goes from not started to running to stopped, and never back.
 */
#include "net/queue/QueueAction.h"

#include <pthread.h>

#include <exception>

#include "net/log/LOGWriter.h"

namespace vnet {

namespace detail {

// The failure's text, then each nested cause on its own line after a blank.
std::string DescribeQueueFailure(std::exception_ptr failure) {
    std::string text;
    bool first = true;
    while (failure) {
        std::exception_ptr next;
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            text += first ? e.what() : std::string("\n ") + e.what();
            try {
                // Throws only when the exception carries a nested cause; otherwise next stays null
                // and the loop ends.
                std::rethrow_if_nested(e);
            } catch (...) {
                next = std::current_exception();
            }
        } catch (...) {
            text += first ? "unknown failure" : "\n unknown failure";
        }
        first = false;
        failure = next;
    }
    return text;
}

}  // namespace detail

// Held by both the object and its worker thread, so it lasts until the later of the two lets go.
struct QueueAction::State {
    std::mutex mutex;
    std::condition_variable wake;
    PrioritableQueue<QueueData> m_QueueActions;
    bool _isRunning = true;
    bool started = false;
    bool executing = false;
    // Kept as a raw atomic count so it can be read without the mutex. It starts at the creation
    // time, so a new worker does not look long idle.
    std::atomic<Clock::rep> lastCompleted{Clock::now().time_since_epoch().count()};
    std::string workerName;
};

namespace {

void FreeKey(const QueueData& data) {
    if (data.userQueryChecker) {
        data.userQueryChecker->StopQuery(data.key);
    }
}

}  // namespace

QueueAction::QueueAction() : state_(std::make_shared<State>()) {}

QueueAction::~QueueAction() {
    StopQueueAction();
}

void QueueAction::StartQueueAction() {
    std::lock_guard life(lifecycle_);
    {
        std::lock_guard lock(state_->mutex);
        // _isRunning starts true and is only ever cleared, so this refuses both a second start and
        // a start after a stop.
        if (state_->started || !state_->_isRunning) {
            return;
        }
        state_->started = true;
        // Copied now so that the worker can name its exception log without calling back into the
        // object.
        state_->workerName = WorkerName();
    }
    _thread = std::thread(&QueueAction::ThreadProc, this, state_);
}

void QueueAction::StopQueueAction() {
    std::thread worker;
    {
        std::lock_guard life(lifecycle_);
        // Moving the handle out under the lock lets only one caller join or detach it; a later
        // caller gets an empty handle and returns without waiting.
        worker = std::move(_thread);
    }
    QueueData dropped;
    {
        std::lock_guard lock(state_->mutex);
        state_->_isRunning = false;
        // Entries that will never run must not leave their keys busy.
        while (state_->m_QueueActions.TryDequeue(dropped)) {
            FreeKey(dropped);
        }
    }
    state_->wake.notify_all();
    if (!worker.joinable()) {
        return;
    }
    if (worker.get_id() == std::this_thread::get_id()) {
        // An action stopping its own worker: the loop ends when it returns.
        worker.detach();
    } else {
        worker.join();
    }
}

void QueueAction::AddAction(std::function<void()> action, std::shared_ptr<UserQueryChecker> userQueryChecker,
                            const std::string& key, PriorityType priorityType) {
    {
        std::lock_guard lock(state_->mutex);
        if (!state_->started || !state_->_isRunning) {
            return;
        }
        if (userQueryChecker) {
            // Marking the key, queueing the entry and checking for a stop share one lock.
            // Otherwise the worker could free the key before it was marked, or an entry could slip
            // in after the stop had emptied the queue and leave its key busy.
            userQueryChecker->StartQuery(key);
        }
        state_->m_QueueActions.Enqueue(QueueData{std::move(action), key, std::move(userQueryChecker)},
                                       priorityType);
    }
    state_->wake.notify_one();
}

void QueueAction::ExecuteQueueData(QueueData& queueData) {
    // The destructor frees the key on normal return and on a throw alike.
    struct KeyRelease {
        const QueueData& data;
        ~KeyRelease() { FreeKey(data); }
    } release{queueData};
    queueData.action();
}

void QueueAction::ThreadProc(QueueAction* self, std::shared_ptr<State> state) {
    for (;;) {
        QueueData data;
        {
            std::unique_lock lock(state->mutex);
            for (;;) {
                if (!state->_isRunning) {
                    return;
                }
                if (state->m_QueueActions.TryDequeue(data)) {
                    // Set under the lock that covered the dequeue, so IsIdle cannot see an entry
                    // as neither queued nor running.
                    state->executing = true;
                    break;
                }
                // Refreshed each time the queue is found empty, just before sleeping, so idle time
                // counts from the end of the last burst of work.
                state->lastCompleted.store(Clock::now().time_since_epoch().count());
                // The predicate is checked under the same lock AddAction
                // takes, so an entry added just before the wait is not missed.
                state->wake.wait(lock,
                                 [&] { return !state->_isRunning || state->m_QueueActions.Count() > 0; });
            }
        }
        try {
            if (data.action) {
                self->ExecuteQueueData(data);
            } else {
                // An empty action is skipped instead of raising bad_function_call, but its key
                // still has to be freed.
                FreeKey(data);
            }
        } catch (...) {
            // An exception leaving the thread function would end the process, so it is turned into
            // a log line here.
            LOGWriter::StaticWrite(state->workerName + "_exceptions.log",
                                   detail::DescribeQueueFailure(std::current_exception()));
        }
        std::lock_guard lock(state->mutex);
        // Cleared only after a failure has been handed to the log, so the worker does not count as
        // idle before then.
        state->executing = false;
    }
}

std::size_t QueueAction::QueueCount() const {
    // The queue has its own lock, so the state mutex is not needed for a lone count.
    return state_->m_QueueActions.Count();
}

QueueAction::Clock::time_point QueueAction::LastCompletedQueue() const {
    return Clock::time_point(Clock::duration(state_->lastCompleted.load()));
}

bool QueueAction::IsIdle() const {
    std::lock_guard lock(state_->mutex);
    return !state_->executing && state_->m_QueueActions.Count() == 0;
}

bool QueueAction::IsRunning() const {
    std::lock_guard lock(state_->mutex);
    return state_->started && state_->_isRunning;
}

void QueueAction::SetThreadName(const std::string& name) {
    // Keeps StopQueueAction from moving the handle away while it is in use.
    std::lock_guard life(lifecycle_);
    if (_thread.joinable()) {
        // Linux limits thread names to 15 characters.
        pthread_setname_np(_thread.native_handle(), name.substr(0, 15).c_str());
    }
}

}  // namespace vnet
