// The listening side of the library for server applications: accepts TCP
// connections on an address the caller gives, wraps each in a new T (a
// CSocket), numbers them from 0, keeps the active ones by number, probes
// every one each check period and can send one packet to all. Stop() ends
// accepting and probing and tears every connection down.
#pragma once

#include <asio.hpp>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "net/PacketWriter.h"
#include "net/socket/CSocket.h"

namespace vnet {

class CServerBase {
public:
    // The probe frame: a payload with opcode 62388 and no fields.
    static constexpr uint16_t kConnectionCheckOpcode = 62388;
    static const std::vector<uint8_t>& ConnectionCheck();

    CServerBase();
    virtual ~CServerBase();
    CServerBase(const CServerBase&) = delete;
    CServerBase& operator=(const CServerBase&) = delete;

    // Binds bindAddress:Port (0 picks a free port), listens with a backlog of
    // socketCount, starts accepting and probing. Throws std::system_error
    // when the address cannot be bound. Loopback unless told otherwise.
    void StartServer(int Port, int socketCount, const std::string& bindAddress = "127.0.0.1");
    // Stops accepting and probing, tears down every connection and waits
    // for running callbacks. Safe to call more than once.
    void Stop();
    bool Running() const;
    uint16_t LocalPort() const;

    // Period of the probe; set before StartServer.
    void SetCheckPeriod(std::chrono::milliseconds period) { checkPeriod_ = period; }
    std::chrono::milliseconds CheckPeriod() const { return checkPeriod_; }

    std::map<int64_t, std::shared_ptr<CSocket>> ActiveSockets() const;
    std::size_t ActiveCount() const;
    // Accepts started and not yet completed (one while running).
    int PendingAccepts() const;

    // A derived server may refuse a socket; it is closed and accepting goes on.
    virtual bool CanAcceptSocket(asio::ip::tcp::socket& socket) { return true; }

    // The next number: 0, 1, 2, ... never handed out twice.
    int64_t GetFreeID();
    void SetFreeID(int64_t) {}

    // Queues the packet on every active connection; the frame is built once.
    void SendAll(PacketWriter& pw);

protected:
    virtual std::shared_ptr<CSocket> MakeSocket() = 0;
    virtual std::string TypeName() const = 0;

private:
    struct State;
    void OnAccepted(asio::ip::tcp::socket socket);
    void DisconnectedCheckThread();

    std::shared_ptr<State> state_;
    std::chrono::milliseconds checkPeriod_{30000};
    std::atomic<int64_t> lastID_{0};
};

template <class T>
class CServer : public CServerBase {
    static_assert(std::is_base_of_v<CSocket, T>, "connections of a CServer derive from CSocket");

public:
    ~CServer() override { Stop(); }

    std::map<int64_t, std::shared_ptr<T>> ActiveConnections() const {
        std::map<int64_t, std::shared_ptr<T>> out;
        for (auto& [id, s] : ActiveSockets()) {
            out.emplace(id, std::static_pointer_cast<T>(s));
        }
        return out;
    }

protected:
    // A T without a default constructor needs a server that overrides this.
    std::shared_ptr<CSocket> MakeSocket() override {
        if constexpr (std::is_default_constructible_v<T>) {
            return std::make_shared<T>();
        } else {
            throw std::logic_error(
                "CServer: override MakeSocket for connections without a default constructor");
        }
    }
    std::string TypeName() const override { return DemangledName(typeid(T).name()); }

private:
    static std::string DemangledName(const char* mangled);
};

std::string DemangleTypeName(const char* mangled);

template <class T>
std::string CServer<T>::DemangledName(const char* mangled) {
    return DemangleTypeName(mangled);
}

}  // namespace vnet
