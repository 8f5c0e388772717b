/*
 * Checks how log lines reach the sink and the listeners, and how a quit request is recorded and
 * cleared. The sink, listeners and quit hook are set through static calls and refer to test
 * locals, so each test takes back what it installed.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {
namespace {

struct Heard {
    std::string message;
    LogLevel level;
};

TEST(LogTest, CaptureRecordsLevelsAndRestoresPreviousSink) {
    std::vector<std::string> outer;
    // Hears only "after": the capture takes the lines while it lives, and its destructor puts this
    // sink back.
    auto previous = Log::SetSink([&](LogLevel, std::string_view text) { outer.emplace_back(text); });
    {
        ScopedLogCapture capture;
        Log::Info("one");
        Log::Warning("two");
        Log::Error("three");
        auto lines = capture.Lines();
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[1].level, LogLevel::Warning);
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "three"));
        EXPECT_FALSE(capture.Contains(LogLevel::Info, "three"));
    }
    Log::Info("after");
    Log::SetSink(std::move(previous));
    EXPECT_EQ(outer, (std::vector<std::string>{"after"}));
}

TEST(LogTest, ListenersHearMainThreadLinesAtOnceAndOthersAtTheNextFrame) {
    Engine engine;
    ScopedLogCapture quiet;
    std::vector<Heard> heard;
    std::size_t id = Log::AddListener([&](std::string_view m, std::string_view, LogLevel l) {
        heard.push_back({std::string(m), l});
        Log::Info("listener echo");  // must not loop back into listeners
    });
    Log::Error("main failure");
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].message, "main failure");
    EXPECT_EQ(heard[0].level, LogLevel::Error);
    std::thread([] { Log::Warning("worker line"); }).join();
    // The worker has been joined, so its line is already logged. It stays undelivered until Step
    // runs on the main thread, which spares listeners from being called on other threads.
    EXPECT_EQ(heard.size(), 1u);
    engine.Step(0.1f);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].message, "worker line");
    Log::RemoveListener(id);
    Log::Error("unheard");
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_TRUE(quiet.Contains("listener echo"));
}

TEST(ApplicationTest, QuitIsRequestedOnceAndAFreshEngineClearsIt) {
    int hooked = -1;
    Application::SetQuitHook([&](int code) { hooked = code; });
    Application::Quit(3);
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_EQ(Application::exitCode(), 3);
    EXPECT_EQ(hooked, 3);
    // The hook captures a local by reference, so it must not outlive the test.
    Application::SetQuitHook(nullptr);
    Engine engine;
    EXPECT_FALSE(Application::quitRequested());
}

}  // namespace
}  // namespace engine
