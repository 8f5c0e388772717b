// The login screen with the web road installed, against the local HTTPS
// server whose throwaway authority the client is told to trust.
#pragma once

#include <nlohmann/json.hpp>

#include "account/loginscene/LoginSecurityRoads.h"
#include "account/tests/test_login_fixture.h"
#include "boot/web/WebApiController.h"
#include "boot/web/WebSettings.h"
#include "engine/MainThread.h"
#include "testserver/http/HttpServer.h"
#include "testserver/http/TestCertificates.h"

namespace game::testing {

inline std::filesystem::path SecurityScenario(const std::string& name) {
    return std::filesystem::path(VC_SOURCE_DIR) / "testserver" / "scenarios" / name;
}

class WebLoginTest : public LoginScreenTest {
protected:
    void SetUp() override {
        certDir_ = std::filesystem::temp_directory_path() /
                   ("account-weblogin-" + std::to_string(::getpid()) + "-" + std::to_string(++certCounter_));
        const testserver::CertificateFiles files = testserver::MakeTestCertificates(certDir_, "web");
        testserver::HttpServerOptions options;
        options.tls = testserver::TlsIdentity{files.serverCert, files.serverKey};
        http = std::make_unique<testserver::HttpServer>(options);
        http->Start();

        savedSettings_ = WebSettings::Current();
        WebSettings settings = savedSettings_;
        settings.extraCaFile = files.authorityCert.string();
        settings.connectTimeoutMs = 5000;
        settings.requestTimeoutMs = 10000;
        WebSettings::SetCurrent(settings);
        engine::MainThread::Clear();

        LoginScreenTest::SetUp();
        engine::GameObject::Create("web")->AddComponent<WebApiController>();
        roads = &LoginSecurityRoads::Install();
        UILoginController::WebApiUrl = http->BaseUrl() + "/api";
        screen->WebLoginActive = true;
    }
    void TearDown() override {
        LoginSecurityRoads::Uninstall();
        LoginScreenTest::TearDown();
        http->Stop();
        engine::MainThread::Clear();
        WebSettings::SetCurrent(savedSettings_);
        std::error_code ec;
        std::filesystem::remove_all(certDir_, ec);
    }

    void Reply(const std::string& route, const nlohmann::json& body) {
        http->AddCannedReply({"POST", "/api" + route, 200, body.dump(), "application/json"});
    }
    void ReplyText(const std::string& route, const std::string& body, int status = 200) {
        http->AddCannedReply({"POST", "/api" + route, status, body, "text/plain"});
    }
    std::vector<nlohmann::json> Bodies(const std::string& route) const {
        std::vector<nlohmann::json> out;
        for (const testserver::RecordedRequest& r : http->Requests()) {
            if (r.path == "/api" + route) {
                out.push_back(nlohmann::json::parse(r.body));
            }
        }
        return out;
    }
    // Presses the login button and lets the 2 s wait pass.
    void PressLogin() {
        screen->OnLoginClicked();
        Advance(2.1f);
    }
    bool OtpPanelShown() const { return screen->_otpPanel && screen->_otpPanel->activeSelf(); }

    std::unique_ptr<testserver::HttpServer> http;
    LoginSecurityRoads* roads = nullptr;

private:
    std::filesystem::path certDir_;
    WebSettings savedSettings_;
    static inline int certCounter_ = 0;
};

}  // namespace game::testing
