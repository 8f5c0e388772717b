#pragma once
// Shared fixture of the web layer's tests: one plain, one trusted HTTPS and
// one HTTPS server whose authority the client does not know, all on loopback;
// a fresh engine per test, and a pump that drains the main-thread queue until
// an expected outcome has arrived.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "boot/web/WebSettings.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "testserver/http/HttpServer.h"
#include "testserver/http/TestCertificates.h"

namespace game::webtest {

namespace fs = std::filesystem;

inline fs::path MakeTempDir(const std::string& tag) {
    std::random_device rd;
    fs::path dir =
        fs::temp_directory_path() / ("vc-web-" + tag + "-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(dir);
    return dir;
}

inline std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return {};
    std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

inline void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// True when every byte of `bytes` is the generated pattern from `offset` on.
inline bool MatchesPattern(const std::string& bytes, std::uint64_t offset = 0) {
    std::string expected(bytes.size(), '\0');
    testserver::HttpServer::FillPattern(expected.data(), offset, expected.size());
    return bytes == expected;
}

// A loopback port with nothing listening on it.
std::uint16_t ClosedPort();

class WebServers {
public:
    static WebServers& Get();  // started on first use, for the whole test program

    testserver::HttpServer& Plain() { return *plain_; }
    testserver::HttpServer& Trusted() { return *trusted_; }
    testserver::HttpServer& Untrusted() { return *untrusted_; }
    const fs::path& ContentDir() const { return content_; }
    const testserver::CertificateFiles& TrustedFiles() const { return trustedFiles_; }

private:
    WebServers();
    ~WebServers();
    fs::path root_, content_;
    testserver::CertificateFiles trustedFiles_, untrustedFiles_;
    std::unique_ptr<testserver::HttpServer> plain_, trusted_, untrusted_;
};

class WebTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Steps frames until `done` holds; false if it never does (a stuck test
    // fails instead of hanging).
    bool PumpUntil(const std::function<bool()>& done);
    // Steps frames for a short while so late, unexpected actions would show.
    void PumpBriefly();

    std::string Url(const std::string& path) { return servers_->Plain().BaseUrl() + path; }

    WebServers* servers_ = nullptr;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::ScopedLogCapture> log_;
    fs::path dir_;
    WebSettings saved_;
};

}  // namespace game::webtest
