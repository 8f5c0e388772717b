// The component between one server connection and the main thread: opens the
// connection, queues every payload its receive thread delivers, and hands at
// most kMaxPacketsPerFrame of them per frame, oldest first, to HandlePacket.
// The connection's connected and disconnected notifications become
// main-thread hooks on the next frame.
//
// Every connection gets a generation number. A payload is handled only while
// its connection is the current one and its disconnect hook has not run yet:
// nothing of a replaced or torn-down connection reaches a handler after the
// disconnect hook, and payloads that arrived before the disconnect are still
// handled before it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "net/PacketReader.h"
#include "net/PacketWriter.h"
#include "net/socket/CClient.h"

namespace game {

class ClientController : public engine::Component {
public:
    using ConnectCallback = std::function<void(bool)>;
    static constexpr std::size_t kMaxPacketsPerFrame = 1000;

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

    ClientController();
    ~ClientController() override;

    // Blocks until connected or failed and calls the callback with the result
    // before returning. With a connection already open nothing happens and the
    // callback is not called.
    void Connect(const std::string& ip, int port, ConnectCallback callback = {});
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
    bool ReceivedAnyPacket() const;
    std::size_t QueuedPackets() const;

    // Queues a payload as if the current connection had delivered it (the
    // receive thread's entry; also used to feed the controller directly).
    void EnqueueReceivedPacket(const vnet::PacketReader& reader);
    void DrainReceivedPackets();

    void Update() override;

    // The name packet notices carry.
    virtual std::string_view ControllerName() const { return "ClientController"; }

protected:
    void NotePacket(bool sent, const vnet::Packet& packet) const;
    virtual void ConnectedOnMainThread() {}
    virtual void DisconnectedOnMainThread() {}
    virtual void HandlePacket(vnet::PacketReader& reader) {}
    void OnDestroy() override;

    std::shared_ptr<vnet::CClient> client() const;

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

}  // namespace game
