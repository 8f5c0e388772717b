// Ranged downloads: the split into ranges, their assembly at the right
// offsets, the checks on each 206 reply, and the final move.

#include <algorithm>
#include <regex>
#include <set>

#include "boot/tests/test_web_support.h"
#include "boot/web/RangedFileDownload.h"
#include "boot/web/WebErrors.h"
#include "testserver/http/RawHttpServer.h"

namespace game::webtest {
namespace {

using Range = RangedFileDownload::ByteRange;

// The part size is the total divided by 100, rounded down, and the last part takes what is left.
// For 1050 that gives 99 parts of 10 bytes and a last one from 990 to 1049, 60 bytes long. Both
// ends of a range are inclusive.
TEST(RangedParts, SplitIntoHundredPartsWithTheRemainderLast) {
    struct Case {
        std::int64_t total;
        std::int64_t part;
        Range last;
    } cases[] = {
        {1000, 10, {990, 999}},
        {1050, 10, {990, 1049}},
        {100, 1, {99, 99}},
        {199, 1, {99, 198}},
        {26214400, 262144, {25952256, 26214399}},
    };
    for (const auto& c : cases) {
        const auto ranges = RangedFileDownload::PartRanges(c.total);
        ASSERT_EQ(ranges.size(), 100u) << c.total;
        EXPECT_EQ(ranges.back(), c.last) << c.total;
        // Holds the byte at which the following range must start. Following it through the list
        // proves that there are no gaps or overlaps, and its final value must equal the total.
        std::int64_t next = 0;
        for (std::size_t i = 0; i < ranges.size(); ++i) {
            EXPECT_EQ(ranges[i].start, next) << c.total << " range " << i;
            if (i + 1 < ranges.size()) {
                EXPECT_EQ(ranges[i].end - ranges[i].start + 1, c.part) << c.total << " range " << i;
            }
            next = ranges[i].end + 1;
        }
        EXPECT_EQ(next, c.total);
    }
    // Below 100 bytes the part size would round down to 0, so no ranges are made. An empty list is
    // the result for zero and negative totals too.
    EXPECT_TRUE(RangedFileDownload::PartRanges(99).empty());
    EXPECT_TRUE(RangedFileDownload::PartRanges(0).empty());
    EXPECT_TRUE(RangedFileDownload::PartRanges(-1).empty());
}

// Fixture for DownloadAsync, which reports success and failure through a single finish action.
class RangedDownloadTest : public WebTest {
protected:
    struct Outcome {
        bool finished = false;
        // Empty after a success, otherwise the error text. It is also empty before the end, so
        // finished has to be looked at as well.
        std::optional<std::string> failure;
        std::vector<float> progress;
    };

    WebTask Download(const std::string& url, const fs::path& target, Outcome& o) {
        return RangedFileDownload::DownloadAsync(
            url, target.string(), [&o](float v) { o.progress.push_back(v); },
            [&o](const std::optional<std::string>& failure) {
                // Catches a second call of the finish action, including one that arrives during
                // the extra pumping in Finish.
                EXPECT_FALSE(o.finished) << "finished twice";
                o.finished = true;
                o.failure = failure;
            });
    }

    bool Finish(const WebTask& task) {
        const bool done = PumpUntil([&] { return task.IsDone(); });
        PumpBriefly();
        return done;
    }

    static fs::path Temp(const fs::path& target) { return target.string() + ".tmp"; }
};

// Reads the two ends from a raw request, or gives nullopt for a request without a range, such as
// the first one of a download. The line breaks in the pattern make it match a whole header line,
// and header names may be in any case.
std::optional<Range> RequestedRange(const std::string& request) {
    static const std::regex re("\r\nRange: bytes=(\\d+)-(\\d+)\r\n", std::regex::icase);
    std::smatch m;
    if (!std::regex_search(request, m, re))
        return std::nullopt;
    return Range{std::stoll(m[1]), std::stoll(m[2])};
}

// Produces the test pattern as it stands from a given offset, so a reply for one part fits the
// whole file at that place.
std::string PatternBytes(std::int64_t start, std::int64_t length) {
    std::string bytes(static_cast<std::size_t>(length), '\0');
    testserver::HttpServer::FillPattern(bytes.data(), static_cast<std::uint64_t>(start), bytes.size());
    return bytes;
}

TEST_F(RangedDownloadTest, LargeFileIsAssembledFromAHundredRanges) {
    // Drops earlier requests from the record, so the counts below belong to this download alone.
    servers_->Plain().ClearRequests();
    const fs::path target = dir_ / "big.bin";
    WriteFile(target, "old");
    Outcome o;
    WebTask task = Download(Url("/large"), target, o);
    ASSERT_TRUE(Finish(task));
    ASSERT_TRUE(o.finished);
    EXPECT_FALSE(o.failure) << *o.failure;
    EXPECT_FALSE(task.IsFailed());
    const std::string bytes = ReadFile(target);
    EXPECT_EQ(bytes.size(), 26214400u);
    EXPECT_TRUE(MatchesPattern(bytes));
    EXPECT_FALSE(fs::exists(Temp(target)));
    ASSERT_FALSE(o.progress.empty());
    // Looks for the highest value, not the last, so the test does not depend on the order of the
    // reports.
    EXPECT_EQ(*std::max_element(o.progress.begin(), o.progress.end()), 1.0f);
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Info, "total Lenght:26214400"));

    // A set, because the order in which the server sees the ranges does not matter, only which
    // ones were asked for.
    std::set<std::pair<std::int64_t, std::int64_t>> asked;
    int withoutRange = 0;
    for (const auto& r : servers_->Plain().Requests()) {
        if (r.path != "/large")
            continue;
        EXPECT_EQ(r.Header("Accept-Encoding"), "gzip, deflate");
        const std::string range = r.Header("Range");
        if (range.empty()) {
            ++withoutRange;
            continue;
        }
        // For "bytes=0-262143" the dash is at index 7. Skipping the 6 characters of "bytes="
        // leaves "0" before it and "262143" after it.
        const auto dash = range.find('-');
        asked.emplace(std::stoll(range.substr(6, dash - 6)), std::stoll(range.substr(dash + 1)));
    }
    // Exactly one request goes out without a range. The other requests for the file must be the
    // hundred parts.
    EXPECT_EQ(withoutRange, 1);
    std::set<std::pair<std::int64_t, std::int64_t>> expected;
    for (const auto& r : RangedFileDownload::PartRanges(26214400))
        expected.emplace(r.start, r.end);
    EXPECT_EQ(asked, expected);
}

TEST_F(RangedDownloadTest, ReplyWithoutLengthIsCopiedAsOneStreamReportingByteCounts) {
    const fs::path target = dir_ / "stream.bin";
    Outcome o;
    const std::int64_t size = 2 * 10485760 + 5;
    WebTask task = Download(Url("/nolength?size=" + std::to_string(size)), target, o);
    ASSERT_TRUE(Finish(task));
    EXPECT_FALSE(o.failure) << *o.failure;
    // Without a total the reports are running byte counts instead of fractions: one after each
    // full 10485760 bytes and one at the end. A float cannot hold 20971525 exactly, so the
    // expected value goes through the same cast.
    EXPECT_EQ(o.progress, (std::vector<float>{10485760.0f, 20971520.0f, static_cast<float>(size)}));
    EXPECT_TRUE(MatchesPattern(ReadFile(target)));
    EXPECT_EQ(fs::file_size(target), static_cast<std::uintmax_t>(size));
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Info, "total Lenght:-1"));
}

// The text is 13 bytes, fewer than the 100 parts, so PartRanges gives nothing. The body of the
// first reply is used instead, which is why the server sees one request and progress is reported
// once, as 1.0.
TEST_F(RangedDownloadTest, FilesShorterThanTheRangeCountAreCopiedWhole) {
    servers_->Plain().ClearRequests();
    WriteFile(servers_->ContentDir() / "tiny.json", R"({"tiny":true})");
    const fs::path target = dir_ / "tiny.json";
    Outcome o;
    WebTask task = Download(Url("/StandaloneWindows/tiny.json"), target, o);
    ASSERT_TRUE(Finish(task));
    EXPECT_FALSE(o.failure) << *o.failure;
    EXPECT_EQ(ReadFile(target), R"({"tiny":true})");
    EXPECT_EQ(servers_->Plain().CountRequests("/StandaloneWindows/tiny.json"), 1u);
    EXPECT_EQ(o.progress, std::vector<float>{1.0f});
}

// Each row scripts a server that breaks the download in its own way. In every row the failure must
// name the cause, the old file must stay as it was and the temp file must go.
TEST_F(RangedDownloadTest, MisbehavingServersFailAndKeepTheOldFile) {
    constexpr std::int64_t kTotal = 1000;
    struct Case {
        const char* name;
        std::function<std::string(const std::string&)> reply;
        std::string mention;
    };
    using testserver::RawHttpServer;
    const std::vector<Case> cases = {
        {"ignores ranges",
         [](const std::string&) { return RawHttpServer::Reply(200, PatternBytes(0, kTotal)); },
         "ignored the byte range"},
        {"wrong range",
         [](const std::string& req) {
             auto r = RequestedRange(req);
             if (!r)
                 return RawHttpServer::Reply(200, PatternBytes(0, kTotal));
             // Only the first part is shifted: a request for 0-9 is answered with bytes 10-19. The
             // length is right, so the check has to compare the Content-Range header with what was
             // asked.
             const auto start = r->start == 0 ? 10 : r->start;
             return RawHttpServer::Reply(206, PatternBytes(start, r->end - r->start + 1),
                                         {"Content-Range: bytes " + std::to_string(start) + "-" +
                                          std::to_string(start + r->end - r->start) + "/1000"});
         },
         "server sent"},
        {"one range fails",
         [](const std::string& req) {
             auto r = RequestedRange(req);
             if (!r)
                 return RawHttpServer::Reply(200, PatternBytes(0, kTotal));
             // The 1000 bytes are split into parts of 10, so one part starts exactly at 500. One
             // bad part out of a hundred is enough to fail the whole download.
             if (r->start == 500)
                 return RawHttpServer::Reply(500, "broken");
             return RawHttpServer::Reply(206, PatternBytes(r->start, r->end - r->start + 1),
                                         {"Content-Range: bytes " + std::to_string(r->start) + "-" +
                                          std::to_string(r->end) + "/1000"});
         },
         "500"},
        {"encoded body",
         [](const std::string&) {
             // The length is given because the text contains a zero byte; without it the string
             // would stop after three bytes.
             return RawHttpServer::Reply(200, std::string("\x1f\x8b\x08\x00", 4), {"Content-Encoding: gzip"});
         },
         "gzip"},
        {"not found", [](const std::string&) { return RawHttpServer::Reply(404, "no"); }, "404"},
    };
    for (const auto& c : cases) {
        RawHttpServer raw(c.reply);
        raw.Start();
        const fs::path target = dir_ / "keep.bin";
        WriteFile(target, "old");
        Outcome o;
        WebTask task = Download(raw.BaseUrl() + "/file.bin", target, o);
        ASSERT_TRUE(Finish(task)) << c.name;
        // Stops before the failure text is read, since it is empty after a success.
        ASSERT_TRUE(o.failure) << c.name;
        EXPECT_NE(o.failure->find(c.mention), std::string::npos) << c.name << ": " << *o.failure;
        EXPECT_TRUE(task.IsFailed()) << c.name;
        EXPECT_EQ(ReadFile(target), "old") << c.name;
        EXPECT_FALSE(fs::exists(Temp(target))) << c.name;
    }
}

// None of these rows gets as far as a usable reply: a closed port, a certificate that is not
// trusted and text that is no address.
TEST_F(RangedDownloadTest, UnreachableAndUntrustedServersFail) {
    for (const std::string& url :
         {"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/a.bin",
          servers_->Untrusted().BaseUrl() + "/large?size=1000", std::string("nonsense")}) {
        const fs::path target = dir_ / "keep.bin";
        WriteFile(target, "old");
        Outcome o;
        WebTask task = Download(url, target, o);
        ASSERT_TRUE(Finish(task)) << url;
        EXPECT_TRUE(o.failure) << url;
        EXPECT_EQ(ReadFile(target), "old") << url;
        EXPECT_FALSE(fs::exists(Temp(target))) << url;
    }
}

TEST_F(RangedDownloadTest, FailingProgressActionStopsTheDownload) {
    const fs::path target = dir_ / "keep.bin";
    WriteFile(target, "old");
    std::optional<std::string> failure;
    int reports = 0;
    WebTask task = RangedFileDownload::DownloadAsync(
        Url("/large?size=2000000"), target.string(),
        [&](float) {
            ++reports;
            throw std::runtime_error("bar gone");
        },
        [&](const std::optional<std::string>& f) { failure = f; });
    ASSERT_TRUE(Finish(task));
    // After the first exception no further report may come, even though the 2000000 bytes are
    // split into 100 parts of 20000.
    EXPECT_EQ(reports, 1);
    ASSERT_TRUE(failure);
    EXPECT_EQ(*failure, "bar gone");
    EXPECT_EQ(ReadFile(target), "old");
    EXPECT_FALSE(fs::exists(Temp(target)));
}

// Calls the final move directly, without a server, in a folder of its own that it removes at the
// end.
TEST(ReplaceFileSafely, MovesInOneStepAndLeavesNoBackup) {
    const fs::path dir = MakeTempDir("replace");
    struct Case {
        const char* name;
        bool sourceExists;
        const char* destination;  // "", "file" or "folder"
        bool ok;
    } cases[] = {
        {"new destination", true, "", true},
        {"over an old file", true, "file", true},
        {"over a folder", true, "folder", false},
        {"missing source", false, "file", false},
    };
    for (const auto& c : cases) {
        const fs::path source = dir / "a.tmp";
        const fs::path target = dir / "a.bin";
        // The rows share both paths, so each starts by clearing them. The target may be a folder
        // with a file in it from the row before, which a plain remove would refuse.
        fs::remove_all(target);
        fs::remove_all(source);
        if (c.sourceExists)
            WriteFile(source, "new");
        if (std::string(c.destination) == "file")
            WriteFile(target, "old");
        if (std::string(c.destination) == "folder")
            WriteFile(target / "inside", "kept");
        if (c.ok) {
            EXPECT_NO_THROW(RangedFileDownload::ReplaceFileSafely(source, target)) << c.name;
            EXPECT_EQ(ReadFile(target), "new") << c.name;
            EXPECT_FALSE(fs::exists(source)) << c.name;
        } else {
            // A failed move must leave the destination as it was. With a missing source this means
            // the old file may not be deleted before the new one is known to be there.
            EXPECT_THROW(RangedFileDownload::ReplaceFileSafely(source, target), DownloadFileError) << c.name;
            if (std::string(c.destination) == "file") {
                EXPECT_EQ(ReadFile(target), "old") << c.name;
            }
            if (std::string(c.destination) == "folder") {
                EXPECT_EQ(ReadFile(target / "inside"), "kept") << c.name;
            }
        }
        // Holds for successful and failed moves alike.
        EXPECT_FALSE(fs::exists(target.string() + ".bak")) << c.name;
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace game::webtest
