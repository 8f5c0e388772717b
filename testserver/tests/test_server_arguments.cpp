#include <gtest/gtest.h>

#include "testserver/ServerArguments.h"

using testserver::ArgumentError;
using testserver::ServerArguments;
using namespace std::chrono_literals;

namespace {

TEST(ServerArguments, PayloadsAndRequestsAreKeptOnlyInTheRecordFileAndOnlyWithRecord) {
    const ServerArguments plain = ServerArguments::Parse({"--http", "content"});
    EXPECT_TRUE(plain.options.recordFile.empty());
    EXPECT_FALSE(plain.options.keepReceived) << "nothing in the process reads them back";
    EXPECT_FALSE(plain.http.recordRequests);

    const ServerArguments recorded = ServerArguments::Parse({"--record", "payloads.jsonl"});
    EXPECT_EQ(recorded.options.recordFile, "payloads.jsonl");
    EXPECT_FALSE(recorded.options.keepReceived);
}

TEST(ServerArguments, RolesPortsScenariosAndLimits) {
    const ServerArguments a = ServerArguments::Parse(
        {"--no-version", "--login-port", "19100", "--login-scenario", "a.json", "--login-scenario", "b.json",
         "--max-connections", "5", "--first-payload-timeout-ms", "100", "--partial-frame-timeout-ms", "0",
         "--idle-timeout-ms", "3000", "--lines-per-second", "10", "--probe-period-ms", "250"});
    ASSERT_EQ(a.options.roles.size(), 2u);
    EXPECT_EQ(a.options.roles[0].name, "login");
    EXPECT_EQ(a.options.roles[0].port, 19100);
    EXPECT_EQ(a.options.roles[0].scenarioFiles, (std::vector<std::filesystem::path>{"a.json", "b.json"}));
    EXPECT_EQ(a.options.roles[1].name, "game");
    EXPECT_EQ(a.options.limits.maxConnections, 5u);
    EXPECT_EQ(a.options.limits.firstPayloadTimeout, 100ms);
    EXPECT_EQ(a.options.limits.partialFrameTimeout, 0ms);
    EXPECT_EQ(a.options.limits.idleTimeout, 3000ms);
    EXPECT_EQ(a.options.linesPerSecond, 10u);
    EXPECT_EQ(a.options.checkPeriod, 250ms);

    const ServerArguments defaults = ServerArguments::Parse({});
    EXPECT_EQ(defaults.options.roles.size(), 3u);
    EXPECT_GT(defaults.options.limits.maxConnections, 0u) << "a cap by default";
    EXPECT_GT(defaults.options.limits.firstPayloadTimeout, 0ms);
    EXPECT_GT(defaults.options.limits.partialFrameTimeout, 0ms);
    EXPECT_GT(defaults.options.limits.idleTimeout, 0ms);
    EXPECT_GT(defaults.options.linesPerSecond, 0u);
}

TEST(ServerArguments, MistakesNameTheArgument) {
    struct Case {
        std::vector<std::string> args;
        const char* fragment;
    };
    const Case cases[] = {
        {{"--record"}, "--record needs a file"},
        {{"--login-port", "70000"}, "--login-port needs a number from 0 to 65535"},
        {{"--max-connections", "-1"}, "--max-connections"},
        {{"--idle-timeout-ms", "soon"}, "--idle-timeout-ms"},
        {{"--probe-period-ms", "0"}, "--probe-period-ms needs 1 to 65535"},
        {{"--dance"}, "unknown argument --dance"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fragment);
        try {
            ServerArguments::Parse(c.args);
            ADD_FAILURE() << "accepted";
        } catch (const ArgumentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
}

}  // namespace
