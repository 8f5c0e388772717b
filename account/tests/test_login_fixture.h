// The login screen in a fresh engine: its layout, both client controllers,
// the message box service, and the platform layers replaced by in-memory
// ones. Helpers step the manual clock and read the open message boxes.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "account/character/CharacterScreens.h"
#include "account/login/LoginLayout.h"
#include "account/login/UILoginController.h"
#include "account/login/UIServerListElement.h"
#include "account/login/UIServerNameElement.h"
#include "core/data/Subscription.h"
#include "core/services/WorldEvents.h"
#include "core/ui/messagebox/UIMessageBox.h"
#include "core/ui/window/UIAnimatedPanel.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Paths.h"
#include "engine/Settings.h"
#include "engine/Templates.h"
#include "engine/testing/FramePump.h"
#include "engine/testing/FreshWorldTest.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Toggle.h"
#include "net/PacketReader.h"
#include "net/PacketWriter.h"
#include "netclient/ClientController.h"
#include "netclient/LoginClientController.h"
#include "netclient/ReceiveTargets.h"
#include "platform/Browser.h"
#include "platform/CredentialStore.h"
#include "platform/DeviceInfo.h"

namespace game::testing {

// Stands in for the nation and character screens: installs their
// receivers and records what reaches them.
class RecordingCharacterScreens {
public:
    std::vector<std::string> calls;

    RecordingCharacterScreens() { Install(); }
    void Install() {
        // As the real screens do: the nation is reported (the login screen goes), then nation or
        // character select shows.
        receivers_.Add(ReceiveTarget::UINationSelectController, [this](vnet::PacketReader& r) {
            const auto nation = static_cast<uint8_t>(r.ReadInt() & 0xFF);
            calls.push_back("Nation" + std::to_string(nation));
            CharacterScreens::OnNationReported().Raise(nation);
            if (nation != 0) {
                calls.push_back("HideNation");
                calls.push_back("ShowSelect");
            } else {
                calls.push_back("ShowNation");
            }
        });
        receivers_.Add(ReceiveTarget::UICharacterSelectController_ReceivedCharacterInfos,
                       [this](vnet::PacketReader&) { calls.push_back("CharacterInfos"); });
        leftWorld_ =
            Subscription(WorldEvents::OnLeftWorld(), [this] { calls.push_back("GameServerDisconnected"); });
    }
    // The screens go: nothing reaches them any more.
    void Remove() {
        receivers_.Clear();
        leftWorld_.Reset();
    }

private:
    ReceiverSet receivers_;
    Subscription leftWorld_;
};

// The game connection component, made where its header does not meet the
// message box service's.
ClientController* AddGameClient(engine::GameObject& object);

template <class... V>
vnet::PacketReader Payload(uint16_t opcode, const V&... values) {
    vnet::PacketWriter w(opcode);
    (w.WriteObject(values), ...);
    const std::vector<uint8_t> bytes = w.ToArray();
    return vnet::PacketReader(bytes, true);
}

class LoginScreenTest : public engine::testing::FreshWorldTest {
protected:
    void SetUp() override {
        FreshWorldTest::SetUp();
        previousStore_ =
            platform::CredentialStore::Install(std::make_unique<platform::MemoryCredentialStore>());
        previousDevice_ = platform::DeviceInfo::Install(std::make_unique<platform::FixedDeviceInfo>());
        auto browser = std::make_unique<platform::RecordingBrowser>();
        browser_ = browser.get();
        previousBrowser_ = platform::Browser::Install(std::move(browser));
        LoginClientController::ProbeReplyTimeoutMS = 200;
        LoginClientController::ProbeConnectTimeoutMS = 300;
        loginClient = engine::GameObject::Create("login-client")->AddComponent<LoginClientController>();
        gameClient = AddGameClient(*engine::GameObject::Create("game-client"));
        BuildScreen();
    }
    void TearDown() override {
        UILoginController::RunningOnIOS = false;
        LoginClientController::ProbeReplyTimeoutMS = 3000;
        LoginClientController::ProbeConnectTimeoutMS = 3000;
        LoginClientController::CHALLANGE_COUNT = 4;
        engine::Time::SetTimeScale(1.f);
        if (loginClient != nullptr) {
            loginClient->Disconnect();
        }
        if (gameClient != nullptr) {
            gameClient->Disconnect();
        }
        platform::Browser::Install(std::move(previousBrowser_));
        platform::DeviceInfo::Install(std::move(previousDevice_));
        platform::CredentialStore::Install(std::move(previousStore_));
        FreshWorldTest::TearDown();
    }

    void BuildScreen() {
        engine::GameObject* root = engine::Templates::Instantiate(&BuildLoginScreen, nullptr, "LoginScreen");
        screen = root->GetComponent<UILoginController>();
        ASSERT_NE(screen, nullptr);
    }

    // Steps the manual clock by `seconds` in frames of `dt`.
    void Advance(float seconds, float frame = 0.05f) { ::engine::testing::Advance(engine, seconds, frame); }
    // Steps frames until the condition holds or the wall-clock cap passes.
    bool PumpUntil(const std::function<bool()>& condition,
                   std::chrono::milliseconds cap = std::chrono::seconds(10)) {
        return ::engine::testing::PumpUntil(engine, condition, 0.05f, cap);
    }

    struct Box {
        std::string title;
        std::string message;
        MessageBoxType type;
        bool closing;
    };
    std::vector<Box> Boxes() const {
        std::vector<Box> out;
        for (UIMessageBox* b : engine::FindObjectsOfType<UIMessageBox>(false)) {
            out.push_back({b->_txtTittle ? b->_txtTittle->text() : "",
                           b->_txtMessage ? b->_txtMessage->text() : "", b->messageBoxType(),
                           b->isClosing()});
        }
        return out;
    }
    std::vector<Box> OpenBoxes(const std::string& message = {}) const {
        std::vector<Box> out;
        for (const Box& b : Boxes()) {
            if (!b.closing && (message.empty() || b.message == message)) {
                out.push_back(b);
            }
        }
        return out;
    }
    UIMessageBox* OpenBox(const std::string& message) const {
        for (UIMessageBox* b : engine::FindObjectsOfType<UIMessageBox>(false)) {
            if (!b->isClosing() && b->_txtMessage && b->_txtMessage->text() == message) {
                return b;
            }
        }
        return nullptr;
    }

    bool Waiting() const { return screen->_waitingPanel && screen->_waitingPanel->activeSelf(); }
    bool LoginPanelShown() const {
        return screen->_loginPanel && screen->_loginPanel->gameObject().activeInHierarchy() &&
               !screen->_loginPanel->IsAniming();
    }
    bool ServerListShown() const {
        return screen->_serverListPanel && screen->_serverListPanel->gameObject().activeInHierarchy();
    }
    void Type(const std::string& account, const std::string& password) {
        screen->_inputID->SetText(account);
        screen->_inputPW->SetText(password);
    }

    UILoginController* screen = nullptr;
    LoginClientController* loginClient = nullptr;
    ClientController* gameClient = nullptr;
    RecordingCharacterScreens characters;
    platform::RecordingBrowser* browser_ = nullptr;

private:
    std::unique_ptr<platform::ICredentialStore> previousStore_;
    std::unique_ptr<platform::IDeviceInfo> previousDevice_;
    std::unique_ptr<platform::IBrowser> previousBrowser_;
};

}  // namespace game::testing
