// Small loopback tools for the connection tests: a raw peer speaking plain
// blocking sockets, a condition wait with a generous cap, and capture of the
// connection classes' log outlets.
#pragma once

#include <asio.hpp>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "net/socket/SocketLog.h"

namespace vnet::testing {

using Bytes = std::vector<uint8_t>;
using tcp = asio::ip::tcp;

// Polls until pred() holds; false after `cap` (a hang guard, not a speed check).
inline bool WaitFor(const std::function<bool()>& pred,
                    std::chrono::milliseconds cap = std::chrono::seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + cap;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A listening socket on 127.0.0.1:0 with blocking accepts.
class RawListener {
public:
    explicit RawListener(int backlog = asio::socket_base::max_listen_connections) : acceptor_(io_) {
        const tcp::endpoint ep(asio::ip::make_address("127.0.0.1"), 0);
        acceptor_.open(ep.protocol());
        acceptor_.bind(ep);
        acceptor_.listen(backlog);
    }
    uint16_t Port() const { return acceptor_.local_endpoint().port(); }
    tcp::socket Accept() {
        tcp::socket s(io_);
        acceptor_.accept(s);
        s.set_option(tcp::no_delay(true));
        return s;
    }
    asio::io_context& Io() { return io_; }

private:
    asio::io_context io_;
    tcp::acceptor acceptor_;
};

// A blocking client socket for talking to a server under test.
class RawClient {
public:
    explicit RawClient(uint16_t port) : socket_(io_) {
        socket_.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
        socket_.set_option(tcp::no_delay(true));
    }
    tcp::socket& Socket() { return socket_; }
    void Write(const Bytes& b) { asio::write(socket_, asio::buffer(b)); }
    // Reads exactly n bytes; empty on error or close.
    Bytes Read(std::size_t n) {
        Bytes b(n);
        asio::error_code ec;
        asio::read(socket_, asio::buffer(b), ec);
        return ec ? Bytes{} : b;
    }
    // True when the peer closed (reads until EOF, dropping data).
    bool WaitClosed() {
        Bytes b(4096);
        asio::error_code ec;
        while (!ec) {
            socket_.read_some(asio::buffer(b), ec);
        }
        return true;
    }

private:
    asio::io_context io_;
    tcp::socket socket_;
};

inline Bytes ReadExactly(tcp::socket& s, std::size_t n) {
    Bytes b(n);
    asio::error_code ec;
    asio::read(s, asio::buffer(b), ec);
    return ec ? Bytes{} : b;
}

// Records the level lines and flood lines while it lives. Lines that an I/O
// thread writes after the capture ended land in its (shared) state harmlessly.
class LogCapture {
public:
    LogCapture() : state_(std::make_shared<State>()) {
        prevLevel_ = socketlog::SetLevelSink([st = state_](SocketLogLevel, const std::string& m) {
            std::lock_guard lock(st->mutex);
            st->lines.push_back(m);
        });
        prevRisked_ = socketlog::SetRiskedSink([st = state_](const std::string& m) {
            std::lock_guard lock(st->mutex);
            st->risked.push_back(m);
        });
    }
    ~LogCapture() {
        socketlog::SetLevelSink(prevLevel_);
        socketlog::SetRiskedSink(prevRisked_);
    }
    bool Contains(const std::string& fragment) const {
        std::lock_guard lock(state_->mutex);
        for (const auto& l : state_->lines) {
            if (l.find(fragment) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    std::size_t Count(const std::string& fragment) const {
        std::lock_guard lock(state_->mutex);
        std::size_t n = 0;
        for (const auto& l : state_->lines) {
            n += l.find(fragment) != std::string::npos;
        }
        return n;
    }
    std::vector<std::string> Risked() const {
        std::lock_guard lock(state_->mutex);
        return state_->risked;
    }

private:
    struct State {
        std::mutex mutex;
        std::vector<std::string> lines;
        std::vector<std::string> risked;
    };
    std::shared_ptr<State> state_;
    socketlog::LevelSink prevLevel_;
    socketlog::LineSink prevRisked_;
};

}  // namespace vnet::testing
