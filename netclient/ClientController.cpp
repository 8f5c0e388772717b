/*
 * Carries payloads and connection events from a connection's own threads to the main thread
 * through one mutex-guarded Shared state. BeginConnect raises the generation and wires the events
 * that write to that state. Update reads it in a fixed order: the connected hook, the queued
 * payloads through HandlePacket and Dispatch, then the disconnect hook. The generation stored with
 * a payload decides whether it is handled, waits or is dropped. Hooks, handlers and calls into the
 * connection run with the mutex released, because they can come back to methods that lock it.
 */
#include "netclient/ClientController.h"

#include <fmt/format.h>
#include <algorithm>
#include <deque>
#include <mutex>
#include <optional>

#include "engine/Log.h"
#include "engine/MainThread.h"
#include "net/Packets.h"
#include "net/log/VLogger.h"
#include "netclient/NetWorker.h"

namespace game {

// The controller owns this state through a shared_ptr, and the event handlers hold it weakly, so a
// late event finds it either whole or gone. Enqueue and NoteDisconnect lock the mutex themselves
// and must not be called with it held; PopFront and Recount expect the caller to hold it.
struct ClientController::Shared {
    struct Entry {
        uint64_t generation;
        vnet::PacketReader reader;
        // Kept apart from the reader because the reader has been moved out by the time PopFront
        // subtracts the size.
        std::size_t size;
    };

    mutable std::mutex mutex;
    // Generations never decrease from front to back: Enqueue accepts only the newest one, and that
    // number only grows.
    std::deque<Entry> receivedPackets;
    // Equals the sum of the entries' sizes; whatever changes the deque must adjust it under the
    // same lock.
    std::size_t queuedBytes = 0;
    std::shared_ptr<vnet::CClient> client;
    // Of the newest connection; payloads queued directly before the first
    // Connect count as generation 1.
    uint64_t generation = 1;
    // Connections up to this one have had their disconnect hook.
    uint64_t closedGeneration = 0;
    // A connection whose disconnect was noticed and whose hook has not run.
    uint64_t disconnectPending = 0;
    bool connectedPending = false;
    bool receivedAny = false;
    vnet::CSocket::CloseCause lastCause;

    // False when the queue is full: the connection must go.
    bool Enqueue(uint64_t gen, const vnet::PacketReader& reader) {
        std::lock_guard lock(mutex);
        // A late payload of a replaced or closed connection is dropped but still answers true,
        // since false would make the handler tear the connection down for a full queue.
        if (gen != generation || gen <= closedGeneration) {
            return true;
        }
        const std::size_t size = reader.Lenght();
        // The count may reach its limit and the bytes may equal theirs. With a byte limit of 100
        // and 90 queued, a payload of 10 fits and one of 11 is refused.
        if (receivedPackets.size() >= MaxQueuedPackets.load() || queuedBytes + size > MaxQueuedBytes.load()) {
            return false;
        }
        receivedPackets.push_back({gen, reader, size});
        queuedBytes += size;
        receivedAny = true;
        return true;
    }

    void PopFront() {
        queuedBytes -= receivedPackets.front().size;
        receivedPackets.pop_front();
    }

    void Recount() {
        queuedBytes = 0;
        for (const Entry& e : receivedPackets) {
            queuedBytes += e.size;
        }
    }

    void NoteDisconnect(uint64_t gen, vnet::CSocket::CloseCause cause) {
        std::lock_guard lock(mutex);
        // An older connection that reports late must not overwrite the cause of the newest one; it
        // is recorded only while no cause is known at all.
        if (gen >= generation || lastCause.side == vnet::CSocket::CloseSide::None) {
            lastCause = std::move(cause);
        }
        if (gen == generation) {
            client.reset();
        }
        // A disconnect can be noted twice, first by Disconnect and then by the socket's event. The
        // second finds its generation already pending or already closed, so the hook does not run
        // again.
        if (gen > closedGeneration && gen > disconnectPending) {
            disconnectPending = gen;
        }
    }
};

ClientController::ClientController(std::span<const ReceiveRow> table)
    : shared_(std::make_shared<Shared>()), table_(table) {}

// Inside the destructor this call reaches ClientController's own OnDestroy, even if a subclass
// overrides it. If it has run before, it finds no connection and an empty queue.
ClientController::~ClientController() {
    OnDestroy();
}

// Returns a copy, so the connection stays alive for the caller even if another thread resets the
// shared pointer meanwhile.
std::shared_ptr<vnet::CClient> ClientController::client() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->client;
}

bool ClientController::ReceivedAnyPacket() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->receivedAny;
}

std::size_t ClientController::QueuedPackets() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->receivedPackets.size();
}

vnet::CSocket::CloseCause ClientController::LastCloseCause() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->lastCause;
}

std::size_t ClientController::QueuedBytes() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->queuedBytes;
}

std::shared_ptr<vnet::CClient> ClientController::BeginConnect(const std::string& ip, int port) {
    auto connection = std::make_shared<vnet::CClient>();
    uint64_t gen = 0;
    {
        std::lock_guard lock(shared_->mutex);
        if (shared_->client) {
            return nullptr;
        }
        // From here on payloads of earlier generations are stale. The first connection gets 2, so
        // anything queued directly before it, as generation 1, is dropped if it has not been
        // drained yet.
        gen = ++shared_->generation;
        shared_->client = connection;
        shared_->receivedAny = false;
        // Clears a connected event of the previous connection that Update has not consumed, which
        // would otherwise be reported for this one.
        shared_->connectedPending = false;
    }
    engine::Log::Info(fmt::format("Connecting - {0}:{1}", ip, port));
    // The connection's threads may outlive this component: they reach only
    // the shared state, and only while it exists.
    std::weak_ptr<Shared> weak = shared_;
    // The handler is stored in the connection itself; a strong pointer here would be a cycle that
    // keeps the connection alive.
    std::weak_ptr<vnet::CClient> weakConnection = connection;
    connection->OnPacketHandle.Subscribe([weak, gen, weakConnection](vnet::PacketReader& reader) {
        auto s = weak.lock();
        // Enqueue has released the mutex when it returns, so a disconnect event raised by the
        // teardown below can lock it.
        if (!s || s->Enqueue(gen, reader)) {
            return;
        }
        // On the receive thread: the teardown stops the parse of this chunk
        // and writes the connection's one line with this cause.
        if (auto c = weakConnection.lock()) {
            c->DisconnectFor(
                vnet::CSocket::CloseSide::Fault,
                fmt::format("receive queue full: {} payloads or {} bytes wait for the main thread",
                            MaxQueuedPackets.load(), MaxQueuedBytes.load()));
        }
    });
    connection->OnConnected.Subscribe([weak, gen](const vnet::CSocket::Ptr&) {
        if (auto s = weak.lock()) {
            std::lock_guard lock(s->mutex);
            if (gen == s->generation) {
                s->connectedPending = true;
            }
        }
    });
    connection->OnDisconnected.Subscribe([weak, gen](const vnet::CSocket::Ptr& socket) {
        if (auto s = weak.lock()) {
            s->NoteDisconnect(gen, socket->Cause());
        }
    });
    // The library has already logged the reason of a socket error.
    connection->OnSocketErrorLog.Subscribe([](const std::string&) {});

    return connection;
}

bool ClientController::EndConnect(const std::shared_ptr<Shared>& shared,
                                  const std::shared_ptr<vnet::CClient>& connection, bool ok,
                                  const std::string& ip, int port) {
    engine::Log::Info(fmt::format("Connect state= {0} - {1}:{2}", ok ? "True" : "False", ip, port));
    std::lock_guard lock(shared->mutex);
    // Disconnect, OnDestroy or the peer's close may have emptied the slot, and a newer connect may
    // have filled it again. The result of an old attempt must not touch the newer connection.
    if (shared->client != connection) {
        return false;
    }
    if (!ok) {
        shared->client.reset();
    }
    return true;
}

void ClientController::Connect(const std::string& ip, int port, ConnectCallback callback) {
    const std::shared_ptr<vnet::CClient> connection = BeginConnect(ip, port);
    if (!connection) {
        return;
    }
    const bool ok = connection->Connect(ip, port);
    EndConnect(shared_, connection, ok, ip, port);
    // Called after EndConnect, so after a failure the slot is already free and the callback may
    // start another connect.
    if (callback) {
        callback(ok);
    }
}

void ClientController::ConnectAsync(const std::string& ip, int port, ConnectCallback callback) {
    const std::shared_ptr<vnet::CClient> connection = BeginConnect(ip, port);
    if (!connection) {
        return;
    }
    std::weak_ptr<Shared> weak = shared_;
    NetWorker::Start([weak, connection, ip, port, callback = std::move(callback)]() mutable {
        const bool ok = connection->Connect(ip, port);
        auto shared = weak.lock();
        bool current = false;
        if (shared) {
            std::lock_guard lock(shared->mutex);
            // The worker's own strong pointer keeps the connection alive through the blocking
            // connect, so only this comparison tells whether the controller still wants it.
            current = shared->client == connection;
        }
        if (!current) {
            // Disconnected or destroyed while connecting, possibly before the
            // socket was set up, when that request could not reach it.
            connection->ClearAllEvents();
            connection->Disconnect();
            return;
        }
        // The main thread's task holds the connection weakly: the controller's
        // state is its one owner.
        std::weak_ptr<vnet::CClient> weakConnection = connection;
        engine::MainThread::Post([weak, weakConnection, ok, ip, port, callback = std::move(callback)] {
            auto state = weak.lock();
            auto made = weakConnection.lock();
            // Checked again because Disconnect or a newer connect may have come between the
            // worker's check and this task; the callback is then skipped.
            if (!state || !made || !EndConnect(state, made, ok, ip, port)) {
                return;
            }
            if (callback) {
                callback(ok);
            }
        });
    });
}

void ClientController::Disconnect() {
    std::shared_ptr<vnet::CClient> connection;
    uint64_t gen = 0;
    {
        std::lock_guard lock(shared_->mutex);
        connection = std::move(shared_->client);
        shared_->client.reset();
        // Read under the same lock that takes the client, so the number belongs to this connection
        // even if another starts right after.
        gen = shared_->generation;
    }
    if (!connection) {
        return;
    }
    // The hook must follow even when a new connection replaces this one before
    // the teardown reports back.
    shared_->NoteDisconnect(gen, {vnet::CSocket::CloseSide::Local, ""});
    // The teardown can raise OnDisconnected, whose handler locks the mutex, so it must run outside
    // the block above.
    connection->Disconnect();
}

namespace {
ClientController::PacketObserver& Observer() {
    static ClientController::PacketObserver observer;
    return observer;
}
}  // namespace

void ClientController::SetPacketObserver(PacketObserver observer) {
    Observer() = std::move(observer);
}

void ClientController::NotePacket(bool sent, const vnet::Packet& packet) const {
    if (const PacketObserver& observer = Observer()) {
        observer(PacketNotice{sent, ControllerName(), packet.Opcode(), packet.Lenght()});
    }
}

void ClientController::SendPacket(vnet::PacketWriter& writer) {
    if (auto c = client()) {
        NotePacket(true, writer);
        c->Send(writer);
    } else {
        engine::Log::Error("Client Null");
    }
}

void ClientController::EnqueueReceivedPacket(const vnet::PacketReader& reader) {
    uint64_t gen = 0;
    {
        std::lock_guard lock(shared_->mutex);
        gen = shared_->generation;
    }
    // The result is ignored: with a full queue the payload is dropped and no connection is closed.
    // The same happens after the disconnect hook, until the next connect raises the generation.
    shared_->Enqueue(gen, reader);
}

void ClientController::DrainReceivedPackets() {
    std::size_t n = 0;
    {
        std::lock_guard lock(shared_->mutex);
        // The count is fixed up front, so payloads arriving during the handlers wait for a later
        // call. With 2500 queued, three calls take 1000, 1000 and 500; stale entries count too.
        n = std::min(shared_->receivedPackets.size(), kMaxPacketsPerFrame);
    }
    for (std::size_t i = 0; i < n; ++i) {
        std::optional<vnet::PacketReader> next;
        {
            std::lock_guard lock(shared_->mutex);
            auto& queue = shared_->receivedPackets;
            // A handler may have emptied the queue since the count was taken, for example through
            // OnDestroy.
            if (queue.empty()) {
                return;
            }
            const uint64_t gen = queue.front().generation;
            // A newer connection's payloads wait behind the older one's hook.
            if (shared_->disconnectPending != 0 && gen > shared_->disconnectPending) {
                return;
            }
            const bool stale = gen <= shared_->closedGeneration || gen < shared_->generation;
            if (!stale) {
                next.emplace(std::move(queue.front().reader));
            }
            shared_->PopFront();
        }
        if (!next) {
            continue;
        }
        NotePacket(false, *next);
        // The lock is taken anew for each payload and is free here, so a handler can send,
        // disconnect or connect. The next round then judges its entry by the changed state.
        HandlePacket(*next);
    }
}

void ClientController::Dispatch(vnet::PacketReader& reader) {
    const uint16_t opcode = reader.Opcode();
    // Binary search, so the table must be sorted by opcode. It yields the first row not below the
    // opcode: with rows 10, 20 and 30, opcode 25 lands on 30, hence the equality test below.
    const auto row = std::lower_bound(table_.begin(), table_.end(), opcode,
                                      [](const ReceiveRow& r, uint16_t op) { return r.opcode < op; });
    if (row == table_.end() || row->opcode != opcode) {
        vnet::VLogger::Write(fmt::format("{0} - Opcode Missing = {1}", ControllerName(), opcode),
                             vnet::LogType::Normal);
        return;
    }
    ReceiveTargets::Deliver(row->target, reader);
}

void ClientController::HandlePacket(vnet::PacketReader& reader) {
    const uint16_t opcode = reader.Opcode();
    auto logFailure = [&](std::string_view what) {
        const std::string previous =
            handledAny_ ? fmt::format("{0} ({1})", vnet::Packets::NameOf(previousOpcode_), previousOpcode_)
                        : std::string("none");
        engine::Log::Error(fmt::format(
            "{0} HandlePacket(PacketReader pkt) -> Opcode = {1} - {2} [{3}; previous opcode {4}; offset "
            "{5}; {6} bytes unread]",
            ControllerName(), opcode, what, vnet::Packets::NameOf(opcode), previous, reader.Position(),
            reader.Remaining()));
    };
    try {
        Dispatch(reader);
    } catch (const std::exception& e) {
        logFailure(e.what());
    } catch (...) {
        logFailure("unknown error");
    }
    // Updated only after dispatch, and after a failure too, so the log line names the payload
    // before the failing one. handledAny_ tells a real previous opcode 0 from none.
    previousOpcode_ = opcode;
    handledAny_ = true;
}

void ClientController::Update() {
    bool connected = false;
    {
        std::lock_guard lock(shared_->mutex);
        connected = std::exchange(shared_->connectedPending, false);
    }
    if (connected) {
        ConnectedOnMainThread();
    }

    DrainReceivedPackets();

    bool disconnected = false;
    {
        std::lock_guard lock(shared_->mutex);
        const uint64_t pending = shared_->disconnectPending;
        if (pending != 0) {
            bool olderQueued = false;
            for (const auto& e : shared_->receivedPackets) {
                // Only payloads that will still be handled delay the hook; those of a replaced
                // connection do not. If the current connection closes with 1500 queued, the first
                // frame handles 1000 and the hook waits, then the second handles 500 and the hook
                // runs.
                if (e.generation <= pending && e.generation >= shared_->generation) {
                    olderQueued = true;
                    break;
                }
            }
            if (!olderQueued) {
                // Raising this under the lock makes Enqueue refuse the closed connection's
                // payloads before the hook runs.
                shared_->closedGeneration = std::max(shared_->closedGeneration, pending);
                shared_->disconnectPending = 0;
                std::erase_if(shared_->receivedPackets, [&](const Shared::Entry& e) {
                    return e.generation <= shared_->closedGeneration;
                });
                // The erase bypasses PopFront, so the byte total is rebuilt from what is left.
                shared_->Recount();
                disconnected = true;
            }
        }
    }
    if (disconnected) {
        DisconnectedOnMainThread();
    }
}

void ClientController::OnDestroy() {
    std::shared_ptr<vnet::CClient> connection;
    {
        std::lock_guard lock(shared_->mutex);
        connection = std::move(shared_->client);
        shared_->client.reset();
        shared_->receivedPackets.clear();
        shared_->queuedBytes = 0;
    }
    if (connection) {
        // Events go first, so that the teardown raises no disconnect for a controller that is
        // going away.
        connection->ClearAllEvents();
        connection->Disconnect();
    }
}

}  // namespace game
