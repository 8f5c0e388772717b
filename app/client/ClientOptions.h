// The client's command line: where its files live, where its servers are and
// how the run ends (a person closing the window, or the scripted road).
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {

class OptionsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ClientOptions {
    bool headless = false;
    bool help = false;
    std::string dataDir;
    // A file or an http(s) address of the remote configuration document.
    std::string remoteConfig;
    // A JSON file of deployment settings (server addresses, download base).
    std::string deployment;
    std::string logDir;
    // 0: no limit.
    std::uint64_t maxFrames = 0;
    // Seconds of real time; 0: no limit.
    double timeoutSeconds = 0.0;
    // Where a PNG of each screen reached is saved (windowed or offscreen runs).
    std::string screenshotDir;
    // Scripted player's account; the password is never printed.
    std::string account = "tester";
    std::string password = "secret";
    std::string characterName = "Hero";

    // Throws OptionsError naming the bad argument.
    static ClientOptions Parse(const std::vector<std::string>& args);
    static const char* Usage();
};

}  // namespace app
