// Shared fixture of the start-up tests: a fresh engine, a private data
// folder, the browser layer recording instead of opening, the remote
// configuration and deployment back at their defaults, and a pump that runs
// frames until something happens on the network.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "boot/config/DeploymentSettings.h"
#include "boot/config/RemoteConfigController.h"
#include "boot/startup/UICheckAPKUpdate.h"
#include "core/services/StartScreenEvents.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Paths.h"
#include "engine/Settings.h"
#include "engine/testing/FreshWorldTest.h"
#include "net/socket/CClient.h"
#include "netclient/LoginClientController.h"
#include "platform/Browser.h"
#include "platform/remoteconfig/RemoteConfigService.h"

namespace game::testing {

class StartupTest : public engine::testing::FreshWorldTest {
protected:
    void SetUp() override {
        FreshWorldTest::SetUp();
        DeploymentSettings::SetCurrent({});
        savedLoginHost_ = LoginClientController::LoginServeRIPAddress;
        savedLoginPort_ = LoginClientController::LoginPort;
        savedChallenges_ = LoginClientController::CHALLANGE_COUNT;
        LoginClientController::ProbeConnectTimeoutMS = 300;
        LoginClientController::ProbeReplyTimeoutMS = 300;
        UICheckAPKUpdate::VersionServerIPAddress.clear();
        UICheckAPKUpdate::LoginPort = 19100;
        UICheckAPKUpdate::TRYAgainOnDisconnected = false;
        UICheckAPKUpdate::bIsMuteSound = false;
        UICheckAPKUpdate::VersionJsonData.clear();
        UICheckAPKUpdate::XCdcb.reset();
        // The start screen runs before any login controller has turned encryption on for the
        // process; a login test earlier in the same process leaves it on.
        vnet::CClient::CryptActive = false;
        StartScreenEvents::OnSampleSceneLoading().RemoveAll();
        RemoteConfigController::OnFetchCompleted().RemoveAll();
        auto recording = std::make_unique<platform::RecordingBrowser>();
        browser = recording.get();
        previousBrowser_ = platform::Browser::Install(std::move(recording));
    }

    void TearDown() override {
        platform::Browser::Install(std::move(previousBrowser_));
        StartScreenEvents::OnSampleSceneLoading().RemoveAll();
        RemoteConfigController::OnFetchCompleted().RemoveAll();
        DeploymentSettings::SetCurrent({});
        LoginClientController::LoginServeRIPAddress = savedLoginHost_;
        LoginClientController::LoginPort = savedLoginPort_;
        LoginClientController::CHALLANGE_COUNT = savedChallenges_;
        LoginClientController::ProbeConnectTimeoutMS = 3000;
        LoginClientController::ProbeReplyTimeoutMS = 3000;
        UICheckAPKUpdate::VersionServerIPAddress.clear();
        UICheckAPKUpdate::TRYAgainOnDisconnected = false;
        FreshWorldTest::TearDown();
    }

    // Writes a remote configuration document and makes it the service's source.
    std::string UseConfig(const nlohmann::json& document) {
        const auto path = folder() / "remote-config.json";
        std::ofstream(path) << document.dump();
        platform::RemoteConfigService::Instance().SetSource(path.string());
        return path.string();
    }

    RemoteConfigController* StartConfig() {
        return engine::GameObject::Create("RemoteConfig")->AddComponent<RemoteConfigController>();
    }

    // Runs frames (real time passes too) until `done` or about `seconds`.
    bool Pump(const std::function<bool()>& done, double seconds = 5.0) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            engine.Step(0.02f);
            if (done()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

    void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) {
            engine.Step(dt);
        }
    }

    platform::RecordingBrowser* browser = nullptr;

private:
    std::unique_ptr<platform::IBrowser> previousBrowser_;
    std::string savedLoginHost_;
    int savedLoginPort_ = 19100;
    int savedChallenges_ = 4;
};

}  // namespace game::testing
