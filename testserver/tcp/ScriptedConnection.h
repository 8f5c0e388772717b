// One client connection of a TCP test-server role: records what it
// receives, answers the reachability probe as the scenario says and runs the
// scenario's actions, in order, with their pauses.
#pragma once

#include <asio.hpp>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "net/socket/CSocket.h"
#include "testserver/PayloadRecorder.h"
#include "testserver/tcp/Scenario.h"

namespace testserver {

using Printer = std::function<void(const std::string&)>;

// What every connection of one role shares.
struct RoleContext {
    std::string name;
    Scenario scenario;
    std::shared_ptr<PayloadRecorder> recorder;
    Printer out;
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
    std::shared_ptr<ScriptedConnection> Self();

    std::shared_ptr<const RoleContext> context_;
    asio::strand<asio::io_context::executor_type> runner_;
    asio::steady_timer timer_;
    std::deque<Step> steps_;  // runner strand only
    bool busy_ = false;       // runner strand only
};

}  // namespace testserver
