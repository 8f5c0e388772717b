#include "testserver/ServerArguments.h"

#include <cstdlib>
#include <map>

namespace testserver {
namespace {

// The TCP roles, in start order. A new scripted role is one more name here;
// another kind of server joins through TestServer::AddRole.
const char* const kTcpRoles[] = {"version", "login", "game"};

long ParseNumber(const std::string& arg, const std::string& text, long max) {
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || v < 0 || v > max) {
        throw ArgumentError(arg + " needs a number from 0 to " + std::to_string(max));
    }
    return v;
}

}  // namespace

std::string ServerArguments::Usage() {
    return "usage: vc-testserver [--bind ADDR] [--record FILE] [--network-config FILE]\n"
           "                     [--probe-period-ms N] [--<role>-port N] [--<role>-scenario FILE]...\n"
           "                     [--no-<role>]   roles: version login game\n"
           "                     [--max-connections N] [--first-payload-timeout-ms N]\n"
           "                     [--partial-frame-timeout-ms N] [--idle-timeout-ms N] [--lines-per-second "
           "N]\n"
           "                     [--http DIR [--http-port N] [--http-scenario FILE]...\n"
           "                      [--http-cert cert.pem --http-key key.pem]]\n";
}

ServerArguments ServerArguments::Parse(const std::vector<std::string>& args) {
    ServerArguments out;
    out.options.keepReceived = false;
    out.http.recordRequests = false;
    std::map<std::string, TcpRoleOptions> roles;
    std::map<std::string, bool> enabled;
    for (const char* r : kTcpRoles) {
        roles[r].name = r;
        enabled[r] = true;
    }
    TlsIdentity tls;

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* what) -> const std::string& {
            if (i + 1 >= args.size()) {
                throw ArgumentError(a + " needs " + what);
            }
            return args[++i];
        };
        auto millis = [&]() {
            return std::chrono::milliseconds(ParseNumber(a, value("a number"), 86400000));
        };
        if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--bind") {
            out.options.bindAddress = value("an address");
        } else if (a == "--record") {
            out.options.recordFile = value("a file");
        } else if (a == "--network-config") {
            out.networkConfig = value("a file");
        } else if (a == "--probe-period-ms") {
            const long v = ParseNumber(a, value("a number"), 65535);
            if (v == 0) {
                throw ArgumentError(a + " needs 1 to 65535");
            }
            out.options.checkPeriod = std::chrono::milliseconds(v);
        } else if (a == "--max-connections") {
            out.options.limits.maxConnections =
                static_cast<std::size_t>(ParseNumber(a, value("a number"), 100000));
        } else if (a == "--first-payload-timeout-ms") {
            out.options.limits.firstPayloadTimeout = millis();
        } else if (a == "--partial-frame-timeout-ms") {
            out.options.limits.partialFrameTimeout = millis();
        } else if (a == "--idle-timeout-ms") {
            out.options.limits.idleTimeout = millis();
        } else if (a == "--lines-per-second") {
            out.options.linesPerSecond = static_cast<std::size_t>(ParseNumber(a, value("a number"), 1000000));
        } else if (a == "--http") {
            out.httpEnabled = true;
            out.http.contentDir = value("a path");
        } else if (a == "--http-scenario") {
            out.httpScenarios.emplace_back(value("a path"));
        } else if (a == "--http-cert") {
            tls.certFile = value("a path");
        } else if (a == "--http-key") {
            tls.keyFile = value("a path");
        } else if (a == "--http-port") {
            out.http.port = static_cast<uint16_t>(ParseNumber(a, value("a port"), 65535));
        } else {
            bool known = false;
            for (const char* r : kTcpRoles) {
                const std::string role = r;
                if (a == "--" + role + "-port") {
                    roles[role].port = static_cast<uint16_t>(ParseNumber(a, value("a port"), 65535));
                    known = true;
                } else if (a == "--" + role + "-scenario") {
                    roles[role].scenarioFiles.emplace_back(value("a file"));
                    known = true;
                } else if (a == "--no-" + role) {
                    enabled[role] = false;
                    known = true;
                }
            }
            if (!known) {
                throw ArgumentError("unknown argument " + a);
            }
        }
    }
    for (const char* r : kTcpRoles) {
        if (enabled[r]) {
            out.options.roles.push_back(roles[r]);
        }
    }
    if (!tls.certFile.empty() || !tls.keyFile.empty()) {
        out.http.tls = tls;
    }
    return out;
}

}  // namespace testserver
