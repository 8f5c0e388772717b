// The login server's connection. Before connecting it probes the server with
// a short-lived socket of its own (PING_PONG in the clear); its creation
// switches on packet encryption for every client connection of the process.
// Its receive table hands the login server's replies to the targets the
// login screens install.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/ObservableEvent.h"
#include "engine/Handle.h"
#include "netclient/ClientController.h"
#include "netclient/ReceiveTargets.h"

namespace game {

class LoginClientController : public ClientController {
public:
    std::string_view ControllerName() const override { return "LoginClientController"; }
    using ProbeResult = std::function<void(bool)>;

    // Settings; the remote configuration overwrites them at start.
    static inline std::string LoginServeRIPAddress;
    static inline int32_t LoginPort = 19100;
    static inline int32_t CHALLANGE_COUNT = 4;
    // Whether a login connection that drops before any payload reports -1010.
    static inline bool TRYAgainOnDisconnected = true;
    // Longest a probe waits for its connect, and then for the reply.
    static inline std::atomic<int> ProbeConnectTimeoutMS{3000};
    static inline std::atomic<int> ProbeReplyTimeoutMS{3000};

    LoginClientController();

    static std::span<const ReceiveRow> ReceiveTable();
    static LoginClientController* Instance() { return instance_.get(); }

    // The login connection could not be set up; the error box is already
    // shown. The login screen returns to its panel.
    static ObservableEvent<>& OnConnectionFailed();
    // The login connection dropped before anything arrived (the -1010 box).
    static ObservableEvent<>& OnDisconnectedWithPacketless();
    // The login connection dropped and the -1010 rule showed nothing (a payload had arrived, or
    // retrying is off); the login screen shows the box itself when it was still waiting.
    static ObservableEvent<>& OnDisconnectedQuietly();

    template <class... V>
    static void Send(uint16_t opcode, const V&... values) {
        if (LoginClientController* self = Instance()) {
            self->SendPacket(opcode, values...);
        }
    }
    static void Send(vnet::PacketWriter& writer);

    // One reachability probe, blocking the caller (bounded by the time-outs).
    static void TConnect(const std::string& ip, int port, const ProbeResult& result);
    // Up to CHALLANGE_COUNT probes, made on a worker so frames go on while
    // they wait; `result` runs on the main thread in a later frame, true at
    // the first success, false after the last failure.
    static void CheckConnectionChallange(const std::string& ip, int port, ProbeResult result);
    // Probes, then connects (the probes delay the connect, never prevent it),
    // while frames go on. `done` runs on the main thread with whether the
    // login connection is open (at once when it already is); a caller that
    // asks while an attempt is under way waits for that one.
    void ConnectIfDisconnected(ConnectCallback done = {});
    bool Connecting() const { return connecting_; }

    static constexpr const char* kBoxDisconnected =
        "Bağlantı kurulurken bir hata oluştu. Lütfen Tekrar deneyin.(-1010)";
    static constexpr const char* kBoxSequenceError =
        "Bağlantı kurulurken bir hata oluştu. Lütfen Tekrar deneyin.(-1011)";
    static constexpr const char* kBoxConnectFailed =
        "Bağlantı kurulurken bir hata oluştu. Lütfen Tekrar deneyin.(-1012)";

protected:
    void Awake() override;
    void OnDestroy() override;
    void DisconnectedOnMainThread() override;

private:
    // Blocking: the probe rounds themselves.
    static bool ProbeSeries(const std::string& ip, int port, int count);
    void ConnectAfterProbes(const std::string& ip, int port);
    // Ends the attempt: the error box first (when given), then every waiter.
    void FinishConnect(bool connected, const char* errorBox);

    static inline engine::Handle<LoginClientController> instance_;
    ReceiverSet receivers_;
    bool connecting_ = false;
    // The attempt's connect is under way (its probes are done).
    bool connectStarted_ = false;
    std::vector<ConnectCallback> waiters_;
};

}  // namespace game
