// A version, login or game server of the local test servers: the library's
// own listener with scripted connections.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "net/server/CServer.h"
#include "testserver/Role.h"
#include "testserver/tcp/ScriptedConnection.h"

namespace testserver {

class TcpRole : public Role {
public:
    TcpRole(std::string name, uint16_t port, Scenario scenario, std::shared_ptr<PayloadRecorder> recorder,
            Printer out, std::chrono::milliseconds checkPeriod = std::chrono::seconds(30),
            ConnectionLimits limits = {});
    ~TcpRole() override;

    const std::string& Name() const override { return context_->name; }
    void Start(const std::string& bindAddress) override;
    void Stop() override;
    uint16_t Port() const override;

    std::size_t ActiveConnections() const { return server_.ActiveCount(); }

private:
    class Server : public vnet::CServer<ScriptedConnection> {
    public:
        explicit Server(std::shared_ptr<const RoleContext> context) : context_(std::move(context)) {}
        bool CanAcceptSocket(asio::ip::tcp::socket&) override;

    protected:
        std::shared_ptr<vnet::CSocket> MakeSocket() override;

    private:
        std::shared_ptr<const RoleContext> context_;
    };

    std::shared_ptr<RoleContext> context_;
    uint16_t port_;
    Server server_;
};

}  // namespace testserver
