/*
 * Turns the argument list into a ClientOptions, walking it once from left to right. Options that
 * take a value pull the next argument through one shared lambda, and numeric ones then pass
 * through a strict parser. Bad input leaves by throwing OptionsError, so a caller gets either a
 * complete set of options or none. A repeated option overwrites the earlier value.
 */
#include "app/client/ClientOptions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace app {

namespace {

// The whole text must be digits: "12x" stops at the x, so ptr falls short of end, while "-1", "+1"
// and " 1" fail at once. A value beyond 64 bits sets ec rather than wrapping.
std::uint64_t ParseCount(const std::string& name, const std::string& text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) {
        throw OptionsError(name + " needs a whole number, got \"" + text + "\"");
    }
    return value;
}

double ParseSeconds(const std::string& name, const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // strtod also accepts "inf" and "nan" and returns infinity on overflow, so the finite check is
    // needed besides the end check. Zero passes, as it means no limit.
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value) || value < 0.0) {
        throw OptionsError(name + " needs a number of seconds, got \"" + text + "\"");
    }
    return value;
}

}  // namespace

const char* ClientOptions::Usage() {
    return "usage: client [--headless] [--data-dir DIR] [--remote-config FILE|URL] [--deployment FILE]\n"
           "              [--log-dir DIR] [--frames N] [--timeout SECONDS] [--screenshot-dir DIR]\n"
           "              [--account NAME] [--password-env VAR] [--character NAME]\n";
}

ClientOptions ClientOptions::Parse(const std::vector<std::string>& args) {
    ClientOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i onto the value, so the loop's own increment then steps past it. The value is
        // taken as it stands: "--log-dir --headless" makes "--headless" the directory.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) {
                throw OptionsError(a + " needs a value");
            }
            return args[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad argument later in the list still throws.
            o.help = true;
        } else if (a == "--data-dir") {
            o.dataDir = value();
        } else if (a == "--remote-config") {
            o.remoteConfig = value();
        } else if (a == "--deployment") {
            o.deployment = value();
        } else if (a == "--log-dir") {
            o.logDir = value();
        } else if (a == "--frames") {
            o.maxFrames = ParseCount(a, value());
        } else if (a == "--timeout") {
            o.timeoutSeconds = ParseSeconds(a, value());
        } else if (a == "--screenshot-dir") {
            o.screenshotDir = value();
        } else if (a == "--account") {
            o.account = value();
        } else if (a == "--password-env") {
            // Read from the environment so the password never shows in a process list.
            const std::string& var = value();
            const char* secret = std::getenv(var.c_str());
            // Only an unset variable is refused; one set to an empty text gives an empty password.
            // The error names the variable, not its content.
            if (secret == nullptr) {
                throw OptionsError("--password-env: " + var + " is not set");
            }
            o.password = secret;
        } else if (a == "--character") {
            o.characterName = value();
        } else {
            throw OptionsError("unknown argument \"" + a + "\"");
        }
    }
    return o;
}

}  // namespace app
