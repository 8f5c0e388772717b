/*
 * Sets up and tears down what the web tests share. The servers are built once per program and all
 * serve one content folder, while each test gets its own engine, log capture, folder and settings.
 * SetUp swaps in settings that know only the trusted server's authority, and TearDown puts the
 * saved ones back. Tests then step the engine through the pump methods so that queued callbacks
 * run on the test's thread.
 */
#include "boot/tests/test_web_support.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace game::webtest {

std::uint16_t ClosedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname reads back. The socket never
    // listens, so connecting to that port is refused.
    addr.sin_port = 0;
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

WebServers& WebServers::Get() {
    static WebServers servers;
    return servers;
}

WebServers::WebServers() {
    root_ = MakeTempDir("servers");
    content_ = root_ / "content";
    fs::create_directories(content_);
    trustedFiles_ = testserver::MakeTestCertificates(root_, "trusted");
    untrustedFiles_ = testserver::MakeTestCertificates(root_, "untrusted");

    testserver::HttpServerOptions plain;
    plain.contentDir = content_;
    plain_ = std::make_unique<testserver::HttpServer>(plain);
    plain_->Start();

    // Copied from the plain options, so the HTTPS servers serve the same content and differ only
    // in their certificates.
    testserver::HttpServerOptions trusted = plain;
    trusted.tls = testserver::TlsIdentity{trustedFiles_.serverCert, trustedFiles_.serverKey};
    trusted_ = std::make_unique<testserver::HttpServer>(trusted);
    trusted_->Start();

    testserver::HttpServerOptions untrusted = plain;
    untrusted.tls = testserver::TlsIdentity{untrustedFiles_.serverCert, untrustedFiles_.serverKey};
    untrusted_ = std::make_unique<testserver::HttpServer>(untrusted);
    untrusted_->Start();
}

WebServers::~WebServers() {
    // The servers go first, since they serve from the folder removed below.
    plain_.reset();
    trusted_.reset();
    untrusted_.reset();
    std::error_code ec;
    fs::remove_all(root_, ec);  // content, certificates and keys of this run
}

void WebTest::SetUp() {
    servers_ = &WebServers::Get();
    saved_ = WebSettings::Current();
    WebSettings settings = saved_;
    settings.extraCaFile = servers_->TrustedFiles().authorityCert.string();
    settings.connectTimeoutMs = 5000;
    settings.requestTimeoutMs = 20000;
    settings.downloadTimeoutMs = 20000;
    WebSettings::SetCurrent(settings);
    // Drops actions an earlier test left queued, which could refer to locals that are gone.
    engine::MainThread::Clear();
    engine_ = std::make_unique<engine::Engine>();
    log_ = std::make_unique<engine::ScopedLogCapture>();
    dir_ = MakeTempDir("case");
}

void WebTest::TearDown() {
    log_.reset();
    engine_.reset();
    engine::MainThread::Clear();
    WebSettings::SetCurrent(saved_);
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

bool WebTest::PumpUntil(const std::function<bool()>& done) {
    // Longer than the 20 s request timeout set in SetUp, so a request that times out can still
    // report its error before the pump gives up.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        engine_->Step(0.016f);
    }
    return true;
}

void WebTest::PumpBriefly() {
    // Twenty rounds of at least 2 ms give late actions 40 ms or more to appear.
    for (int i = 0; i < 20; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        engine_->Step(0.016f);
    }
}

}  // namespace game::webtest
