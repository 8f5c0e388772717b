// vc-road-scenarios CONTENT_DIR GAME_PORT OUT_DIR: writes the local servers'
// scripts for the road into the world, and a throwaway certificate authority
// with a server certificate for the local HTTPS server in OUT_DIR/tls (used by
// scripts/run.sh).
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "tests/e2e/support/RoadScenarios.h"
#include "testserver/http/TestCertificates.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: vc-road-scenarios CONTENT_DIR GAME_PORT OUT_DIR\n";
        return 2;
    }
    char* end = nullptr;
    const long port = std::strtol(argv[2], &end, 10);
    if (*end != '\0' || port < 1 || port > 65535) {
        std::cerr << "vc-road-scenarios: bad port " << argv[2] << "\n";
        return 2;
    }
    try {
        e2e::RoadSetup setup;
        setup.contentDir = argv[1];
        setup.gamePort = static_cast<std::uint16_t>(port);
        e2e::WriteRoadScenarios(setup, argv[3]);
        testserver::MakeTestCertificates(std::filesystem::path(argv[3]) / "tls", "road");
    } catch (const std::exception& e) {
        std::cerr << "vc-road-scenarios: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
