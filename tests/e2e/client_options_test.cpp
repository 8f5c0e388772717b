// The client's command line: every option lands in its field, and bad input
// is refused with the argument named instead of being half applied.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/client/ClientOptions.h"

namespace {

using app::ClientOptions;
using app::OptionsError;

TEST(ClientOptions, ReadsEveryOption) {
    const ClientOptions o =
        ClientOptions::Parse({"--headless", "--data-dir", "d", "--remote-config", "http://127.0.0.1:1/rc",
                              "--deployment", "dep.json", "--log-dir", "l", "--frames", "120", "--timeout",
                              "2.5", "--screenshot-dir", "s", "--account", "acc", "--character", "Zed"});
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.remoteConfig, "http://127.0.0.1:1/rc");
    EXPECT_EQ(o.deployment, "dep.json");
    EXPECT_EQ(o.logDir, "l");
    EXPECT_EQ(o.maxFrames, 120u);
    EXPECT_DOUBLE_EQ(o.timeoutSeconds, 2.5);
    EXPECT_EQ(o.screenshotDir, "s");
    EXPECT_EQ(o.account, "acc");
    EXPECT_EQ(o.characterName, "Zed");
}

TEST(ClientOptions, PasswordComesFromTheEnvironmentNotTheCommandLine) {
    setenv("VC_TEST_PASSWORD", "from-env", 1);
    EXPECT_EQ(ClientOptions::Parse({"--password-env", "VC_TEST_PASSWORD"}).password, "from-env");
    unsetenv("VC_TEST_PASSWORD");
    EXPECT_THROW(ClientOptions::Parse({"--password-env", "VC_TEST_PASSWORD"}), OptionsError);
}

TEST(ClientOptions, RefusesBadArguments) {
    const std::vector<std::vector<std::string>> cases = {
        {"--frames"},          // value missing
        {"--frames", "-1"},    // not a count
        {"--frames", "12x"},   // trailing junk
        {"--timeout", "-3"},   // negative
        {"--timeout", "nan"},  // not finite
        {"--timeout", ""},     // empty
        {"--data-dir"},        // value missing
        {"--bogus"},           // unknown
        {"headless"},          // not an option
    };
    for (const auto& args : cases) {
        EXPECT_THROW(ClientOptions::Parse(args), OptionsError)
            << args[0] << (args.size() > 1 ? " " + args[1] : "");
    }
}

}  // namespace
