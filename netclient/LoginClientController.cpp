/*
 * Connects the client to the login server, with one shared attempt however many callers ask.
 * ConnectIfDisconnected collects the callbacks, a worker thread probes the server with pings, the
 * result comes back to the main thread, and ConnectAfterProbes makes the real connection.
 * FinishConnect ends the attempt and calls the waiters. connecting_ marks an attempt in progress
 * and connectStarted_ the part of it after the probes. Lost connections are reported through
 * events that screens can subscribe to.
 */
#include "netclient/LoginClientController.h"

#include <fmt/format.h>
#include <asio.hpp>
#include <chrono>

#include "engine/Log.h"
#include "engine/MainThread.h"
#include "net/Packets.h"
#include "net/SubOpcodes.h"
#include "net/socket/AddressResolver.h"
#include "net/socket/CClient.h"
#include "netclient/ClientDialogs.h"
#include "netclient/NetWorker.h"

namespace game {

namespace {

using vnet::PacketReader;
using vnet::Packets;

// clang-format off
constexpr ClientController::ReceiveRow kReceiveTable[] = {
    {Packets::LOGIN, ReceiveTarget::UILoginController_ReceiveLoginPacket},
    {Packets::OTP, ReceiveTarget::UILoginController_ReceivedOTP},
    {Packets::NEED_CHANGE_PASSWORD, ReceiveTarget::UILoginController_ReceivedChangePassword},
    {Packets::DELETE_ACCOUNT, ReceiveTarget::UILoginController_ReceivedDeleteAccount},
    {Packets::PATTERN, ReceiveTarget::UIPatternLockController_ReceivedPatternPackets},
    {Packets::SERVER_LIST_NEW, ReceiveTarget::UILoginController_ReceiveServerList},
    {Packets::POP_UP, ReceiveTarget::UIPopUpController_ReceivedPopupPackets},
    {Packets::MESSAGE_BOX, ReceiveTarget::UIMessageBoxController_CreateMessageBox},
};
// clang-format on
static_assert(ClientController::IsSortedAndUnique(kReceiveTable));

void ShowError(const char* message) {
    ClientDialogs::Get().CreateMessageBox("Error", message, static_cast<int32_t>(MessageBoxType::Ok), "",
                                          false);
}

}  // namespace

std::span<const LoginClientController::ReceiveRow> LoginClientController::ReceiveTable() {
    return kReceiveTable;
}

LoginClientController::LoginClientController() : ClientController(kReceiveTable) {}

ObservableEvent<>& LoginClientController::OnConnectionFailed() {
    static ObservableEvent<> event;
    return event;
}

ObservableEvent<>& LoginClientController::OnDisconnectedWithPacketless() {
    static ObservableEvent<> event;
    return event;
}

ObservableEvent<>& LoginClientController::OnDisconnectedQuietly() {
    static ObservableEvent<> event;
    return event;
}

void LoginClientController::Awake() {
    vnet::CClient::CryptActive = true;
    instance_ = engine::Handle<LoginClientController>(this);
    receivers_.Add(ReceiveTarget::UIMessageBoxController_CreateMessageBox,
                   &ClientDialogs::ShowServerMessageBox);
}

// Waiters are dropped without being called. A probe result or connect callback that still arrives
// finds connecting_ false and stops there.
void LoginClientController::OnDestroy() {
    receivers_.Clear();
    connecting_ = false;
    connectStarted_ = false;
    waiters_.clear();
    ClientController::OnDestroy();
}

void LoginClientController::Send(vnet::PacketWriter& writer) {
    if (LoginClientController* self = Instance()) {
        self->SendPacket(writer);
    } else {
        engine::Log::Error("Client Null");
    }
}

// Blocks the calling thread, which is why the probes run on a worker. A server counts as reached
// only if it accepts the connection and answers a ping. Failures end in the catch below or leave
// ok false, so result gets its one call either way; a port of 70000, for example, gives false.
void LoginClientController::TConnect(const std::string& ip, int port, const ProbeResult& result) {
    using asio::ip::tcp;
    bool ok = false;
    try {
        engine::Log::Info(fmt::format("Connecting...{0}:{1}", ip, port));
        if (port <= 0 || port > 65535) {
            throw std::invalid_argument("port out of range");
        }
        // The probe finds the server the way the connect that follows it does:
        // a numeric address as it stands, any other text through the name
        // lookup, all within the probe's connect time-out.
        const auto deadline = std::chrono::steady_clock::now() +
                              std::chrono::milliseconds(std::max(1, ProbeConnectTimeoutMS.load()));
        // The lookup and the connection attempts share one deadline: with a time-out of 3000 ms, a
        // lookup that takes 1000 ms leaves 2000 ms for all endpoints together.
        const vnet::AddressResolver::Result resolved = vnet::AddressResolver::Resolve(ip, port, deadline);
        if (resolved.endpoints.empty()) {
            throw std::runtime_error("probe: " + resolved.error);
        }

        asio::io_context io;
        tcp::socket socket(io);
        // Every step is bounded, so a server that accepts and never answers
        // cannot hold the caller.
        auto runUntil = [&io](std::chrono::steady_clock::time_point until) {
            // An io_context that ran out of work stays stopped, and run_until would return at once
            // without this restart.
            io.restart();
            // In slices, so a process that is ending need not wait for the time-out.
            while (!io.stopped() && std::chrono::steady_clock::now() < until && !NetWorker::Stopping()) {
                io.run_until(
                    std::min(until, std::chrono::steady_clock::now() + std::chrono::milliseconds(50)));
            }
        };
        asio::error_code connectError = asio::error::timed_out;
        bool connected = false;
        for (const tcp::endpoint& endpoint : resolved.endpoints) {
            if (std::chrono::steady_clock::now() >= deadline) {
                break;
            }
            asio::error_code ignored;
            // Drops the socket of a failed attempt; async_connect then opens it afresh for the
            // protocol of the next endpoint, which may be IPv6 after IPv4.
            socket.close(ignored);
            connectError = asio::error::timed_out;
            socket.async_connect(endpoint, [&](const asio::error_code& ec) {
                connectError = ec;
                connected = !ec;
            });
            runUntil(deadline);
            if (connected) {
                break;
            }
        }
        if (!connected) {
            throw std::runtime_error("probe connect: " + connectError.message());
        }
        auto run = [&runUntil](int ms) {
            runUntil(std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(1, ms)));
        };

        vnet::PacketWriter probe(Packets::PING_PONG, vnet::PING_PONG_OPCODE::PING);
        const std::vector<uint8_t>& frame = probe.ToArrayP();
        const std::size_t sent = asio::write(socket, asio::buffer(frame));
        if (sent > 0) {
            std::array<uint8_t, 100> reply{};
            std::size_t got = 0;
            asio::error_code readError = asio::error::timed_out;
            socket.async_read_some(asio::buffer(reply), [&](const asio::error_code& ec, std::size_t n) {
                readError = ec;
                got = ec ? 0 : n;
            });
            run(ProbeReplyTimeoutMS.load());
            // One byte is enough; the content of the reply is not examined. Silence, an error or a
            // closed connection leaves got at 0.
            ok = got > 0;
        }
        asio::error_code ignored;
        // The error_code forms do not throw, so trouble while closing cannot turn a successful
        // probe into a failed one.
        socket.shutdown(tcp::socket::shutdown_both, ignored);
        socket.close(ignored);
    } catch (const std::exception& e) {
        engine::Log::Info(e.what());
        ok = false;
    }
    if (result) {
        result(ok);
    }
}

// Stops at the first success and starts the next probe without a pause. A count of 3 means at most
// three probes; 0 or less means none, and false.
bool LoginClientController::ProbeSeries(const std::string& ip, int port, int count) {
    int tryConnectCount = 0;
    while (true) {
        ++tryConnectCount;
        if (tryConnectCount > count || NetWorker::Stopping()) {
            return false;
        }
        bool reached = false;
        TConnect(ip, port, [&](bool state) {
            engine::Log::Info(
                fmt::format("Connect State...{0}:{1} -> State:{2}", ip, port, state ? "True" : "False"));
            reached = state;
        });
        if (reached) {
            return true;
        }
    }
}

void LoginClientController::CheckConnectionChallange(const std::string& ip, int port, ProbeResult result) {
    // Read here: the remote configuration writes it on the main thread.
    const int count = CHALLANGE_COUNT;
    // The arguments are captured by value because the worker can outlive this call. The answer is
    // posted back, so result runs on the main thread and not on the worker.
    NetWorker::Start([ip, port, count, result = std::move(result)]() mutable {
        const bool reached = ProbeSeries(ip, port, count);
        engine::MainThread::Post([reached, result = std::move(result)] {
            if (result) {
                result(reached);
            }
        });
    });
}

// Answers at once when connected and starts an attempt when none is running. While one is running,
// the caller only joins the waiters.
void LoginClientController::ConnectIfDisconnected(ConnectCallback done) {
    if (HasConnection() && !connecting_) {
        if (done) {
            done(true);
        }
        return;
    }
    if (done) {
        waiters_.push_back(std::move(done));
    }
    if (connecting_) {
        return;
    }
    connecting_ = true;
    try {
        const std::string ip = LoginServeRIPAddress;
        const int port = LoginPort;
        engine::Handle<LoginClientController> self(this);
        // The probe verdict is ignored: the real connect is tried even if every probe failed, and
        // its own outcome decides what the waiters hear.
        CheckConnectionChallange(ip, port, [self, ip, port](bool) {
            if (LoginClientController* controller = self.get()) {
                controller->ConnectAfterProbes(ip, port);
            }
        });
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Login connect: ") + e.what());
        FinishConnect(false, kBoxSequenceError);
    }
}

// The probes take time, so the state is checked again: the attempt may have been ended by
// OnDestroy, or a connection may already exist.
void LoginClientController::ConnectAfterProbes(const std::string& ip, int port) {
    if (!connecting_) {
        return;
    }
    try {
        if (HasConnection()) {
            FinishConnect(true, nullptr);
            return;
        }
        engine::Handle<LoginClientController> self(this);
        // Set before the call, so that a loss reported from here on ends the attempt; a disconnect
        // during the probes does not.
        connectStarted_ = true;
        ConnectAsync(ip, port, [self](bool ok) {
            if (LoginClientController* controller = self.get()) {
                controller->FinishConnect(ok, ok ? nullptr : kBoxConnectFailed);
            }
        });
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Login connect: ") + e.what());
        FinishConnect(false, kBoxSequenceError);
    }
}

// Ends an attempt once: the first call clears connecting_, and repeated calls return. A null
// errorBox means no box and no OnConnectionFailed, but the waiters are still called.
void LoginClientController::FinishConnect(bool connected, const char* errorBox) {
    if (!connecting_) {
        return;
    }
    connecting_ = false;
    connectStarted_ = false;
    // Moved out before any callback runs, so a waiter may call ConnectIfDisconnected again: it
    // then joins a fresh list, not the one being walked.
    std::vector<ConnectCallback> waiters = std::exchange(waiters_, {});
    if (errorBox != nullptr) {
        ShowError(errorBox);
        OnConnectionFailed().Raise();
    }
    for (ConnectCallback& waiter : waiters) {
        waiter(connected);
    }
}

// The error box appears only if the connection was lost before any packet came and
// TRYAgainOnDisconnected is set. That flag starts no new connect here; it only selects the event
// and the box.
void LoginClientController::DisconnectedOnMainThread() {
    engine::Log::Info("Login-Disconnected");
    if (!ReceivedAnyPacket() && TRYAgainOnDisconnected) {
        engine::Log::Info("Login-TRYAgainOnDisconnected");
        OnDisconnectedWithPacketless().Raise();
        ShowError(kBoxDisconnected);
    } else {
        // The rule above says nothing here; the login screen decides whether it was still waiting
        // for this connection, since a screen left waiting for ever would be a dead end.
        OnDisconnectedQuietly().Raise();
    }
    // A connection lost while it was being made ends that attempt too, once the screens know.
    if (connectStarted_) {
        // No box is named because the loss has just been reported above; the waiters are called
        // with false.
        FinishConnect(false, nullptr);
    }
}

}  // namespace game
