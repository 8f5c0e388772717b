#include "testserver/tcp/TcpRole.h"

namespace testserver {

TcpRole::TcpRole(std::string name, uint16_t port, Scenario scenario,
                 std::shared_ptr<PayloadRecorder> recorder, Printer out,
                 std::chrono::milliseconds checkPeriod, ConnectionLimits limits)
    : context_(std::make_shared<RoleContext>(
          RoleContext{std::move(name), std::move(scenario), std::move(recorder), std::move(out), limits})),
      port_(port),
      server_(context_) {
    server_.SetCheckPeriod(checkPeriod);
}

TcpRole::~TcpRole() {
    Stop();
}

void TcpRole::Start(const std::string& bindAddress) {
    server_.StartServer(port_, 64, bindAddress);
}

void TcpRole::Stop() {
    server_.Stop();
}

uint16_t TcpRole::Port() const {
    return server_.LocalPort();
}

bool TcpRole::Server::CanAcceptSocket(asio::ip::tcp::socket& socket) {
    auto refuse = [&](const std::string& why) {
        if (context_->out) {
            asio::error_code ec;
            const auto peer = socket.remote_endpoint(ec);
            context_->out("testserver: " + context_->name + " refused a connection" +
                          (ec ? std::string()
                              : " from " + peer.address().to_string() + ":" + std::to_string(peer.port())) +
                          why);
        }
        return false;
    };
    if (context_->scenario.probe == ProbeMode::Refuse) {
        return refuse("");
    }
    const std::size_t cap = context_->limits.maxConnections;
    if (cap > 0 && ActiveCount() >= cap) {
        return refuse(": " + std::to_string(cap) + " connections open, the limit of this role");
    }
    return true;
}

std::shared_ptr<vnet::CSocket> TcpRole::Server::MakeSocket() {
    auto connection = std::make_shared<ScriptedConnection>(context_);
    connection->Attach();
    return connection;
}

}  // namespace testserver
