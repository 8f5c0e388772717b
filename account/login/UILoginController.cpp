#include "account/login/UILoginController.h"

#include <fmt/format.h>

#include "account/character/CharacterScreens.h"
#include "account/login/DeviceDescription.h"
#include "account/login/GameServerLink.h"
#include "account/login/UIServerListElement.h"
#include "account/security/UIPatternLockController.h"
#include "boot/content/NewBundleLoader.h"
#include "core/game/GameController.h"
#include "core/prefs/LocalPrefs.h"
#include "core/services/WorldEvents.h"
#include "core/ui/UIExtensions.h"
#include "core/ui/messagebox/UIMessageBoxController.h"
#include "core/ui/window/UIAnimatedPanel.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/StaticResets.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Toggle.h"
#include "net/Packets.h"
#include "netclient/GameClientController.h"
#include "netclient/LoginClientController.h"
#include "platform/Browser.h"
#include "platform/signin/PlayerAuthentication.h"

namespace game {

namespace {

using vnet::Packets;

void ClearListeners(const engine::Handle<engine::ui::Button>& button) {
    if (button) {
        button->onClick.RemoveAllListeners();
    }
}

// Hides the overlay and ends the login attempt however the handler leaves.
class WaitingEnd {
public:
    explicit WaitingEnd(UILoginController& screen, bool& inProgress)
        : screen_(screen), inProgress_(inProgress) {}
    ~WaitingEnd() {
        screen_.SetWaiting(false);
        inProgress_ = false;
    }

private:
    UILoginController& screen_;
    bool& inProgress_;
};

}  // namespace

void UILoginController::ResetStatics() {
    WebApiUrl.clear();
    LastSelectedServer = ServerData{-1, "", "", 0, 0, 0, ""};
    GameURLDatas = game::GameURLDatas{};
    ConnectedServerData = ServerData{};
    CurrentSelectedServerData = ServerData{};
    UIServerListElement::serverNameElements.clear();
}

namespace {
// Put back before every run, with the other statics that outlive one.
[[maybe_unused]] const bool kStaticsResetRegistered =
    engine::StaticResets::Add("UILoginController", &UILoginController::ResetStatics);
}  // namespace

void UILoginController::InitializeInstance() {
    if (instanceSafely() == this) {
        using T = ReceiveTarget;
        receivers_.Add(T::UILoginController_ReceiveLoginPacket, *this,
                       &UILoginController::ReceiveLoginPacket);
        receivers_.Add(T::UILoginController_ReceivedOTP, *this, &UILoginController::ReceivedOTP);
        receivers_.Add(T::UILoginController_ReceivedChangePassword, *this,
                       &UILoginController::ReceivedChangePassword);
        receivers_.Add(T::UILoginController_ReceivedDeleteAccount, *this,
                       &UILoginController::ReceivedDeleteAccount);
        receivers_.Add(T::UILoginController_ReceiveServerList, *this, &UILoginController::ReceiveServerList);
        receivers_.Add(T::UILoginController_GameServerConnected, *this,
                       &UILoginController::ReceivedGameLogin);
        subscriptions_.emplace_back(LoginClientController::OnConnectionFailed(),
                                    [this] { OnConnectionFailed(); });
        subscriptions_.emplace_back(LoginClientController::OnDisconnectedWithPacketless(),
                                    [this] { DisconnectedWithPacketless(); });
        subscriptions_.emplace_back(LoginClientController::OnDisconnectedQuietly(),
                                    [this] { DisconnectedQuietly(); });
        subscriptions_.emplace_back(GameClientController::OnLoginQueued(),
                                    [this] { DestroyGameServerConnectingMSGBox(); });
        subscriptions_.emplace_back(WorldEvents::OnLeftWorld(), [this] { GameServerDisconnected(); });
        // The game server took the login: the character road takes over the screen.
        subscriptions_.emplace_back(CharacterScreens::OnNationReported(),
                                    [this](uint8_t) { gameObject().SetActive(false); });
    }
    WireButtons();
    UIExtensions::SetVisible(_toggleServerPrefab, false);
    UIExtensions::SetVisible(_btnSignWithApple, RunningOnIOS);
    UIExtensions::SetVisible(_btnDeleteAccount, RunningOnIOS);
    // Where the platform has no anonymous sign-in service the button would only fail.
    UIExtensions::SetVisible(_btnSignWithGoogle,
                             !RunningOnIOS && platform::PlayerAuthentication::Current().IsAvailable());
}

void UILoginController::WireButtons() {
    engine::Handle<UILoginController> self(this);
    auto road = [self](void (LoginRoads::*method)(UILoginController&)) {
        return [self, method] {
            UILoginController* screen = self.get();
            if (screen != nullptr && Roads != nullptr) {
                (Roads->*method)(*screen);
            }
        };
    };
    auto wire = [](const engine::Handle<engine::ui::Button>& button, std::function<void()> action) {
        if (button) {
            button->onClick.AddListener(std::move(action));
        }
    };
    wire(_btnChangePassword, road(&LoginRoads::ChangePassword));
    wire(_otpSend, road(&LoginRoads::SendOtp));
    wire(_otpCancel, road(&LoginRoads::CancelOtp));
    wire(_btnToggleAllServerList, [self] {
        if (UILoginController* screen = self.get(); screen && screen->_allServerListParent) {
            screen->_allServerListParent->SetActive(!screen->_allServerListParent->activeSelf());
        }
    });
    engine::ui::WireClick(_btnBackFromServerList, self, &UILoginController::BackFromServerList);
    wire(_btnQuit, [] { engine::Application::Quit(); });
    wire(_btnAnouncements, [self] {
        if (UILoginController* screen = self.get()) {
            screen->OpenLink(GameURLDatas.Anoncements);
        }
    });
    wire(_btnWebsite, [self] {
        if (UILoginController* screen = self.get()) {
            screen->OpenLink(GameURLDatas.WebSite);
        }
    });
    wire(_btnSignWithApple, road(&LoginRoads::SignInWithApple));
    wire(_btnSignWithGoogle, road(&LoginRoads::SignInAnonymously));
    wire(_btnDeleteAccount, road(&LoginRoads::OpenDeleteAccount));
    wire(_btnDeleteAccountOK, road(&LoginRoads::ConfirmDeleteAccount));
    wire(_btnDeleteAccountCancel, road(&LoginRoads::CancelDeleteAccount));
}

void UILoginController::OnEnable() {
    DestroyOgre();
    if (_inputID) {
        _inputID->SetText("");
    }
    if (_inputPW) {
        _inputPW->SetText("");
    }
    LocalPrefs& prefs = LocalPrefs::Instance();
    const bool remember = prefs.GetRememberMe();
    if (_rememberMe) {
        _rememberMe->SetIsOn(remember);
    }
    if (remember) {
        if (_inputID) {
            _inputID->SetText(prefs.GetAccountId());
        }
        if (_inputPW) {
            _inputPW->SetText(prefs.GetAccountPassword());
        }
    }
    engine::Handle<UILoginController> self(this);
    engine::ui::WireClick(_btnLogin, self, &UILoginController::OnLoginClicked);
    if (_btnRegister) {
        _btnRegister->onClick.AddListener([self] {
            if (UILoginController* screen = self.get()) {
                screen->OpenLink(GameURLDatas.Register);
            }
        });
    }
    engine::ui::WireClick(_btnConnect, self, &UILoginController::ConnectToSelectedServer);
    loginInProgress_ = false;
    OpenLoginPanel();
    UIExtensions::SetVisible(_txtPremiumHour, false);
}

void UILoginController::OnDisable() {
    DestroyOgre();
    ClearListeners(_btnLogin);
    ClearListeners(_btnCancel);
    ClearListeners(_btnRegister);
    ClearListeners(_btnOption);
    ClearListeners(_btnConnect);
    pendingLogin_.Kill(false);
    loginInProgress_ = false;
    if (NewBundleLoader* loader = NewBundleLoader::instanceSafely()) {
        loader->UnloadByName(kOgreKey, true);
    }
}

void UILoginController::OnDestroy() {
    receivers_.Clear();
    subscriptions_.clear();
}

void UILoginController::OpenLink(const std::string& url) const {
    platform::Browser::Open(url);
}

void UILoginController::OpenLoginPanel() {
    if (_loginPanel) {
        _loginPanel->Open();
    }
}

void UILoginController::SetWaiting(bool waiting) {
    UIExtensions::SetVisible(_waitingPanel, waiting);
}

void UILoginController::BackFromServerList() {
    if (_serverListPanel) {
        _serverListPanel->Close(true);
    }
    OpenLoginPanel();
}

// --- login -----------------------------------------------------------------

void UILoginController::OnLoginClicked() {
    if (loginInProgress_) {
        return;
    }
    loginInProgress_ = true;
    SetWaiting(true);
    engine::Handle<UILoginController> self(this);
    pendingLogin_ = engine::Tweens::DelayedCall(
        engine::TweenTarget(gameObject()), kLoginDelaySeconds,
        [self] {
            if (UILoginController* screen = self.get(); screen && screen->isActiveAndEnabled()) {
                screen->StartLogin();
            }
        },
        /*realtime=*/true);
}

void UILoginController::StartLogin() {
    loginInProgress_ = true;
    if (WebLoginActive) {
        if (Roads != nullptr) {
            Roads->LoginOnWeb(*this);
        } else {
            engine::Log::Warning("UILoginController: the web login is not available in this build");
            OnConnectionFailed();
        }
        return;
    }
    const std::string account = _inputID ? _inputID->text() : std::string();
    const std::string password = _inputPW ? _inputPW->text() : std::string();
    const DeviceDescription device = DeviceDescription::Gather();
    SetWaiting(true);

    LoginClientController* login = LoginClientController::Instance();
    if (login == nullptr) {
        engine::Log::Error("UILoginController: no login connection component");
        OnConnectionFailed();
        return;
    }
    engine::Handle<UILoginController> self(this);
    login->ConnectIfDisconnected([self, account, password, device](bool connected) {
        UILoginController* screen = self.get();
        if (screen == nullptr) {
            return;
        }
        if (!connected) {
            // The controller has shown its box and called OnConnectionFailed.
            screen->loginInProgress_ = false;
            return;
        }
        LoginClientController::Send(Packets::LOGIN, account, password, device.deviceUniqueIdentifier,
                                    device.deviceModel, device.deviceName, device.graphicsDescription,
                                    device.graphicsMemorySize, device.systemMemorySize,
                                    device.installationId);
    });
}

void UILoginController::DisconnectOtherConnection() {
    loginInProgress_ = true;
    SetWaiting(true);
    LoginClientController::Send(Packets::DISCONNECT_OTHER_CONNECTION);
    engine::Handle<UILoginController> self(this);
    pendingLogin_ = engine::Tweens::DelayedCall(
        engine::TweenTarget(gameObject()), kRetryDelaySeconds,
        [self] {
            if (UILoginController* screen = self.get(); screen && screen->isActiveAndEnabled()) {
                screen->StartLogin();
            }
        },
        /*realtime=*/true);
}

void UILoginController::ReceiveLoginPacket(vnet::PacketReader& reader) {
    WaitingEnd end(*this, loginInProgress_);
    const int32_t result = reader.ReadInt();
    if (result == 2) {
        engine::Handle<UILoginController> self(this);
        UIMessageBox* box = UIMessageBoxController::Instance().CreateMessageBox("Login", kAccountInUse,
                                                                                MessageBoxType::OkCancel);
        if (box != nullptr) {
            box->ToggleRaycastTarget(true, false)
                .ActionOK([self] {
                    if (UILoginController* screen = self.get()) {
                        screen->DisconnectOtherConnection();
                    }
                })
                .ActionCancel([self] {
                    if (UILoginController* screen = self.get()) {
                        screen->OpenLoginPanel();
                        screen->SetWaiting(false);
                    }
                });
        }
        return;
    }
    if (result != 1) {
        OpenLoginPanel();
        return;
    }
    // Both fields are read before anything is stored, so a cut reply leaves
    // the remembered account and the previous key as they were.
    std::string key = reader.ReadString();
    const int32_t premiumHours = reader.ReadInt();

    LocalPrefs& prefs = LocalPrefs::Instance();
    const bool remember = _rememberMe && _rememberMe->isOn();
    prefs.SetAccountId(remember && _inputID ? _inputID->text() : std::string());
    prefs.SetAccountPassword(remember && _inputPW ? _inputPW->text() : std::string());
    prefs.SetRememberMe(remember);
    loginKey = std::move(key);

    UIExtensions::SetVisible(_txtPremiumHour, false);
    if (premiumHours >= 1 && _txtPremiumHour) {
        _txtPremiumHour->SetText(fmt::format("Premium service : {0} hour(s) remaining.", premiumHours));
        UIExtensions::SetVisible(_txtPremiumHour, true);
    }
}

void UILoginController::OnConnectionFailed() {
    loginInProgress_ = false;
    OpenLoginPanel();
    SetWaiting(false);
}

void UILoginController::DisconnectedWithPacketless() {
    loginInProgress_ = false;
    OpenLoginPanel();
    SetWaiting(false);
}

bool UILoginController::AwaitingLoginServer() const {
    auto shown = [](const engine::Handle<engine::GameObject>& o) { return o && o->activeInHierarchy(); };
    const UIPatternLockController* pattern = UIPatternLockController::instanceSafely();
    return loginInProgress_ || shown(_waitingPanel) || shown(_otpPanel) || shown(_changePasswordPanel) ||
           (pattern != nullptr && pattern->gameObject().activeInHierarchy());
}

void UILoginController::DisconnectedQuietly() {
    if (!AwaitingLoginServer()) {
        return;  // the list is in, or nothing was asked: the client's own close ends silently
    }
    engine::Log::Info("Login-Disconnected while the login screen waited for the server");
    pendingLogin_.Kill(false);
    loginInProgress_ = false;
    UIExtensions::SetVisible(_otpPanel, false);
    UIExtensions::SetVisible(_changePasswordPanel, false);
    if (UIPatternLockController* pattern = UIPatternLockController::instanceSafely()) {
        pattern->gameObject().SetActive(false);
    }
    OpenLoginPanel();
    SetWaiting(false);
    if (UIMessageBox* box = UIMessageBoxController::Instance().CreateMessageBox(
            "Error", LoginClientController::kBoxDisconnected, MessageBoxType::Ok)) {
        box->ToggleRaycastTarget(true, true);
    }
}

void UILoginController::ReceivedOTP() {
    if (Roads != nullptr) {
        Roads->ReceivedOTP(*this);
    }
}

void UILoginController::ReceivedChangePassword(vnet::PacketReader& reader) {
    if (Roads != nullptr) {
        Roads->ReceivedChangePassword(*this, reader);
    }
}

void UILoginController::ReceivedDeleteAccount(vnet::PacketReader& reader) {
    if (Roads != nullptr) {
        Roads->ReceivedDeleteAccount(*this, reader);
    }
}

bool UILoginController::IsEmulator() {
    return DeviceDescription::IsEmulator();
}

// --- creature model --------------------------------------------------------

void UILoginController::DestroyOgre() {
    if (engine::GameObject* ogre = ogreInstance.get()) {
        engine::Destroy(ogre);
    }
    ogreInstance.reset();
}

void UILoginController::InstantiateOgre() {
    DestroyOgre();
    NewBundleLoader* loader = NewBundleLoader::instance();
    if (loader == nullptr) {
        engine::Log::Warning("UILoginController: no bundle loader for the creature model");
        return;
    }
    auto prefab = loader->GetPrefab(kOgreKey);
    if (!prefab) {
        engine::Log::Warning("UILoginController: no creature model in the bundles");
        return;
    }
    ogreInstance = engine::Handle<engine::GameObject>(prefab->Instantiate(gameObject().parent()));
}

// --- back to the login panel -------------------------------------------------

void UILoginController::GameServerDisconnected() {
    // The character screens, the in-game interface and the loading screen close themselves on the
    // same event.
    gameObject().SetActive(true);
    DestroyGameServerConnectingMSGBox();
    gameConnectUnderWay_ = false;
    engine::Log::Info("UILoginController::GameServerDisconnected");
    if (_serverListPanel) {
        _serverListPanel->Close(true);
    }
    OpenLoginPanel();
    loginInProgress_ = false;
    SetWaiting(false);
}

std::string UILoginController::BuildVersion() {
    if (GameController* controller = GameController::instance()) {
        return controller->GameVersionData.ANDROID_VERSION;
    }
    return game::GameVersionData{}.ANDROID_VERSION;
}

}  // namespace game
