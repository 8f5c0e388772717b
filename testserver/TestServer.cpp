#include "testserver/TestServer.h"

#include "testserver/tcp/TcpRole.h"

namespace testserver {

TestServer::TestServer(TestServerOptions options) : options_(std::move(options)) {
    printer_ = std::make_shared<LinePrinter>(options_.out ? options_.out : LinePrinter::Stdout(),
                                             options_.linesPerSecond);
    // Roles keep the printer, not this object: their connections may report
    // while the server is going away.
    out_ = [printer = printer_](const std::string& line) { printer->Print(line); };
    recorder_ = std::make_shared<PayloadRecorder>(options_.recordFile, options_.keepReceived);
    const Printer& out = out_;
    for (const TcpRoleOptions& r : options_.roles) {
        Scenario scenario = r.scenario;
        for (const auto& file : r.scenarioFiles) {
            scenario.Merge(Scenario::Load(file));
        }
        roles_.push_back(std::make_unique<TcpRole>(r.name, r.port, std::move(scenario), recorder_, out,
                                                   options_.checkPeriod, options_.limits));
    }
}

TestServer::~TestServer() {
    Stop();
}

void TestServer::AddRole(std::unique_ptr<Role> role) {
    roles_.push_back(std::move(role));
}

void TestServer::Print(const std::string& line) const {
    out_(line);
}

void TestServer::Start() {
    for (auto& role : roles_) {
        try {
            role->Start(options_.bindAddress);
        } catch (const std::exception& e) {
            Print("testserver: " + role->Name() + " failed to start on " + options_.bindAddress + ": " +
                  e.what());
            for (auto& r : roles_) {
                r->Stop();
            }
            throw;
        }
        Print("testserver: " + role->Name() + " listening on " + options_.bindAddress + ":" +
              std::to_string(role->Port()));
    }
    started_ = true;
}

void TestServer::Stop() {
    if (!started_) {
        return;
    }
    started_ = false;
    for (auto& role : roles_) {
        role->Stop();
        Print("testserver: " + role->Name() + " stopped");
    }
    printer_->Flush();
}

Role* TestServer::Find(const std::string& role) const {
    for (const auto& r : roles_) {
        if (r->Name() == role) {
            return r.get();
        }
    }
    return nullptr;
}

uint16_t TestServer::Port(const std::string& role) const {
    const Role* r = Find(role);
    return r ? r->Port() : 0;
}

std::vector<RecordedPayload> TestServer::Received(const std::string& role) const {
    return recorder_->Entries(role);
}

}  // namespace testserver
