// Web settings read from a deployment's JSON: defaults, clamping, and clear
// errors for wrong types.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "boot/web/WebErrors.h"
#include "boot/web/WebSettings.h"

namespace game {
namespace {

TEST(WebSettingsFromJson, AbsentKeysKeepDefaultsAndLimitsAreClamped) {
    const WebSettings defaults;
    // A null document counts as "nothing configured" and yields the defaults; it is not an error.
    const WebSettings none = WebSettings::FromJson(nullptr);
    EXPECT_EQ(none.connectTimeoutMs, defaults.connectTimeoutMs);
    EXPECT_EQ(none.requestTimeoutMs, defaults.requestTimeoutMs);
    EXPECT_TRUE(none.extraCaFile.empty());

    // Out-of-range numbers are pulled to the nearest limit: -5 becomes 0 for a timeout, and 0
    // connections become 1. Values in range pass unchanged, unknown keys are ignored, and a key
    // left out, such as lowSpeedTimeS, keeps its default.
    const auto s = WebSettings::FromJson(nlohmann::json::parse(
        R"({"connectTimeoutMs": 2500, "requestTimeoutMs": -5, "downloadTimeoutMs": 600000,
            "maxConnectionsPerHost": 0, "maxTextReplyBytes": 1024, "unrelated": "kept out"})"));
    EXPECT_EQ(s.connectTimeoutMs, 2500);
    EXPECT_EQ(s.requestTimeoutMs, 0);
    EXPECT_EQ(s.downloadTimeoutMs, 600000);
    EXPECT_EQ(s.maxConnectionsPerHost, 1);
    EXPECT_EQ(s.maxTextReplyBytes, 1024u);
    EXPECT_EQ(s.lowSpeedTimeS, defaults.lowSpeedTimeS);
}

TEST(WebSettingsFromJson, WrongValuesNameTheirKey) {
    // The string "10" is not converted and 1.5 is not truncated. The array has no key to blame, so
    // its message must mention "object" instead.
    struct Case {
        const char* json;
        const char* key;
    } cases[] = {
        {R"({"connectTimeoutMs": "10"})", "connectTimeoutMs"},
        {R"({"requestTimeoutMs": 1.5})", "requestTimeoutMs"},
        {R"({"extraCaFile": 7})", "extraCaFile"},
        {R"({"extraCaFile": "/nonexistent/ca.pem"})", "extraCaFile"},
        {R"([1, 2])", "object"},
    };
    for (const auto& c : cases) {
        try {
            WebSettings::FromJson(nlohmann::json::parse(c.json));
            // Reached only when FromJson accepted the bad value without throwing.
            ADD_FAILURE() << c.json;
        } catch (const WebError& e) {
            EXPECT_NE(std::string(e.what()).find(c.key), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace game
