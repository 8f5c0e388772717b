// A worker that runs packet handlers one after another, in the order they
// were queued, for connections that are still up. SocketT needs the flags
// `SendPacket` and `bIsConnected` (bool, atomic bool, or callables).
#pragma once

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <type_traits>

#include "net/PacketReader.h"
#include "net/log/LOGWriter.h"
#include "net/log/LogClock.h"
#include "net/queue/QueueAction.h"

namespace vnet {

namespace detail {

// Picks the reading at compile time: call it if callable, else use load() if it has one, else
// convert to bool. A std::atomic<bool> takes the second path, a plain bool the third.
template <class F>
bool ReadFlag(const F& flag) {
    if constexpr (std::is_invocable_r_v<bool, const F&>) {
        return flag();
    } else if constexpr (requires { flag.load(); }) {
        return flag.load();
    } else {
        return static_cast<bool>(flag);
    }
}

}  // namespace detail

// One queued handler call. The shared pointers keep socket and packet alive until the entry is
// done; Action receives a raw packet pointer, which may be null and is owned by the entry.
template <class SocketT>
struct SocketPacketActionData {
    std::shared_ptr<SocketT> Socket;
    std::shared_ptr<PacketReader> Pkt;
    std::function<void(PacketReader*)> Action;
};

// Unlike QueueAction, this worker has a single queue without priorities or keys, and it can be
// started again after a stop because each start creates a new State. Producers copy the State
// pointer under lifecycle_ and then lock only that State, so they never hold both mutexes.
template <class SocketT>
class SocketPacketQueueAction {
public:
    using Entry = SocketPacketActionData<SocketT>;

    SocketPacketQueueAction() = default;
    explicit SocketPacketQueueAction(bool start) {
        if (start) {
            StartQueueAction();
        }
    }
    // A derived class whose OnHandlePacket uses its own members must call StopQueueAction in its
    // own destructor, since those members are gone when this one runs.
    virtual ~SocketPacketQueueAction() { StopQueueAction(); }
    SocketPacketQueueAction(const SocketPacketQueueAction&) = delete;
    SocketPacketQueueAction& operator=(const SocketPacketQueueAction&) = delete;

    void StartQueueAction() {
        std::lock_guard life(lifecycle_);
        // Already running, so the call changes nothing. After a stop the handle is empty and a
        // start goes through.
        if (_thread.joinable()) {
            return;
        }
        // A new State leaves the old one, with stop set, to any detached worker still finishing
        // its handler.
        state_ = std::make_shared<State>();
        _thread = std::thread(&SocketPacketQueueAction::ThreadProc, this, state_);
    }

    // From another thread, waits for the handler in progress; from the
    // worker itself, does not.
    void StopQueueAction() {
        std::thread worker;
        std::shared_ptr<State> state;
        {
            std::lock_guard life(lifecycle_);
            worker = std::move(_thread);
            // state_ itself stays in place, so a later AddAction finds the stop flag and returns
            // false.
            state = state_;
        }
        // Nothing was ever started, so there is nothing to stop.
        if (!state) {
            return;
        }
        {
            std::lock_guard lock(state->mutex);
            state->stop = true;
            // Waiting entries are dropped without running their handlers, which also lets go of
            // their sockets and packets.
            state->m_QueueActions.clear();
        }
        state->wake.notify_all();
        if (worker.joinable()) {
            // A thread cannot join itself. The detached worker sees the stop flag once its handler
            // returns, and leaves its loop.
            if (worker.get_id() == std::this_thread::get_id()) {
                worker.detach();
            } else {
                worker.join();
            }
        }
    }

    void SetThreadName(const std::string& name) {
        std::lock_guard life(lifecycle_);
        if (_thread.joinable()) {
            pthread_setname_np(_thread.native_handle(), name.substr(0, 15).c_str());
        }
    }

    // Returns false (and drops the entry) when the worker is not running.
    bool AddAction(std::shared_ptr<SocketT> socket, std::shared_ptr<PacketReader> pkt,
                   std::function<void(PacketReader*)> action) {
        std::shared_ptr<State> state;
        {
            std::lock_guard life(lifecycle_);
            // If a stop and restart happen after this copy, the entry meets the old State and is
            // refused, not moved to the new one.
            state = state_;
        }
        if (!state) {
            return false;
        }
        {
            std::lock_guard lock(state->mutex);
            if (state->stop) {
                return false;
            }
            state->m_QueueActions.push_back(Entry{std::move(socket), std::move(pkt), std::move(action)});
        }
        state->wake.notify_one();
        return true;
    }

    // Runs on the worker thread, so the flags are read when the entry's turn comes, not when it
    // was queued. SendPacket must be true for every entry; bIsConnected matters only when there is
    // a packet. An entry with a null Pkt therefore still runs on a socket that is not connected.
    virtual void OnHandlePacket(Entry& data) {
        if (!data.Socket || !detail::ReadFlag(data.Socket->SendPacket)) {
            return;
        }
        if (data.Pkt && !detail::ReadFlag(data.Socket->bIsConnected)) {
            return;
        }
        if (data.Action) {
            data.Action(data.Pkt.get());
        }
    }

    // Counts waiting entries only; one being handled has already left the queue. Gives 0 before
    // the first start.
    std::size_t QueueCount() const {
        std::shared_ptr<State> state;
        {
            std::lock_guard life(lifecycle_);
            state = state_;
        }
        if (!state) {
            return 0;
        }
        std::lock_guard lock(state->mutex);
        return state->m_QueueActions.size();
    }

protected:
    virtual std::string WorkerName() const { return "SocketPacketQueueAction"; }

private:
    // Shared by the object and its worker, so a detached worker can still read the stop flag
    // safely after its handler returns.
    struct State {
        std::mutex mutex;
        std::condition_variable wake;
        std::deque<Entry> m_QueueActions;
        bool stop = false;
    };

    static void ThreadProc(SocketPacketQueueAction* self, std::shared_ptr<State> state) {
        // Built once up front so that logging a failure does not need the object, even after a
        // handler has stopped its own worker.
        const std::string logName = self->WorkerName() + "_exceptions.log";
        for (;;) {
            Entry entry;
            {
                std::unique_lock lock(state->mutex);
                state->wake.wait(lock, [&] { return state->stop || !state->m_QueueActions.empty(); });
                // Tested before taking an entry, so a stop wins over anything still queued.
                if (state->stop) {
                    return;
                }
                entry = std::move(state->m_QueueActions.front());
                state->m_QueueActions.pop_front();
            }
            // Entries without a socket are skipped here, so an override of OnHandlePacket gets no
            // null Socket from the worker.
            if (!entry.Socket) {
                continue;
            }
            try {
                self->OnHandlePacket(entry);
            } catch (...) {
                // One failing handler costs only its own entry: the failure is logged with its
                // date and the loop goes on.
                LOGWriter::StaticWrite(logName, "[" + logclock::DateTime(std::chrono::system_clock::now()) +
                                                    "] - " +
                                                    detail::DescribeQueueFailure(std::current_exception()));
            }
        }
    }

    // Guards state_ and _thread; the queue and stop flag are guarded by the State's own mutex.
    mutable std::mutex lifecycle_;
    std::shared_ptr<State> state_;
    std::thread _thread;
};

}  // namespace vnet
