// Library logging: level lines, log files under the configured folder,
// refused file names, the idle sweep, dated lines and slow-action reports.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "net/log/Console.h"
#include "net/log/FileWriteData.h"
#include "net/log/LOGWriter.h"
#include "net/log/PerformanceAction.h"
#include "net/log/VLogger.h"
#include "net/tests/LogFolderFixture.h"

namespace vnet {
namespace {

using vnet::testing::LogFolderTest;

// Collects what each level event raises while the object lives.
class LevelCapture {
public:
    LevelCapture() {
        tokens_[0] = VLogger::Log().Subscribe([this](const std::string& s) { Add(normal, s); });
        tokens_[1] = VLogger::WarningLog().Subscribe([this](const std::string& s) { Add(warning, s); });
        tokens_[2] = VLogger::ErrorLog().Subscribe([this](const std::string& s) { Add(error, s); });
    }
    ~LevelCapture() {
        VLogger::Log().Unsubscribe(tokens_[0]);
        VLogger::WarningLog().Unsubscribe(tokens_[1]);
        VLogger::ErrorLog().Unsubscribe(tokens_[2]);
    }
    std::vector<std::string> normal, warning, error;

private:
    void Add(std::vector<std::string>& to, const std::string& s) {
        std::lock_guard lock(mutex_);
        to.push_back(s);
    }
    std::mutex mutex_;
    LogEvent::Token tokens_[3]{};
};

const std::regex kLongTime(R"(^\d{1,2}:\d{2}:\d{2} (AM|PM))");

TEST(VLoggerTest, EachLevelGoesToItsEventWithItsPrefix) {
    struct Case {
        LogType level;
        std::vector<std::string> LevelCapture::*target;
        const char* suffix;
    };
    const Case cases[] = {
        {LogType::Normal, &LevelCapture::normal, " - hello"},
        {LogType::Warning, &LevelCapture::warning, " [Warning] - hello"},
        {LogType::Error, &LevelCapture::error, " [Error] - hello"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.suffix);
        LevelCapture capture;
        VLogger::Write("hello", c.level);
        const auto& lines = capture.*c.target;
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(std::regex_search(lines[0], kLongTime)) << lines[0];
        EXPECT_TRUE(lines[0].ends_with(c.suffix)) << lines[0];
        EXPECT_EQ(capture.normal.size() + capture.warning.size() + capture.error.size(), 1u);
    }
}

TEST(VLoggerTest, UnknownLevelWritesNothing) {
    LevelCapture capture;
    VLogger::Write("x", static_cast<LogType>(3));
    VLogger::Write("x", static_cast<LogType>(-1));
    EXPECT_TRUE(capture.normal.empty() && capture.warning.empty() && capture.error.empty());
}

TEST(VLoggerTest, DefaultFolderFollowsUserDataFolder) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const std::string savedXdg = oldXdg ? oldXdg : "";
    ::setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(VLogger::DefaultLogFolder(), std::filesystem::path("/data/home/vclient/logs"));
    ::unsetenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') {
        EXPECT_EQ(VLogger::DefaultLogFolder(), std::filesystem::path(home) / ".local/share/vclient/logs");
    }
    if (oldXdg) {
        ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    }
}

class LOGWriterTest : public LogFolderTest {};

TEST_F(LOGWriterTest, LinesLandInTheLogFolderInOrder) {
    for (int i = 0; i < 20; ++i) {
        LOGWriter::StaticWrite("a.log", "a" + std::to_string(i));
        LOGWriter::StaticWrite("b.log", "b" + std::to_string(i));
    }
    EXPECT_EQ(LOGWriter::RegisteredWriterCount(), 2u) << "one writer per file name";
    ASSERT_TRUE(LOGWriter::WaitUntilIdle(std::chrono::seconds(5)));
    const auto a = Lines("a.log");
    const auto b = Lines("b.log");
    ASSERT_EQ(a.size(), 20u);
    ASSERT_EQ(b.size(), 20u);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(a[i], "a" + std::to_string(i));
        EXPECT_EQ(b[i], "b" + std::to_string(i));
    }
}

TEST_F(LOGWriterTest, SubfolderNamesAreCreated) {
    LOGWriter::StaticWrite("sockets/ErrorSocket", "line");
    ASSERT_TRUE(LOGWriter::WaitUntilIdle(std::chrono::seconds(5)));
    EXPECT_EQ(Lines("sockets/ErrorSocket"), (std::vector<std::string>{"line"}));
}

TEST_F(LOGWriterTest, NamesThatLeaveTheFolderAreRefused) {
    std::vector<std::string> console;
    auto previous = Console::SetSink([&](const std::string& l) { console.push_back(l); });
    const char* names[] = {
        "../escape.log", "a/../../escape.log", "/tmp/escape.log", "", "a\\b.log", "dir/", "./x"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(VLogger::ResolveLogFile(name).has_value());
        LOGWriter::StaticWrite(name, "secret-free line");
    }
    Console::SetSink(previous);
    EXPECT_EQ(LOGWriter::RegisteredWriterCount(), 0u);
    EXPECT_EQ(console.size(), std::size(names));
    EXPECT_FALSE(std::filesystem::exists(folder_.parent_path() / "escape.log"));
    EXPECT_THROW(FileWriteData("../escape.log"), std::invalid_argument);
}

TEST_F(LOGWriterTest, SweepClosesIdleWritersAndNextLineReopens) {
    LOGWriter::StaticWrite("idle.log", "first");
    ASSERT_TRUE(LOGWriter::WaitUntilIdle(std::chrono::seconds(5)));
    const auto now = QueueAction::Clock::now();
    EXPECT_TRUE(LOGWriter::SweepIdle(now + std::chrono::seconds(60)).empty()) << "idle for only a minute";
    EXPECT_EQ(LOGWriter::SweepIdle(now + std::chrono::seconds(121)), (std::vector<std::string>{"idle.log"}));
    EXPECT_EQ(LOGWriter::RegisteredWriterCount(), 0u);
    LOGWriter::StaticWrite("idle.log", "second");
    ASSERT_TRUE(LOGWriter::WaitUntilIdle(std::chrono::seconds(5)));
    EXPECT_EQ(Lines("idle.log"), (std::vector<std::string>{"first", "second"})) << "appended, not truncated";
}

TEST_F(LOGWriterTest, SweepThreadClosesIdleWriters) {
    LOGWriter::SetSweepTiming(std::chrono::milliseconds(5), std::chrono::milliseconds(5));
    LOGWriter::StaticWrite("swept.log", "one");
    const bool closed = Eventually([] { return LOGWriter::RegisteredWriterCount() == 0; });
    LOGWriter::SetSweepTiming(LOGWriter::kSweepInterval, LOGWriter::kIdleTimeout);
    ASSERT_TRUE(closed);
    LOGWriter::StaticWrite("swept.log", "two");
    ASSERT_TRUE(LOGWriter::WaitUntilIdle(std::chrono::seconds(5)));
    EXPECT_EQ(Lines("swept.log"), (std::vector<std::string>{"one", "two"}));
}

TEST_F(LOGWriterTest, SweepNeverLosesALineWrittenMeanwhile) {
    constexpr int kThreads = 3;
    constexpr int kEach = 300;
    std::atomic<bool> writing{true};
    std::thread sweeper([&] {
        while (writing.load()) {
            // Every writer counts as long idle: only "in use" can spare it.
            LOGWriter::SweepIdle(QueueAction::Clock::now() + std::chrono::hours(1),
                                 std::chrono::milliseconds(0));
        }
    });
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
        writers.emplace_back([t] {
            for (int i = 0; i < kEach; ++i) {
                LOGWriter::StaticWrite("busy.log", std::to_string(t) + ":" + std::to_string(i));
            }
        });
    }
    for (auto& w : writers) {
        w.join();
    }
    writing = false;
    sweeper.join();
    ASSERT_TRUE(LOGWriter::WaitUntilIdle(std::chrono::seconds(10)));
    const auto lines = Lines("busy.log");
    EXPECT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kEach));
    // Each thread's lines keep their order.
    std::vector<int> next(kThreads, 0);
    for (const auto& line : lines) {
        const int t = std::stoi(line.substr(0, line.find(':')));
        const int i = std::stoi(line.substr(line.find(':') + 1));
        EXPECT_EQ(i, next[t]++) << line;
    }
}

class FileWriteDataTest : public LogFolderTest {};

TEST_F(FileWriteDataTest, DatedLinesAndOneMinuteClose) {
    const auto t0 = FileWriteData::Clock::now();
    FileWriteData data("dated.log", t0);
    data.Write("hello");
    EXPECT_FALSE(data.CloseStreamAfterAMinute(t0 + std::chrono::seconds(59)));
    EXPECT_TRUE(data.IsOpen());
    data.Write("again");
    EXPECT_TRUE(data.CloseStreamAfterAMinute(t0 + std::chrono::seconds(60)));
    EXPECT_FALSE(data.IsOpen());
    const auto lines = Lines("dated.log");
    ASSERT_EQ(lines.size(), 2u);
    const std::regex form(
        R"(^\[[A-Z][a-z]+day, [A-Z][a-z]+ \d{1,2}, \d{4} - \d{1,2}:\d{2}:\d{2} (AM|PM)\]hello$)");
    EXPECT_TRUE(std::regex_match(lines[0], form)) << lines[0];
    EXPECT_TRUE(lines[1].ends_with("]again"));
}

// Drives the measuring clock: each call returns the next time.
class ScriptedClock {
public:
    explicit ScriptedClock(std::vector<int> ms) : ms_(std::move(ms)) {
        PerformanceAction::SetClock([this] {
            const int v = ms_.at(std::min(index_++, ms_.size() - 1));
            return PerformanceAction::Clock::time_point(std::chrono::milliseconds(v));
        });
    }
    ~ScriptedClock() { PerformanceAction::SetClock({}); }

private:
    std::vector<int> ms_;
    std::size_t index_ = 0;
};

TEST(PerformanceActionTest, ReportsOnlyActionsSlowerThanTheThreshold) {
    struct Case {
        const char* name;
        int threshold;
        int durationMs;
        bool active;
        bool reported;
    };
    const Case cases[] = {
        {"ExactlyThreshold", 200, 200, true, false},
        {"OneOver", 200, 201, true, true},
        {"ZeroThresholdNeverReports", 0, 5000, true, false},
        {"Inactive", 200, 500, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> reports;
        const auto token = PerformanceAction::OnActionLogWriter().Subscribe(
            [&](const std::string& s) { reports.push_back(s); });
        PerformanceAction::PerformanceActionActive = c.active;
        bool ran = false;
        {
            ScriptedClock clock({1000, 1000 + c.durationMs});
            PerformanceAction::ActionTimer([&] { ran = true; }, "LoadItems", c.threshold);
        }
        PerformanceAction::PerformanceActionActive = true;
        PerformanceAction::OnActionLogWriter().Unsubscribe(token);
        EXPECT_TRUE(ran);
        ASSERT_EQ(reports.size(), c.reported ? 1u : 0u);
        if (c.reported) {
            const std::regex form(R"(^\[\d{1,2}:\d{2} (AM|PM)\] LoadItems - Mili Sec : 201$)");
            EXPECT_TRUE(std::regex_match(reports[0], form)) << reports[0];
        }
    }
}

TEST(PerformanceActionTest, FailureReachesCallerUnreported) {
    std::vector<std::string> reports;
    const auto token =
        PerformanceAction::OnActionLogWriter().Subscribe([&](const std::string& s) { reports.push_back(s); });
    {
        ScriptedClock clock({0, 10000});
        EXPECT_THROW(PerformanceAction::ActionTimer([] { throw std::runtime_error("x"); }, "Broken", 1),
                     std::runtime_error);
    }
    PerformanceAction::OnActionLogWriter().Unsubscribe(token);
    EXPECT_TRUE(reports.empty());
}

}  // namespace
}  // namespace vnet
