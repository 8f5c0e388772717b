#include "net/socket/CClient.h"

#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <random>
#include <thread>

#include "net/CompressDecompressController.h"
#include "net/Packets.h"
#include "net/socket/AddressResolver.h"
#include "net/socket/IoService.h"

namespace vnet {

std::atomic<bool> CClient::CryptActive{false};
std::atomic<int> CClient::ConnectTimeoutMS{5000};

namespace {

using tcp = asio::ip::tcp;
using SteadyClock = std::chrono::steady_clock;

// Connects one endpoint without blocking past the deadline.
bool ConnectOne(tcp::socket& s, const tcp::endpoint& ep, SteadyClock::time_point deadline,
                std::string& error) {
    asio::error_code ec;
    s.open(ep.protocol(), ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    s.non_blocking(true, ec);
    // asio's own connect waits without limit even on a non-blocking socket.
    int rc;
    do {
        rc = ::connect(s.native_handle(), ep.data(), static_cast<socklen_t>(ep.size()));
    } while (rc != 0 && errno == EINTR);
    if (rc != 0 && errno != EINPROGRESS && errno != EAGAIN) {
        ec = asio::error_code(errno, asio::system_category());
    }
    if (rc != 0 && (errno == EINPROGRESS || errno == EAGAIN)) {
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
            if (left <= 0) {
                error = "connect timed out";
                s.close(ec);
                return false;
            }
            pollfd pfd{s.native_handle(), POLLOUT, 0};
            const int r = ::poll(&pfd, 1, static_cast<int>(left));
            if (r < 0 && errno == EINTR) {
                continue;
            }
            if (r < 0) {
                error = std::strerror(errno);
                s.close(ec);
                return false;
            }
            if (r == 0) {
                continue;  // deadline is checked above
            }
            break;
        }
        int soError = 0;
        socklen_t len = sizeof soError;
        if (::getsockopt(s.native_handle(), SOL_SOCKET, SO_ERROR, &soError, &len) != 0 || soError != 0) {
            error = std::strerror(soError != 0 ? soError : errno);
            s.close(ec);
            return false;
        }
    } else if (ec) {
        error = ec.message();
        s.close(ec);
        return false;
    }
    s.non_blocking(false, ec);
    return true;
}

}  // namespace

bool CClient::Connect(const std::string& ip, int port, const ConnectCallback& connectedState) {
    const auto deadline =
        SteadyClock::now() + std::chrono::milliseconds(std::max(1, ConnectTimeoutMS.load()));
    std::string error = "no address";
    bool ok = false;
    try {
        // The name lookup shares the connect's deadline.
        AddressResolver::Result resolved = AddressResolver::Resolve(ip, port, deadline);
        if (resolved.endpoints.empty()) {
            error = resolved.error;
        }
        for (const auto& ep : resolved.endpoints) {
            tcp::socket s(IoService::Context());
            if (ConnectOne(s, ep, deadline, error)) {
                ok = SetSocket(std::move(s));
                if (!ok) {
                    error = "connection set-up failed";
                }
                break;
            }
        }
    } catch (const std::exception& e) {
        error = e.what();
        ok = false;
    }
    if (!ok) {
        socketlog::Write(SocketLogLevel::Error,
                         "Connect " + ip + ":" + std::to_string(port) + " failed: " + error);
    }
    if (connectedState) {
        connectedState(ok);
    }
    return ok;
}

void CClient::Send(PacketWriter& pw) {
    if (!bIsConnected) {
        return;
    }
    try {
        std::vector<uint8_t> bytes;
        if (CryptActive.load()) {
            bytes = GetCPacket(pw.ToArray());
        } else {
            bytes = pw.ToArrayP();
        }
        std::string error;
        if (!BlockingSend(bytes, error)) {
            DisconnectFor(CloseSide::Fault, "send failed: " + error);
        }
    } catch (const std::exception& e) {
        socketlog::Write(SocketLogLevel::Error,
                         std::string("public void Send(PacketWriter pw) ERROR : \n") + e.what() + "\n\n");
        DisconnectFor(CloseSide::Fault, std::string("send failed: ") + e.what());
    }
}

uint32_t CClient::GetSeed() {
    const auto ticks = static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now().time_since_epoch()).count());
    const auto tid = static_cast<uint32_t>(std::hash<std::thread::id>{}(std::this_thread::get_id()));
    return ticks * (tid | 1u);
}

int32_t CClient::NextKeyNumber() {
    thread_local std::mt19937 rnd(GetSeed() ^ std::random_device{}());
    std::uniform_int_distribution<int32_t> dist(kMinKeyNumber, kMaxKeyNumber - 1);
    return dist(rnd);
}

std::vector<uint8_t> CClient::GetCPacket(std::span<const uint8_t> bytes) {
    const int32_t key = NextKeyNumber();
    const std::vector<uint8_t> cipher = CompressDecompressController::Encrypt(bytes, key);
    PacketWriter pw(Packets::UNK_2);
    pw.WriteInt(key);
    pw.WriteInt(static_cast<int32_t>(cipher.size()));
    pw.WriteBytes(cipher);
    return pw.ToArrayP();
}

}  // namespace vnet
