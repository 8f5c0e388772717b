// vc-testserver: the local version, login and game servers in one process.
//
//   vc-testserver [--bind 127.0.0.1] [--record payloads.jsonl] [--network-config file]
//                 [--probe-period-ms 30000]
//                 [--<role>-port N] [--<role>-scenario file]... [--no-<role>]
//                 [--http content-dir [--http-port N] [--http-scenario file]...
//                  [--http-cert cert.pem --http-key key.pem]]
//
// --http adds the HTTP(S) server: the content folder under "StandaloneWindows/"
// and the canned replies of its scenario files.
//
// Each role listens on its own port (0 picks a free one) and reports it on
// stdout as "testserver: <role> listening on <addr>:<port>". Runs until
// SIGINT or SIGTERM.
#include <signal.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "net/CompressDecompressController.h"
#include "net/NetworkConfig.h"
#include "net/log/VLogger.h"
#include "testserver/TestServer.h"
#include "testserver/http/HttpRole.h"

namespace {

// The TCP roles, in start order. A new scripted role is one more name here;
// another kind of server joins through TestServer::AddRole below.
const char* const kTcpRoles[] = {"version", "login", "game"};

int Usage(const std::string& problem) {
    std::cerr << "testserver: " << problem << "\n"
              << "usage: vc-testserver [--bind ADDR] [--record FILE] [--network-config FILE]\n"
              << "                     [--probe-period-ms N] [--<role>-port N] [--<role>-scenario FILE]...\n"
              << "                     [--no-<role>]   roles: version login game\n";
    return 2;
}

bool ParsePort(const std::string& text, uint16_t& port) {
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || v < 0 || v > 65535) {
        return false;
    }
    port = static_cast<uint16_t>(v);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    testserver::TestServerOptions options;
    std::map<std::string, testserver::TcpRoleOptions> roles;
    std::map<std::string, bool> enabled;
    for (const char* r : kTcpRoles) {
        roles[r].name = r;
        enabled[r] = true;
    }

    bool httpEnabled = false;
    testserver::HttpServerOptions http;
    std::vector<std::filesystem::path> httpScenarios;
    testserver::TlsIdentity httpTls;

    std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        bool known = false;
        if (a == "--help" || a == "-h") {
            Usage("local version, login and game servers");
            return 0;
        }
        if (a == "--bind") {
            if (!value(options.bindAddress)) {
                return Usage("--bind needs an address");
            }
            known = true;
        } else if (a == "--record") {
            if (!value(v)) {
                return Usage("--record needs a file");
            }
            options.recordFile = v;
            known = true;
        } else if (a == "--network-config") {
            if (!value(v)) {
                return Usage("--network-config needs a file");
            }
            try {
                vnet::CompressDecompressController::Configure(vnet::NetworkConfig::LoadFile(v));
            } catch (const std::exception& e) {
                std::cerr << "testserver: " << e.what() << "\n";
                return 1;
            }
            known = true;
        } else if (a == "--probe-period-ms") {
            uint16_t unused = 0;
            if (!value(v) || !ParsePort(v, unused) || unused == 0) {
                return Usage("--probe-period-ms needs 1 to 65535");
            }
            options.checkPeriod = std::chrono::milliseconds(unused);
            known = true;
        } else if (a == "--http" || a == "--http-scenario" || a == "--http-cert" || a == "--http-key") {
            if (!value(v)) {
                return Usage(a + " needs a path");
            }
            if (a == "--http") {
                httpEnabled = true;
                http.contentDir = v;
            } else if (a == "--http-scenario") {
                httpScenarios.emplace_back(v);
            } else {
                (a == "--http-cert" ? httpTls.certFile : httpTls.keyFile) = v;
            }
            known = true;
        } else if (a == "--http-port") {
            if (!value(v) || !ParsePort(v, http.port)) {
                return Usage(a + " needs a port from 0 to 65535");
            }
            known = true;
        }
        for (const char* r : kTcpRoles) {
            const std::string role = r;
            if (a == "--" + role + "-port") {
                if (!value(v) || !ParsePort(v, roles[role].port)) {
                    return Usage(a + " needs a port from 0 to 65535");
                }
                known = true;
            } else if (a == "--" + role + "-scenario") {
                if (!value(v)) {
                    return Usage(a + " needs a file");
                }
                roles[role].scenarioFiles.emplace_back(v);
                known = true;
            } else if (a == "--no-" + role) {
                enabled[role] = false;
                known = true;
            }
        }
        if (!known) {
            return Usage("unknown argument " + a);
        }
    }
    for (const char* r : kTcpRoles) {
        if (enabled[r]) {
            options.roles.push_back(roles[r]);
        }
    }

    // Signals are taken by sigwait below, never by the server threads.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    signal(SIGPIPE, SIG_IGN);

    // The library's warnings and errors (torn-down streams, failed sends) are
    // this process's failure lines; its routine lines stay quiet.
    vnet::VLogger::WarningLog().Subscribe(
        [](const std::string& l) { std::cout << "testserver:" << l << std::endl; });
    vnet::VLogger::ErrorLog().Subscribe(
        [](const std::string& l) { std::cout << "testserver:" << l << std::endl; });

    try {
        testserver::TestServer server(options);
        if (httpEnabled) {
            if (!httpTls.certFile.empty() || !httpTls.keyFile.empty()) {
                http.tls = httpTls;
            }
            server.AddRole(std::make_unique<testserver::HttpRole>(http, httpScenarios));
        }
        server.Start();
        int sig = 0;
        sigwait(&stopSignals, &sig);
        server.Stop();
        std::cout << "testserver: stopped" << std::endl;
    } catch (const std::exception& e) {
        std::cerr << "testserver: " << e.what() << std::endl;
        return 1;
    }
    return 0;
}
