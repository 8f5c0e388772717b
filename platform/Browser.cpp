/*
 * Hands validated web addresses to whichever browser layer is installed, by default one that
 * starts xdg-open. The layer sits in a single slot that is filled on first use and never left
 * empty, so Current can dereference it unchecked.
 */
#include "platform/Browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/Log.h"
#include "platform/UrlValidator.h"

extern char** environ;

namespace platform {
namespace {

std::unique_ptr<IBrowser>& Slot() {
    static std::unique_ptr<IBrowser> browser = std::make_unique<DesktopBrowser>();
    return browser;
}

// Addresses can carry tokens in their query; log only scheme and host.
std::string DescribeForLog(const std::string& url) {
    std::size_t scheme = url.find("://");
    if (scheme == std::string::npos)
        return "(not a web address, " + std::to_string(url.size()) + " chars)";
    // Starts after the three characters of the separator, or its own slashes would match. With
    // https the separator is at 5 and the search begins at 8.
    std::size_t end = url.find_first_of("/?#", scheme + 3);
    return url.substr(0, end);
}

}  // namespace

bool DesktopBrowser::OpenUrl(const std::string& url) {
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // Returns the error number directly instead of setting errno. Success means only that the
    // program was started.
    int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        engine::Log::Error("Browser: cannot start xdg-open: " + std::string(std::strerror(rc)));
        return false;
    }
    // xdg-open returns quickly once the browser has the address; reap it so no zombie stays.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

bool RecordingBrowser::OpenUrl(const std::string& url) {
    _opened.push_back(url);
    return true;
}

bool Browser::Open(const std::string& url) {
    if (!UrlValidator::IsWebUrl(url)) {
        engine::Log::Warning("Browser: refused to open " + DescribeForLog(url));
        return false;
    }
    return Current().OpenUrl(url);
}

std::unique_ptr<IBrowser> Browser::Install(std::unique_ptr<IBrowser> browser) {
    // Null is replaced before the swap to keep the slot filled; afterwards the parameter holds the
    // previous layer.
    if (!browser)
        browser = std::make_unique<DesktopBrowser>();
    std::swap(Slot(), browser);
    return browser;
}

IBrowser& Browser::Current() {
    return *Slot();
}

}  // namespace platform
