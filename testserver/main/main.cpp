// vc-testserver: the local version, login and game servers in one process.
// Arguments: ServerArguments::Usage().
//
// --http adds the HTTP(S) server: the content folder under "StandaloneWindows/"
// and the canned replies of its scenario files. It reports itself as "https"
// when it has a certificate, so one run can hold a plain and a secure one.
//
// Each role listens on its own port (0 picks a free one) and reports it on
// stdout as "testserver: <role> listening on <addr>:<port>". Runs until
// SIGINT or SIGTERM.
#include <signal.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "net/CompressDecompressController.h"
#include "net/NetworkConfig.h"
#include "net/log/VLogger.h"
#include "testserver/ServerArguments.h"
#include "testserver/TestServer.h"
#include "testserver/http/HttpRole.h"

int main(int argc, char** argv) {
    testserver::ServerArguments args;
    try {
        args = testserver::ServerArguments::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const testserver::ArgumentError& e) {
        std::cerr << "testserver: " << e.what() << "\n" << testserver::ServerArguments::Usage();
        return 2;
    }
    if (args.help) {
        std::cerr << "testserver: local version, login and game servers\n"
                  << testserver::ServerArguments::Usage();
        return 0;
    }
    if (!args.networkConfig.empty()) {
        try {
            vnet::CompressDecompressController::Configure(vnet::NetworkConfig::LoadFile(args.networkConfig));
        } catch (const std::exception& e) {
            std::cerr << "testserver: " << e.what() << "\n";
            return 1;
        }
    }

    // Signals are taken by sigwait below, never by the server threads.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    signal(SIGPIPE, SIG_IGN);

    try {
        testserver::TestServer server(args.options);
        // The library's warnings and errors (torn-down streams, failed sends)
        // are this process's failure lines, rate-limited with the rest; its
        // routine lines stay quiet.
        const testserver::Printer out = server.Out();
        auto warnings =
            vnet::VLogger::WarningLog().Subscribe([out](const std::string& l) { out("testserver:" + l); });
        auto errors =
            vnet::VLogger::ErrorLog().Subscribe([out](const std::string& l) { out("testserver:" + l); });
        if (args.httpEnabled) {
            server.AddRole(std::make_unique<testserver::HttpRole>(args.http, args.httpScenarios,
                                                                  args.http.tls ? "https" : "http"));
        }
        server.Start();
        int sig = 0;
        sigwait(&stopSignals, &sig);
        server.Stop();
        vnet::VLogger::WarningLog().Unsubscribe(warnings);
        vnet::VLogger::ErrorLog().Unsubscribe(errors);
        out("testserver: stopped");
    } catch (const std::exception& e) {
        std::cerr << "testserver: " << e.what() << std::endl;
        return 1;
    }
    return 0;
}
