// The remote configuration service: where a document comes from, that every
// fetch answers exactly once, and typed reads that fall back on bad values.
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <thread>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Paths.h"
#include "engine/Settings.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "platform/tests/TempFolder.h"

namespace platform {
namespace {

// GoogleTest builds a new fixture object for each test, so what could leak from one test into the
// next is the global state behind Paths and Settings.
class RemoteConfigServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Paths::SetDataFolder(folder.Path() / "data");
        engine::Settings::CloseDefault();
    }
    // Reset comes first because it drops an answer that is still queued while the engine and the
    // files are still there.
    void TearDown() override {
        service.Reset();
        engine::Settings::CloseDefault();
        engine::Paths::SetDataFolder({});
    }
    std::string Write(const std::string& name, const std::string& text) {
        const auto path = folder.Path() / name;
        // The unnamed stream is destroyed at the end of this statement, so the file is flushed and
        // closed before its path is returned. Binary mode keeps the bytes as given.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    // Fetches and runs frames until the notification came; returns every
    // response delivered.
    std::vector<ConfigResponse> Fetch() {
        std::vector<ConfigResponse> responses;
        const auto id = service.AddFetchCompleted([&](const ConfigResponse& r) { responses.push_back(r); });
        service.FetchConfigs({}, {});
        // All five frames run even when the answer came on the first, so a second answer would
        // also land in the list and break the callers' check for exactly one.
        for (int i = 0; i < 5; ++i) {
            engine.Step(0.02f);
        }
        // The listener holds a reference to the local list, so it has to go before the list does.
        service.RemoveFetchCompleted(id);
        return responses;
    }

    testing::TempFolder folder;
    engine::Engine engine;
    RemoteConfigService service;
};

TEST_F(RemoteConfigServiceTest, FileDocumentIsReadAndAnsweredOnceOnALaterFrame) {
    service.SetSource(Write("rc.json", R"({"DownloadType": 3, "MOVE_PACKET_SPEED": 0.5, "DLCActive": true,
        "strLoginNotice1": "hi", "GameURLDatas": {"News": "http://127.0.0.1/n"}})"));
    bool answered = false;
    service.AddFetchCompleted([&](const ConfigResponse&) { answered = true; });
    service.FetchConfigs({}, {});
    EXPECT_FALSE(answered) << "the answer waits for the main thread's next frame";
    EXPECT_TRUE(service.fetching());
    engine.Step(0.02f);
    EXPECT_TRUE(answered);
    EXPECT_FALSE(service.fetching());
    // The defaults differ from the values in the document, so a read that fell back would show: 5
    // against 3, 0.35 against 0.5.
    EXPECT_EQ(service.GetInt("DownloadType", 5), 3);
    EXPECT_FLOAT_EQ(service.GetFloat("MOVE_PACKET_SPEED", 0.35f), 0.5f);
    EXPECT_TRUE(service.GetBool("DLCActive", false));
    EXPECT_EQ(service.GetString("strLoginNotice1", ""), "hi");
    EXPECT_EQ(service.GetJson("GameURLDatas", "{}"), R"({"News":"http://127.0.0.1/n"})");
    EXPECT_EQ(service.GetInt("Missing", 17), 17);
}

// One way for a fetch to fail. Null and empty content are different cases: null leaves the path
// without a file, while "" writes a file of zero bytes that opens but does not parse.
struct FailureCase {
    const char* name;
    const char* content;  // null: no file at all
    const char* why;
};

class RemoteConfigFailureTest : public RemoteConfigServiceTest,
                                public ::testing::WithParamInterface<FailureCase> {};

TEST_P(RemoteConfigFailureTest, AnswersOnceWithDefaultsAndOneLineSayingWhy) {
    const FailureCase& c = GetParam();
    const std::string path =
        c.content ? Write("rc.json", c.content) : (folder.Path() / "absent.json").string();
    service.SetSource(path);
    engine::ScopedLogCapture log;
    const auto responses = Fetch();
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_EQ(responses[0].status, ConfigResponse::Status::Failed);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.why)) << c.name;
    EXPECT_FALSE(service.HasKey("DownloadType"));
    EXPECT_EQ(service.GetInt("DownloadType", 5), 5);
}

// The second text lacks its closing brace. The third parses, but its top level is a list, which
// has no keys.
INSTANTIATE_TEST_SUITE_P(Table, RemoteConfigFailureTest,
                         ::testing::Values(FailureCase{"missing", nullptr, "cannot be opened"},
                                           FailureCase{"not json", "{\"DownloadType\": 3", "not valid JSON"},
                                           FailureCase{"a list", "[1, 2]", "not a JSON object"},
                                           FailureCase{"empty", "", "not valid JSON"}),
                         [](const ::testing::TestParamInfo<FailureCase>& param) {
                             // GoogleTest accepts only letters, digits and underscores in the name
                             // of a parameterized case, so "not json" becomes "not_json".
                             std::string n = param.param.name;
                             for (char& ch : n)
                                 if (ch == ' ')
                                     ch = '_';
                             return n;
                         });

TEST_F(RemoteConfigServiceTest, NoSourceAnywhereStillAnswers) {
    engine::ScopedLogCapture log;
    const auto responses = Fetch();
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_EQ(responses[0].status, ConfigResponse::Status::Failed);
    EXPECT_TRUE(log.Contains("no source is configured"));
}

TEST_F(RemoteConfigServiceTest, StoredSettingNamesTheSourceWhenNoneIsSet) {
    // SetSource is not called, so the path has to come from this setting.
    engine::Settings::Default().SetString(RemoteConfigService::kSourceSettingKey,
                                          Write("stored.json", R"({"MaxCharacterCount": 3})"));
    const auto responses = Fetch();
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_EQ(responses[0].status, ConfigResponse::Status::Success);
    EXPECT_EQ(service.GetInt("MaxCharacterCount", 4), 3);
}

TEST_F(RemoteConfigServiceTest, OtherSchemesAreRefusedWithoutBeingOpened) {
    service.SetSource("ftp://127.0.0.1/rc.json");
    engine::ScopedLogCapture log;
    const auto responses = Fetch();
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_EQ(responses[0].status, ConfigResponse::Status::Failed);
    EXPECT_TRUE(log.Contains("only files and http(s) addresses"));
}

TEST_F(RemoteConfigServiceTest, UnreachableAddressAnswersOnceWithFailure) {
    // Port 1 on loopback: nothing listens there, the connect is refused at once.
    service.SetSource("http://127.0.0.1:1/rc.json");
    service.SetTimeoutMs(2000);
    std::vector<ConfigResponse> responses;
    service.AddFetchCompleted([&](const ConfigResponse& r) { responses.push_back(r); });
    service.FetchConfigs({}, {});
    // A real connection attempt needs wall-clock time, which the back-to-back frames of Fetch
    // don't give. Up to 400 rounds with a 5 ms sleep wait at least 2 s, as long as the timeout set
    // above.
    for (int i = 0; i < 400 && responses.empty(); ++i) {
        engine.Step(0.01f);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_EQ(responses[0].status, ConfigResponse::Status::Failed);
}

TEST_F(RemoteConfigServiceTest, ResetDropsAnAnswerStillQueued) {
    service.SetSource(Write("rc.json", "{}"));
    int answers = 0;
    service.AddFetchCompleted([&](const ConfigResponse&) { ++answers; });
    service.FetchConfigs({}, {});
    // Reset falls between the request and the frame that would have delivered the answer.
    service.Reset();
    engine.Step(0.02f);
    EXPECT_EQ(answers, 0);
}

TEST_F(RemoteConfigServiceTest, OversizedFileIsRefused) {
    // The text is valid JSON, so its size alone can cause the refusal. The wrapping adds 9 bytes
    // to a string of exactly the limit.
    service.SetSource(
        Write("big.json", "{\"k\": \"" + std::string(RemoteConfigService::kMaxDocumentBytes, 'a') + "\"}"));
    engine::ScopedLogCapture log;
    const auto responses = Fetch();
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_EQ(responses[0].status, ConfigResponse::Status::Failed);
    EXPECT_TRUE(log.Contains("larger than"));
}

// One stored value and what the four typed reads should make of it. An expected -7, -7.5, true or
// "fallback" equals the default that the test passes in.
struct ReadCase {
    const char* value;  // JSON text of the value under "k"
    std::int32_t asInt;
    float asFloat;
    bool asBool;
    const char* asString;
};

class RemoteConfigReadTest : public RemoteConfigServiceTest,
                             public ::testing::WithParamInterface<ReadCase> {};

TEST_P(RemoteConfigReadTest, WrongTypesAndRangesReadAsTheDefault) {
    const ReadCase& c = GetParam();
    service.SetSource(Write("rc.json", std::string("{\"k\": ") + c.value + "}"));
    // The document has to be delivered before the reads, or they would all see a missing key.
    ASSERT_EQ(Fetch().size(), 1u);
    engine::ScopedLogCapture log;
    EXPECT_EQ(service.GetInt("k", -7), c.asInt) << c.value;
    EXPECT_FLOAT_EQ(service.GetFloat("k", -7.5f), c.asFloat) << c.value;
    EXPECT_EQ(service.GetBool("k", true), c.asBool) << c.value;
    EXPECT_EQ(service.GetString("k", "fallback"), c.asString) << c.value;
}

// 2147483648 is one above the largest 32-bit integer, so the integer read falls back while the
// float read takes it. 0.25 is not whole, and 1e300 lies beyond the float range of about 3.4e38.
// The text "5" is not turned into a number. Since the bool default is true, the "false" row is the
// one that shows a bool really being read.
INSTANTIATE_TEST_SUITE_P(Table, RemoteConfigReadTest,
                         ::testing::Values(ReadCase{"12", 12, 12.f, true, "fallback"},
                                           ReadCase{"-3", -3, -3.f, true, "fallback"},
                                           ReadCase{"2147483648", -7, 2147483648.f, true, "fallback"},
                                           ReadCase{"-2147483649", -7, -2147483649.f, true, "fallback"},
                                           ReadCase{"0.25", -7, 0.25f, true, "fallback"},
                                           ReadCase{"1e300", -7, -7.5f, true, "fallback"},
                                           ReadCase{"false", -7, -7.5f, false, "fallback"},
                                           ReadCase{"\"5\"", -7, -7.5f, true, "5"},
                                           ReadCase{"null", -7, -7.5f, true, "fallback"},
                                           ReadCase{"{\"a\": 1}", -7, -7.5f, true, "fallback"}));

}  // namespace
}  // namespace platform
