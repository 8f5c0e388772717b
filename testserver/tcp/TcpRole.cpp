#include "testserver/tcp/TcpRole.h"

namespace testserver {

TcpRole::TcpRole(std::string name, uint16_t port, Scenario scenario,
                 std::shared_ptr<PayloadRecorder> recorder, Printer out,
                 std::chrono::milliseconds checkPeriod)
    : context_(std::make_shared<RoleContext>(
          RoleContext{std::move(name), std::move(scenario), std::move(recorder), std::move(out)})),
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

bool TcpRole::Server::CanAcceptSocket(asio::ip::tcp::socket&) {
    if (context_->scenario.probe == ProbeMode::Refuse) {
        if (context_->out) {
            context_->out("testserver: " + context_->name + " refused a connection");
        }
        return false;
    }
    return true;
}

std::shared_ptr<vnet::CSocket> TcpRole::Server::MakeSocket() {
    auto connection = std::make_shared<ScriptedConnection>(context_);
    connection->Attach();
    return connection;
}

}  // namespace testserver
