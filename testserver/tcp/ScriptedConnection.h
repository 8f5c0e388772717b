// One client connection of a TCP test-server role: records what it
// receives, answers the reachability probe as the scenario says and runs the
// scenario's actions, in order, with their pauses.
#pragma once

#include <asio.hpp>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include <mutex>
#include <set>
#include "net/socket/CSocket.h"
#include "testserver/PayloadRecorder.h"

#include "testserver/tcp/Scenario.h"
#include "testserver/world/WorldSession.h"

namespace testserver {

using Printer = std::function<void(const std::string&)>;

// What a role allows one peer, so connections that open and then send
// nothing, or half a frame, cannot hold the role. A time-out of 0 is off.
struct ConnectionLimits {
    std::size_t maxConnections = 64;
    std::chrono::milliseconds firstPayloadTimeout{10000};
    std::chrono::milliseconds partialFrameTimeout{10000};
    std::chrono::milliseconds idleTimeout{600000};
};

// The opcodes a role has heard on any of its connections, for rules that hold only afterwards.
class HeardOpcodes {
public:
    void Add(uint16_t opcode) {
        std::lock_guard lock(mutex_);
        heard_.insert(opcode);
    }
    bool Contains(uint16_t opcode) const {
        std::lock_guard lock(mutex_);
        return heard_.count(opcode) != 0;
    }

private:
    mutable std::mutex mutex_;
    std::set<uint16_t> heard_;
};

// What every connection of one role shares.
struct RoleContext {
    std::string name;
    Scenario scenario;
    std::shared_ptr<PayloadRecorder> recorder;
    Printer out;
    ConnectionLimits limits;
    std::shared_ptr<HeardOpcodes> heard = std::make_shared<HeardOpcodes>();
};

class ScriptedConnection : public vnet::CSocket {
public:
    explicit ScriptedConnection(std::shared_ptr<const RoleContext> context);

    // Subscribes to this connection's events; call once, before SetSocket.
    void Attach();
    // Queues actions behind those still running.
    void Run(const std::vector<Action>& actions);

private:
    struct Step {
        enum class Kind { Write, Pause, Close, Flood } kind;
        std::vector<uint8_t> bytes;
        int ms = 0;
        std::size_t remaining = 0;
        std::size_t frameBytes = 0;
    };

    void OnPayload(vnet::PacketReader& reader);
    void Line(const std::string& text) const;
    void Expand(const Action& action, std::deque<Step>& out) const;
    void Next();
    void Watch();
    // The limit this connection broke, or "" while it keeps to them.
    std::string BrokenLimit(std::chrono::steady_clock::time_point now) const;
    std::shared_ptr<ScriptedConnection> Self();
    // The world's answers and its timed events, on the runner strand.
    void WorldPayload(uint16_t opcode, std::vector<uint8_t> payload);
    void WorldTick();
    void SendWorld(WorldSession::Out out);

    std::shared_ptr<const RoleContext> context_;
    asio::strand<asio::io_context::executor_type> runner_;
    asio::steady_timer timer_;
    asio::steady_timer watchdog_;
    asio::steady_timer worldTimer_;
    std::unique_ptr<WorldSession> world_;  // runner strand only; null without a world
    std::deque<Step> steps_;               // runner strand only
    bool busy_ = false;                    // runner strand only
};

}  // namespace testserver
