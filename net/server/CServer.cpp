#include "net/server/CServer.h"

#include <cxxabi.h>

#include <condition_variable>
#include <cstdlib>
#include <future>
#include <mutex>
#include <thread>

#include "net/socket/IoService.h"

namespace vnet {

using tcp = asio::ip::tcp;

std::string DemangleTypeName(const char* mangled) {
    int status = 0;
    char* name = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : mangled;
    std::free(name);
    const auto colon = out.rfind("::");
    return colon == std::string::npos ? out : out.substr(colon + 2);
}

// Everything the asynchronous callbacks touch lives here, so a callback that
// completes after Stop() finds the server gone instead of a dangling pointer.
struct CServerBase::State {
    explicit State(asio::io_context& io) : strand(asio::make_strand(io)), acceptor(strand), backoff(strand) {}

    asio::strand<asio::io_context::executor_type> strand;
    tcp::acceptor acceptor;
    asio::steady_timer backoff;
    std::chrono::milliseconds backoffDelay{0};
    std::atomic<int> pendingAccepts{0};

    mutable std::mutex mutex;
    std::condition_variable idle;
    CServerBase* server = nullptr;  // none once stopped
    int busy = 0;                   // callbacks running inside the server
    std::map<int64_t, std::shared_ptr<CSocket>> sockets;
    uint16_t port = 0;

    std::mutex checkMutex;
    std::condition_variable checkCv;
    bool stopCheck = false;
    std::thread checkThread;

    // Runs fn(server) unless stopped; Stop() waits for it to return.
    template <class Fn>
    void WithServer(Fn&& fn) {
        CServerBase* s;
        {
            std::lock_guard lock(mutex);
            s = server;
            if (!s) {
                return;
            }
            ++busy;
        }
        try {
            fn(*s);
        } catch (...) {
        }
        std::lock_guard lock(mutex);
        if (--busy == 0) {
            idle.notify_all();
        }
    }

    void RemoveSocket(const std::shared_ptr<CSocket>& socket) {
        std::lock_guard lock(mutex);
        auto it = sockets.find(socket->SocketID());
        if (it != sockets.end() && it->second == socket) {
            sockets.erase(it);
        }
    }

    void BeginAccept(const std::shared_ptr<State>& self) {
        ++pendingAccepts;
        acceptor.async_accept(
            IoService::Context(),
            asio::bind_executor(strand, [self](const asio::error_code& ec, tcp::socket socket) {
                --self->pendingAccepts;
                if (ec == asio::error::operation_aborted || !self->acceptor.is_open()) {
                    return;
                }
                if (ec) {
                    self->backoffDelay =
                        std::min(std::chrono::milliseconds(1000),
                                 std::max(std::chrono::milliseconds(10), self->backoffDelay * 2));
                    socketlog::Write(SocketLogLevel::Warning,
                                     "Accept failed: " + ec.message() + ", retrying in " +
                                         std::to_string(self->backoffDelay.count()) + " ms");
                    self->backoff.expires_after(self->backoffDelay);
                    self->backoff.async_wait([self](const asio::error_code& wec) {
                        if (!wec && self->acceptor.is_open()) {
                            self->BeginAccept(self);
                        }
                    });
                    return;
                }
                self->backoffDelay = std::chrono::milliseconds(0);
                self->WithServer([&socket](CServerBase& s) { s.OnAccepted(std::move(socket)); });
                // Exactly one next accept for every completed one.
                self->BeginAccept(self);
            }));
    }
};

const std::vector<uint8_t>& CServerBase::ConnectionCheck() {
    static const std::vector<uint8_t> frame = [] {
        PacketWriter pw(kConnectionCheckOpcode);
        return pw.ToArrayP();
    }();
    return frame;
}

CServerBase::CServerBase() = default;

CServerBase::~CServerBase() {
    Stop();
}

void CServerBase::StartServer(int Port, int socketCount, const std::string& bindAddress) {
    if (state_) {
        throw std::logic_error("server already started");
    }
    CSocket::InitializeReceiveSendPool();
    auto state = std::make_shared<State>(IoService::Context());
    const tcp::endpoint ep(asio::ip::make_address(bindAddress), static_cast<unsigned short>(Port));
    state->acceptor.open(ep.protocol());
    state->acceptor.set_option(tcp::acceptor::reuse_address(true));
    state->acceptor.bind(ep);
    state->acceptor.listen(socketCount > 0 ? socketCount : asio::socket_base::max_listen_connections);
    state->port = state->acceptor.local_endpoint().port();
    state->server = this;
    state_ = state;

    socketlog::Write(SocketLogLevel::Normal, "Server Started With " + TypeName());
    asio::dispatch(state->strand, [state] { state->BeginAccept(state); });
    state->checkThread = std::thread([this] { DisconnectedCheckThread(); });
}

void CServerBase::Stop() {
    auto state = state_;
    if (!state) {
        return;
    }
    {
        std::lock_guard lock(state->mutex);
        if (!state->server) {
            return;
        }
    }
    {
        std::lock_guard lock(state->checkMutex);
        state->stopCheck = true;
    }
    state->checkCv.notify_all();
    if (state->checkThread.joinable() && state->checkThread.get_id() != std::this_thread::get_id()) {
        state->checkThread.join();
    }
    std::promise<void> closed;
    auto closedFuture = closed.get_future();
    asio::dispatch(state->strand, [state, &closed] {
        asio::error_code ec;
        state->acceptor.close(ec);
        state->backoff.cancel();
        closed.set_value();
    });
    closedFuture.wait();

    std::map<int64_t, std::shared_ptr<CSocket>> sockets;
    {
        std::unique_lock lock(state->mutex);
        state->server = nullptr;
        sockets.swap(state->sockets);
        // A callback of this server calling Stop() must not wait for itself.
        state->idle.wait(lock, [&] { return state->busy == 0 || IoService::OnIoThread(); });
    }
    for (auto& [id, s] : sockets) {
        s->DisconnectFor(CSocket::CloseSide::Local, "the server stops");
    }
}

bool CServerBase::Running() const {
    if (!state_) {
        return false;
    }
    std::lock_guard lock(state_->mutex);
    return state_->server != nullptr;
}

uint16_t CServerBase::LocalPort() const {
    return state_ ? state_->port : 0;
}

std::map<int64_t, std::shared_ptr<CSocket>> CServerBase::ActiveSockets() const {
    if (!state_) {
        return {};
    }
    std::lock_guard lock(state_->mutex);
    return state_->sockets;
}

std::size_t CServerBase::ActiveCount() const {
    if (!state_) {
        return 0;
    }
    std::lock_guard lock(state_->mutex);
    return state_->sockets.size();
}

int CServerBase::PendingAccepts() const {
    return state_ ? state_->pendingAccepts.load() : 0;
}

int64_t CServerBase::GetFreeID() {
    return lastID_.fetch_add(1);
}

void CServerBase::SendAll(PacketWriter& pw) {
    pw.ToArrayP();  // framed once, shared by every connection
    for (auto& [id, s] : ActiveSockets()) {
        s->Send(pw);
    }
}

void CServerBase::OnAccepted(tcp::socket socket) {
    if (!CanAcceptSocket(socket)) {
        asio::error_code ec;
        socket.shutdown(tcp::socket::shutdown_both, ec);
        socket.close(ec);
        return;
    }
    const int64_t id = GetFreeID();
    if (id < 0) {
        socketlog::Write(SocketLogLevel::Error, "Socket Accepte Failed. SocketID missing");
        asio::error_code ec;
        socket.shutdown(tcp::socket::shutdown_both, ec);
        socket.close(ec);
        return;
    }
    socketlog::Write(SocketLogLevel::Normal, "New Socket Accepted " + std::to_string(id));
    std::shared_ptr<CSocket> t;
    try {
        t = MakeSocket();
        t->SetSocketID(id);
        std::weak_ptr<State> weak = state_;
        auto token = std::make_shared<Event<const CSocket::Ptr&>::Token>();
        *token = t->OnDisconnected.Subscribe([weak, token](const CSocket::Ptr& s) {
            socketlog::Write(SocketLogLevel::Normal, std::to_string(s->SocketID()) + " Disconnected");
            if (auto st = weak.lock()) {
                st->RemoveSocket(s);
            }
            s->OnDisconnected.Unsubscribe(*token);
        });
        t->OnReleaseSocketID.Subscribe([weak](const CSocket::Ptr& s) {
            if (auto st = weak.lock()) {
                st->RemoveSocket(s);
            }
        });
        {
            std::lock_guard lock(state_->mutex);
            state_->sockets[id] = t;
        }
        t->SetSocket(std::move(socket));
    } catch (const std::exception&) {
        if (t) {
            t->Disconnect();
        }
    }
}

void CServerBase::DisconnectedCheckThread() {
    auto state = state_;
    for (;;) {
        {
            std::unique_lock lock(state->checkMutex);
            if (state->checkCv.wait_for(lock, checkPeriod_, [&] { return state->stopCheck; })) {
                return;
            }
        }
        std::vector<std::shared_ptr<CSocket>> gone;
        for (auto& [id, s] : ActiveSockets()) {
            // A socket is numbered before its set-up ends and stays listed a
            // moment after it closed: neither is a peer to probe, and tearing
            // down one still being set up would drop a healthy connection.
            if (!s->IsConnected()) {
                continue;
            }
            // The probe goes through the connection's write queue, so its 8
            // bytes never land inside a batch; a peer that stopped taking
            // data fails that write (or its deadline) and is torn down.
            if (!s->QueueWrite(ConnectionCheck())) {
                gone.push_back(s);
            }
        }
        for (auto& s : gone) {
            s->DisconnectFor(CSocket::CloseSide::Fault, "the connection probe could not be sent");
        }
    }
}

}  // namespace vnet
