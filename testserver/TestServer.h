// The local test servers in one object: the TCP roles (version, login, game)
// and any other Role added, each on its own port, sharing one payload
// recorder. Usable in-process: start on port 0 from a test fixture, read the
// ports, stop.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "testserver/LinePrinter.h"
#include "testserver/PayloadRecorder.h"
#include "testserver/Role.h"
#include "testserver/tcp/Scenario.h"
#include "testserver/tcp/ScriptedConnection.h"

namespace testserver {

struct TcpRoleOptions {
    std::string name;
    uint16_t port = 0;
    // Merged in order; `scenario` (when given) comes first.
    std::vector<std::filesystem::path> scenarioFiles;
    Scenario scenario;
};

struct TestServerOptions {
    std::string bindAddress = "127.0.0.1";
    // Received payloads are written here as JSON lines when set.
    std::filesystem::path recordFile;
    // Received payloads are kept for Received() (in-process tests read them);
    // a server that nobody asks keeps nothing.
    bool keepReceived = true;
    std::vector<TcpRoleOptions> roles;
    std::chrono::milliseconds checkPeriod{30000};
    // What each TCP role allows one peer.
    ConnectionLimits limits;
    // Where the one-line reports go; stdout when empty. At most this many a
    // second (0: no limit), the rest summed up.
    Printer out;
    std::size_t linesPerSecond = LinePrinter::kDefaultLinesPerSecond;
};

class TestServer {
public:
    // Loads every scenario (ScenarioError names the file) and opens the record file.
    explicit TestServer(TestServerOptions options);
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    // A further role (for example the HTTP server), started with the others.
    void AddRole(std::unique_ptr<Role> role);

    // Starts every role and prints "testserver: <role> listening on <addr>:<port>"
    // for each; on a failure prints one line, stops what started and throws.
    void Start();
    void Stop();

    // Every report line of the servers goes through here (whole, rate-limited).
    const Printer& Out() const { return out_; }

    // 0 for an unknown role.
    uint16_t Port(const std::string& role) const;
    Role* Find(const std::string& role) const;
    std::vector<RecordedPayload> Received(const std::string& role = {}) const;

private:
    void Print(const std::string& line) const;

    TestServerOptions options_;
    std::shared_ptr<LinePrinter> printer_;
    std::shared_ptr<PayloadRecorder> recorder_;
    Printer out_;
    std::vector<std::unique_ptr<Role>> roles_;
    bool started_ = false;
};

}  // namespace testserver
