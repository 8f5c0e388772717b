/*
 * Tests the web address check, the Browser front that applies it, and the desktop layer that
 * starts xdg-open. A table runs the validator alone; the fixture swaps in a RecordingBrowser, so
 * its tests see what gets past Browser::Open without starting anything. The last test runs
 * DesktopBrowser against a script found through a changed PATH, so it needs a POSIX shell.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "engine/Log.h"
#include "platform/Browser.h"
#include "platform/UrlValidator.h"
#include "platform/tests/TempFolder.h"

namespace platform {
namespace {

struct UrlCase {
    const char* url;
    bool accepted;
};

class UrlValidatorTest : public ::testing::TestWithParam<UrlCase> {};

TEST_P(UrlValidatorTest, AcceptsOnlyWellFormedWebAddresses) {
    EXPECT_EQ(UrlValidator::IsWebUrl(GetParam().url), GetParam().accepted) << GetParam().url;
}

// Several rows mark the two sides of a limit: port 65535 passes while 0 and 99999 fail, and %20
// passes while %4 and %zz fail, since an escape needs two hex digits.
INSTANTIATE_TEST_SUITE_P(
    Table, UrlValidatorTest,
    ::testing::Values(UrlCase{"http://example.com", true}, UrlCase{"https://example.com/", true},
                      UrlCase{"HTTPS://Example.COM/Path?q=1&r=%20x#frag", true},
                      UrlCase{"http://localhost:8080/a/b", true}, UrlCase{"http://127.0.0.1:65535/", true},
                      UrlCase{"https://[::1]:443/x", true}, UrlCase{"https://user:pw@example.com/", true},
                      UrlCase{"https://wiki.example.com/search?q=a+b", true},
                      // Other schemes, including ones a browser would run or read locally.
                      UrlCase{"javascript:alert(1)", false},
                      UrlCase{"JavaScript://example.com/%0Aalert(1)", false},
                      UrlCase{"file:///etc/passwd", false}, UrlCase{"ftp://example.com", false},
                      UrlCase{"data:text/html,hi", false}, UrlCase{"mailto:a@example.com", false},
                      // Malformed web addresses.
                      UrlCase{"", false}, UrlCase{"http://", false}, UrlCase{"https:///path", false},
                      UrlCase{"http:example.com", false}, UrlCase{"http://exa mple.com", false},
                      UrlCase{"http://example.com/a b", false}, UrlCase{"http://example.com/\n", false},
                      UrlCase{"http://example.com:0/", false}, UrlCase{"http://example.com:99999/", false},
                      UrlCase{"http://example.com:/", false}, UrlCase{"http://-bad.com/", false},
                      UrlCase{"http://exa_mple.com/", false}, UrlCase{"http://example.com/%zz", false},
                      UrlCase{"http://example.com/%4", false}, UrlCase{"http://example.com/a\\b", false},
                      UrlCase{"http://example.com/\"", false}, UrlCase{"http://example.com/`id`", false},
                      UrlCase{"http://[::1/", false}, UrlCase{"http://a..b/", false},
                      UrlCase{" http://example.com", false}, UrlCase{"-http://example.com", false}));

TEST(UrlValidator, RefusesOverlongAddresses) {
    // The prefix is 20 characters, so the address is MaxLength + 20 long and otherwise well
    // formed; its length is the reason to refuse it.
    std::string url = "https://example.com/" + std::string(UrlValidator::MaxLength, 'a');
    EXPECT_FALSE(UrlValidator::IsWebUrl(url));
}

class BrowserTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto recorder = std::make_unique<RecordingBrowser>();
        // Taken before the move gives up ownership; the pointer is good only until TearDown puts
        // the previous layer back.
        _recorder = recorder.get();
        _previous = Browser::Install(std::move(recorder));
    }
    void TearDown() override { Browser::Install(std::move(_previous)); }

    RecordingBrowser* _recorder = nullptr;
    std::unique_ptr<IBrowser> _previous;
};

TEST_F(BrowserTest, HandsValidAddressesToTheInstalledLayer) {
    EXPECT_TRUE(Browser::Open("https://example.com/wiki"));
    EXPECT_TRUE(Browser::Open("http://example.com"));
    EXPECT_EQ(_recorder->Opened(),
              (std::vector<std::string>{"https://example.com/wiki", "http://example.com"}));
}

TEST_F(BrowserTest, RefusedAddressesNeverReachTheLayer) {
    for (const char* url : {"javascript:alert(1)", "file:///etc/passwd", "http://", "not a url",
                            "https://example.com/$(reboot)x y"}) {
        EXPECT_FALSE(Browser::Open(url)) << url;
    }
    EXPECT_TRUE(_recorder->Opened().empty());
}

TEST_F(BrowserTest, RefusalIsLoggedWithoutTheAddressDetails) {
    engine::ScopedLogCapture capture;
    EXPECT_FALSE(Browser::Open("file:///home/player/secret-token-123"));
    EXPECT_FALSE(Browser::Open("https://example.com/reset?token=abc def"));
    // One line for each refusal. The second address is refused for its space, and its line must
    // still name the scheme and host while the query with the token stays out.
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_FALSE(capture.Contains("secret-token-123"));
    EXPECT_FALSE(capture.Contains("token=abc"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "https://example.com"));
}

// A stand-in xdg-open on PATH that writes its arguments, one per line, to a file.
TEST(DesktopBrowser, PassesTheAddressAsOneArgumentWithoutAShell) {
    testing::TempFolder bin;
    std::filesystem::path out = bin.Path() / "args.txt";
    std::filesystem::path marker = bin.Path() / "pwned";
    std::filesystem::path script = bin.Path() / "xdg-open";
    {
        std::ofstream s(script);
        // The arguments go to a .tmp file that is renamed at the end, so once args.txt exists it
        // is complete and the wait below cannot lead to a half-written read.
        s << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << out.string() << ".tmp'\n"
          << "mv '" << out.string() << ".tmp' '" << out.string() << "'\n";
    }
    ::chmod(script.c_str(), 0700);
    // PATH belongs to the whole process, so the old value is put back as soon as OpenUrl returns,
    // before an assertion can leave the test. The folder goes first in the list so that the script
    // wins over a real xdg-open.
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (bin.Path().string() + ":" + oldPath).c_str(), 1);

    // Holds characters a shell would act on, such as $( ), ; and &. Passed as one argument they
    // arrive unchanged, so the file has a single line equal to url.
    const std::string url = "https://example.com/?q=$(touch%20" + marker.string() + ");echo&x='1'";
    DesktopBrowser browser;
    bool started = browser.OpenUrl(url);
    ::setenv("PATH", oldPath.c_str(), 1);
    ASSERT_TRUE(started);

    // The script may still be running when OpenUrl returns. The wait is at most 500 rounds of 10
    // ms, about 5 seconds; after that args stays empty and the comparison fails.
    for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(out);
    std::string line;
    std::vector<std::string> args;
    while (std::getline(in, line))
        args.push_back(line);
    EXPECT_EQ(args, std::vector<std::string>{url});
    EXPECT_FALSE(std::filesystem::exists(marker));
}

}  // namespace
}  // namespace platform
