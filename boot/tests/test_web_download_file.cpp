// Whole-file downloads: streamed through ".tmp", renamed over the target,
// progress once per filled buffer, and one outcome per download.

#include "boot/tests/test_web_support.h"
#include "boot/web/WebApiController.h"

namespace game::webtest {
namespace {

// Fixture for DownloadFile, which is static and so needs no component. Download wires the three
// callbacks to an Outcome, and Finish waits for the end; an Outcome must live until then, because
// the callbacks hold a reference to it.
class DownloadFileTest : public WebTest {
protected:
    struct Outcome {
        int completed = 0;
        int errors = 0;
        std::string error;
        // Each report pairs the fraction done so far with the bytes added since the previous
        // report, not with the running total.
        std::vector<std::pair<float, std::int64_t>> progress;
    };

    WebTask Download(const std::string& url, const fs::path& target, Outcome& o) {
        return WebApiController::DownloadFile(
            url, target.string(), [&o](float f, std::int64_t n) { o.progress.emplace_back(f, n); },
            [&o] { ++o.completed; },
            [&o](const std::string& e) {
                ++o.errors;
                o.error = e;
            });
    }

    // Returns false if the task did not end in time. The extra pumping afterwards lets a second
    // outcome show up in the counts, should one ever be sent.
    bool Finish(const WebTask& task) {
        const bool done = PumpUntil([&] { return task.IsDone(); });
        PumpBriefly();
        return done;
    }

    fs::path Temp(const fs::path& target) { return target.string() + ".tmp"; }
};

TEST_F(DownloadFileTest, LargeFileArrivesInBufferSizedReports) {
    const fs::path target = dir_ / "big.bin";
    Outcome o;
    WebTask task = Download(Url("/large"), target, o);
    ASSERT_TRUE(Finish(task));
    EXPECT_EQ(o.completed, 1);
    EXPECT_EQ(o.errors, 0) << o.error;
    constexpr std::int64_t kMiB = 1024 * 1024;
    // The buffer holds 10 MiB, so a 25 MiB file fills it twice and leaves 5 MiB: the reports are
    // 0.4 with 10 MiB, 0.8 with 10 MiB and 1.0 with 5 MiB.
    const std::vector<std::pair<float, std::int64_t>> expected = {
        {10.0f / 25.0f, 10 * kMiB}, {20.0f / 25.0f, 10 * kMiB}, {1.0f, 5 * kMiB}};
    EXPECT_EQ(o.progress, expected);
    const std::string bytes = ReadFile(target);
    EXPECT_EQ(bytes.size(), static_cast<std::size_t>(25 * kMiB));
    EXPECT_TRUE(MatchesPattern(bytes));
    EXPECT_FALSE(fs::exists(Temp(target)));
}

// No fraction can be worked out when the total is unknown, so the progress action is not called at
// all, yet the file must still be complete.
TEST_F(DownloadFileTest, ReplyWithoutLengthIsWrittenWholeWithoutProgress) {
    const fs::path target = dir_ / "chunked.bin";
    Outcome o;
    WebTask task = Download(Url("/nolength?size=300001"), target, o);
    ASSERT_TRUE(Finish(task));
    EXPECT_EQ(o.completed, 1);
    EXPECT_EQ(o.errors, 0) << o.error;
    EXPECT_TRUE(o.progress.empty());
    const std::string bytes = ReadFile(target);
    EXPECT_EQ(bytes.size(), 300001u);
    EXPECT_TRUE(MatchesPattern(bytes));
}

TEST_F(DownloadFileTest, ReplacesTheOldFileAndRemovesALeftoverTemp) {
    WriteFile(servers_->ContentDir() / "tables.bin", "new content");
    const fs::path target = dir_ / "tables.bin";
    // The old text is longer than the new one on purpose: overwriting in place without shortening
    // the file would leave its tail behind.
    WriteFile(target, "old content, longer than the new one");
    WriteFile(Temp(target), "left from an earlier run");
    Outcome o;
    WebTask task = Download(Url("/StandaloneWindows/tables.bin"), target, o);
    ASSERT_TRUE(Finish(task));
    EXPECT_EQ(o.completed, 1);
    EXPECT_EQ(ReadFile(target), "new content");
    EXPECT_FALSE(fs::exists(Temp(target)));
    ASSERT_EQ(o.progress.size(), 1u);
    // "new content" is 11 bytes, which arrive as one final, partly filled buffer.
    EXPECT_EQ(o.progress[0], std::make_pair(1.0f, std::int64_t{11}));
}

// Here an error status is a failure, whereas the JSON requests treat it as a reply. Otherwise an
// error page would replace the old file.
TEST_F(DownloadFileTest, FailuresKeepTheOldFileAndLeaveNoTemp) {
    struct Case {
        std::string url;
        std::string mention;  // part of the error text
    };
    const std::vector<Case> cases = {
        {Url("/status/404"), "404"},
        {Url("/StandaloneWindows/missing.bin"), "404"},
        {Url("/status/500"), "500"},
        {Url("/truncated?length=200000"), "failed"},
        {"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x.bin", "failed"},
        {servers_->Untrusted().BaseUrl() + "/large?size=1000", "SSL"},
        {"not an address", "not an absolute"},
    };
    for (const auto& c : cases) {
        const fs::path target = dir_ / "keep.bin";
        WriteFile(target, "old");
        // Plants a leftover temp file, so the checks cover its removal even where no byte is ever
        // received, as with the malformed address.
        WriteFile(Temp(target), "stale");
        Outcome o;
        WebTask task = Download(c.url, target, o);
        // The download may already have begun its own temp on the worker; the stale one must be gone.
        EXPECT_FALSE(fs::exists(Temp(target)) && ReadFile(Temp(target)) == "stale")
            << "stale temp removed before the request: " << c.url;
        ASSERT_TRUE(Finish(task)) << c.url;
        EXPECT_EQ(o.completed, 0) << c.url;
        EXPECT_EQ(o.errors, 1) << c.url;
        EXPECT_NE(o.error.find(c.mention), std::string::npos) << c.url << ": " << o.error;
        EXPECT_EQ(ReadFile(target), "old") << c.url;
        EXPECT_FALSE(fs::exists(Temp(target))) << c.url;
    }
}

TEST_F(DownloadFileTest, FileSystemFailuresAreReportedAndCleanedUp) {
    // The target's folder is missing; then the target is a folder the file cannot replace.
    const std::vector<fs::path> targets = {dir_ / "no-such-folder" / "a.bin", dir_ / "occupied"};
    // The child makes "occupied" a folder that is not empty, which a rename cannot replace. In
    // that row the failure comes only at the final move, after the bytes were written, so the temp
    // file has to be removed then.
    fs::create_directories(dir_ / "occupied" / "child");
    for (const auto& target : targets) {
        Outcome o;
        WebTask task = Download(Url("/large?size=5000"), target, o);
        ASSERT_TRUE(Finish(task)) << target;
        EXPECT_EQ(o.completed, 0) << target;
        EXPECT_EQ(o.errors, 1) << target;
        EXPECT_FALSE(fs::exists(Temp(target))) << target;
    }
    EXPECT_TRUE(fs::is_directory(dir_ / "occupied" / "child"));
}

// The exception from the progress action becomes the error text. It is thrown before the rename,
// so the old file stays and the partial temp file is deleted.
TEST_F(DownloadFileTest, FailingProgressActionAbortsTheDownload) {
    const fs::path target = dir_ / "big.bin";
    WriteFile(target, "old");
    int completed = 0, errors = 0;
    std::string error;
    WebTask task = WebApiController::DownloadFile(
        Url("/large"), target.string(), [](float, std::int64_t) { throw std::runtime_error("bar gone"); },
        [&] { ++completed; },
        [&](const std::string& e) {
            ++errors;
            error = e;
        });
    ASSERT_TRUE(Finish(task));
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(error, "bar gone");
    EXPECT_EQ(ReadFile(target), "old");
    EXPECT_FALSE(fs::exists(Temp(target)));
}

// Completion runs after the file is in its place, so an exception there cannot undo the download.
// Calling the error action would give one download two outcomes; the exception fails the task and
// is logged instead.
TEST_F(DownloadFileTest, FailingCompletionActionIsLoggedNotReportedAsAFailedDownload) {
    const fs::path target = dir_ / "small.bin";
    int errors = 0;
    WebTask task = WebApiController::DownloadFile(
        Url("/large?size=1234"), target.string(), nullptr, [] { throw std::runtime_error("record failed"); },
        [&](const std::string&) { ++errors; });
    ASSERT_TRUE(Finish(task));
    EXPECT_EQ(errors, 0);
    EXPECT_TRUE(task.IsFailed());
    // All 1234 bytes are at the target although the task counts as failed.
    EXPECT_EQ(ReadFile(target).size(), 1234u);
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Error, "record failed"));
}

// Each of the three actions may be null, and the task still ends without failure.
TEST_F(DownloadFileTest, NoActionsGivenStillDownloads) {
    const fs::path target = dir_ / "quiet.bin";
    WebTask task =
        WebApiController::DownloadFile(Url("/large?size=777"), target.string(), nullptr, nullptr, nullptr);
    ASSERT_TRUE(Finish(task));
    EXPECT_FALSE(task.IsFailed());
    EXPECT_TRUE(MatchesPattern(ReadFile(target)));
}

TEST_F(DownloadFileTest, TrustedHttpsDownloads) {
    const fs::path target = dir_ / "secure.bin";
    Outcome o;
    WebTask task = Download(servers_->Trusted().BaseUrl() + "/large?size=65536", target, o);
    ASSERT_TRUE(Finish(task));
    EXPECT_EQ(o.completed, 1);
    EXPECT_EQ(o.errors, 0) << o.error;
    EXPECT_TRUE(MatchesPattern(ReadFile(target)));
}

}  // namespace
}  // namespace game::webtest
