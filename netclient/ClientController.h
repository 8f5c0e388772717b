// The component between one server connection and the main thread: opens the
// connection, queues every payload its receive thread delivers, and hands at
// most kMaxPacketsPerFrame of them per frame, oldest first, to HandlePacket:
// the one dispatch edge of every server connection, which routes a payload
// through the controller's receive table and catches whatever its receiver
// throws. The connection's connected and disconnected notifications become
// main-thread hooks on the next frame.
//
// Every connection gets a generation number. A payload is handled only while
// its connection is the current one and its disconnect hook has not run yet:
// nothing of a replaced or torn-down connection reaches a handler after the
// disconnect hook, and payloads that arrived before the disconnect are still
// handled before it.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "net/PacketReader.h"
#include "net/PacketWriter.h"
#include "net/socket/CClient.h"
#include "netclient/ReceiveTargets.h"

namespace game {

class ClientController : public engine::Component {
public:
    using ConnectCallback = std::function<void(bool)>;
    static constexpr std::size_t kMaxPacketsPerFrame = 1000;
    // Payloads waiting for the main thread, in number and in bytes, beyond
    // which the connection is dropped: a server that sends faster than the
    // frames drain (compressed wrappers of tiny frames) cannot grow the queue
    // without end.
    static inline std::atomic<std::size_t> MaxQueuedPackets{100000};
    static inline std::atomic<std::size_t> MaxQueuedBytes{32u << 20};

    // One opcode of a receive table and the target that handles it. A
    // controller's table is a constant array sorted by opcode.
    struct ReceiveRow {
        uint16_t opcode;
        ReceiveTarget target;
    };
    static constexpr bool IsSortedAndUnique(std::span<const ReceiveRow> rows) {
        for (std::size_t i = 1; i < rows.size(); ++i) {
            if (rows[i - 1].opcode >= rows[i].opcode) {
                return false;
            }
        }
        return true;
    }

    // One payload sent, or taken from the receive list to be handled; for the
    // headless run's packet lines and for tests. Main thread only.
    struct PacketNotice {
        bool sent;
        std::string_view controller;
        uint16_t opcode;
        std::size_t size;  // payload bytes, opcode included
    };
    using PacketObserver = std::function<void(const PacketNotice&)>;
    // Replaces the observer; an empty one turns the notices off.
    static void SetPacketObserver(PacketObserver observer);

    // `table` outlives the controller (a constant array); empty for a
    // controller that handles its payloads in Dispatch itself.
    explicit ClientController(std::span<const ReceiveRow> table = {});
    ~ClientController() override;

    std::span<const ReceiveRow> table() const { return table_; }

    // Blocks until connected or failed and calls the callback with the result
    // before returning. With a connection already open nothing happens and the
    // callback is not called.
    void Connect(const std::string& ip, int port, ConnectCallback callback = {});
    // The same connect on a worker, so frames go on while it waits (within
    // the connect's time-out); the callback runs on the main thread in a
    // later frame. From the call on the controller holds the connection
    // (HasConnection() is true, sends before it is up go nowhere). An
    // attempt cancelled first (Disconnect, the controller destroyed, the
    // peer closing at once) reports nothing: its disconnect hook speaks.
    void ConnectAsync(const std::string& ip, int port, ConnectCallback callback = {});
    // Closes the connection; the disconnect hook follows on the next frame.
    void Disconnect();

    // Without a connection nothing is sent and nothing reported.
    template <class... V>
    void SendPacket(uint16_t opcode, const V&... values) {
        if (auto c = client()) {
            vnet::PacketWriter pw = vnet::CSocket::GetPacketWriterStatic(opcode, values...);
            NotePacket(true, pw);
            c->Send(pw);
        }
    }
    // Without a connection the engine log gets "Client Null".
    void SendPacket(vnet::PacketWriter& writer);

    bool HasConnection() const { return client() != nullptr; }
    // Who ended the connection whose disconnect was noticed last, and why:
    // read in DisconnectedOnMainThread to tell a server's close from our own.
    vnet::CSocket::CloseCause LastCloseCause() const;
    bool ReceivedAnyPacket() const;
    std::size_t QueuedPackets() const;
    std::size_t QueuedBytes() const;

    // Queues a payload as if the current connection had delivered it (the
    // receive thread's entry; also used to feed the controller directly).
    void EnqueueReceivedPacket(const vnet::PacketReader& reader);
    void DrainReceivedPackets();

    // The dispatch edge: hands the payload to Dispatch; whatever escapes is
    // logged at Error with the opcode's name, the previous opcode, the offset
    // and the unread byte count, and the payload is dropped. Nothing escapes.
    void HandlePacket(vnet::PacketReader& reader);

    void Update() override;

    // The name packet notices carry.
    virtual std::string_view ControllerName() const { return "ClientController"; }

protected:
    void NotePacket(bool sent, const vnet::Packet& packet) const;
    virtual void ConnectedOnMainThread() {}
    virtual void DisconnectedOnMainThread() {}
    // Looks the opcode up in the receive table and delivers the payload to
    // the row's target; an opcode without a row is logged as missing.
    virtual void Dispatch(vnet::PacketReader& reader);
    void OnDestroy() override;

    std::shared_ptr<vnet::CClient> client() const;

private:
    struct Shared;
    // The connection made current, its events wired; none when one is held.
    std::shared_ptr<vnet::CClient> BeginConnect(const std::string& ip, int port);
    // Drops a failed connection; false when it is no longer the current one.
    static bool EndConnect(const std::shared_ptr<Shared>& shared,
                           const std::shared_ptr<vnet::CClient>& connection, bool ok, const std::string& ip,
                           int port);
    std::shared_ptr<Shared> shared_;
    std::span<const ReceiveRow> table_;
    uint16_t previousOpcode_ = 0;
    bool handledAny_ = false;
};

}  // namespace game
