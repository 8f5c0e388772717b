// The connection the game client opens to its servers: a blocking connect
// with a time-out (name lookup included) that tries every resolved address,
// and sends made at once
// on the calling thread (encrypted as UNK_2 while CryptActive is on).
// Receiving and teardown are CSocket's. Own it through std::make_shared.
#pragma once

#include <atomic>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "net/socket/CSocket.h"

namespace vnet {

class CClient : public CSocket {
public:
    using ConnectCallback = std::function<void(bool)>;

    // Every send of every client connection of the process is encrypted
    // once this is on.
    static std::atomic<bool> CryptActive;
    // Longest a Connect may block: the name lookup and all addresses tried.
    static std::atomic<int> ConnectTimeoutMS;

    static constexpr int32_t kMinKeyNumber = 100000;
    static constexpr int32_t kMaxKeyNumber = 999999;  // excluded

    CClient() = default;

    // Blocks the caller until connected or failed; reports the result to the
    // callback (when given) and returns it. A connection object connects once.
    bool Connect(const std::string& ip, int port, const ConnectCallback& connectedState = {});

    // At once on the calling thread, within the send deadline, never on a
    // socket the teardown has closed. Nothing happens when not connected.
    void Send(PacketWriter& pw) override;
    using CSocket::Send;

    // The framed UNK_2 packet carrying this payload under a fresh key number.
    static std::vector<uint8_t> GetCPacket(std::span<const uint8_t> bytes);
    // Next key number of this thread's generator, in [kMinKeyNumber, kMaxKeyNumber).
    static int32_t NextKeyNumber();
    static uint32_t GetSeed();

protected:
    bool IsClientPath() const override { return true; }
};

}  // namespace vnet
