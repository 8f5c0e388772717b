#include "account/signin/PlatformSignIn.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "account/login/DeviceDescription.h"
#include "account/login/UILoginController.h"
#include "core/services/WorldEvents.h"
#include "core/ui/UIExtensions.h"
#include "core/ui/messagebox/UIMessageBoxController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/InputField.h"
#include "net/Packets.h"
#include "netclient/LoginClientController.h"
#include "platform/signin/PlayerAuthentication.h"

namespace game {

namespace {

using vnet::Packets;

// Runs `send` once the login connection is open, which may take frames (its
// probes and connect wait on workers); not at all when it cannot be reached,
// which the controller has already reported.
void WhenConnected(std::function<void()> send) {
    LoginClientController* login = LoginClientController::Instance();
    if (login == nullptr) {
        engine::Log::Error("PlatformSignIn: no login connection component");
        return;
    }
    login->ConnectIfDisconnected([send = std::move(send)](bool connected) {
        if (connected) {
            send();
        }
    });
}

UILoginController* Screen() {
    return UILoginController::instance();
}

}  // namespace

void AppleAuthPumpRunner::Update() {
    if (signIn != nullptr) {
        signIn->PumpApple();
    }
}

void PlatformSignIn::Reset() {
    signInEventsHooked_ = nullptr;
    appleAuthPump_ = nullptr;
}

void PlatformSignIn::SignInAnonymously(UILoginController&) {
    platform::IPlayerAuthentication& auth = platform::PlayerAuthentication::Current();
    if (!auth.IsInitialized()) {
        auth.Initialize([this](bool ok) {
            if (ok) {
                ContinueAnonymous();
            }
        });
        return;
    }
    ContinueAnonymous();
}

void PlatformSignIn::ContinueAnonymous() {
    platform::IPlayerAuthentication& auth = platform::PlayerAuthentication::Current();
    if (signInEventsHooked_ != &auth) {
        signInEventsHooked_ = &auth;
        auth.AddSignedInListener([this] {
            if (UILoginController* screen = Screen()) {
                OnSignedIn(*screen);
            }
        });
        auth.AddSignInFailedListener([this] {
            if (UILoginController* screen = Screen()) {
                OnSignInFailed(*screen);
            }
        });
    }
    if (auth.IsSignedIn()) {
        if (UILoginController* screen = Screen()) {
            OnSignedIn(*screen);
        }
        return;
    }
    auth.SignInAnonymously({});
}

void PlatformSignIn::OnSignedIn(UILoginController& screen) {
    platform::IPlayerAuthentication& auth = platform::PlayerAuthentication::Current();
    const DeviceDescription device = DeviceDescription::Gather();
    screen.SetWaiting(true);
    WhenConnected([playerId = auth.PlayerId(), accessToken = auth.AccessToken(), device] {
        LoginClientController::Send(Packets::LOGIN_OTHER, std::string("anonymous"), std::string(), playerId,
                                    accessToken, device.deviceUniqueIdentifier, device.deviceModel,
                                    device.deviceName, device.graphicsDescription, device.graphicsMemorySize,
                                    device.systemMemorySize, device.installationId);
    });
}

void PlatformSignIn::OnSignInFailed(UILoginController& screen) {
    UIMessageBoxController::Show("Error", "Login Error!", MessageBoxType::Ok);
    screen.OnConnectionFailed();
}

void PlatformSignIn::StartApple(UILoginController& screen, bool toDelete) {
    if (!UILoginController::RunningOnIOS) {
        return;
    }
    std::shared_ptr<platform::IAppleSignInClient> client = platform::AppleSignIn::CreateClient();
    if (!client) {
        engine::Log::Error("PlatformSignIn: no Apple sign-in client");
        return;
    }
    screen.SetWaiting(true);
    // The pump holds the client, so a result action may clear it while the
    // client's own update is still running.
    appleAuthPump_ = [client] { client->Update(); };
    AppleAuthPumpRunner* runner = screen.gameObject().GetComponent<AppleAuthPumpRunner>();
    if (runner == nullptr) {
        runner = screen.gameObject().AddComponent<AppleAuthPumpRunner>();
    }
    runner->signIn = this;

    engine::Handle<UILoginController> handle(&screen);
    platform::AppleSignInRequest request;
    client->SignIn(
        request,
        [this, handle, toDelete](const platform::AppleCredential& credential) {
            if (UILoginController* s = handle.get()) {
                toDelete ? OnAppleSignedInToDelete(*s, credential) : OnAppleSignedIn(*s, credential);
            } else {
                appleAuthPump_ = nullptr;
            }
        },
        [this, handle, toDelete](const std::string&) {
            appleAuthPump_ = nullptr;
            if (UILoginController* s = handle.get()) {
                toDelete ? OnAppleDeleteFailed(*s) : OnAppleSignInFailed(*s);
            }
        });
}

void PlatformSignIn::PumpApple() {
    if (appleAuthPump_) {
        std::function<void()> pump = appleAuthPump_;
        pump();
    }
}

void PlatformSignIn::SendApple(UILoginController&, uint16_t opcode,
                               const platform::AppleCredential& credential) {
    const DeviceDescription device = DeviceDescription::Gather();
    const std::string token(credential.identityToken.begin(), credential.identityToken.end());
    WhenConnected([opcode, credential, token, device] {
        LoginClientController::Send(
            opcode, std::string("apple"), credential.email.value_or(std::string()), credential.userId, token,
            device.deviceUniqueIdentifier, device.deviceModel, device.deviceName, device.graphicsDescription,
            device.graphicsMemorySize, device.systemMemorySize, device.installationId);
    });
    appleAuthPump_ = nullptr;
}

void PlatformSignIn::OnAppleSignedIn(UILoginController& screen, const platform::AppleCredential& credential) {
    SendApple(screen, Packets::LOGIN_OTHER, credential);
}

void PlatformSignIn::OnAppleSignedInToDelete(UILoginController& screen,
                                             const platform::AppleCredential& credential) {
    SendApple(screen, Packets::DELETE_ACCOUNT, credential);
}

void PlatformSignIn::OnAppleSignInFailed(UILoginController& screen) {
    screen.SetWaiting(false);
    UIMessageBoxController::Show("Error", "Login Error!", MessageBoxType::Ok);
}

void PlatformSignIn::OnAppleDeleteFailed(UILoginController& screen) {
    screen.SetWaiting(false);
    UIMessageBoxController::Show("Error", "Account Remove Error!", MessageBoxType::Ok);
}

bool PlatformSignIn::IsDeletePhrase(const std::string& typed) {
    std::string lower = typed;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower == kDeletePhrase;
}

void PlatformSignIn::OpenDeleteAccount(UILoginController& screen) {
    if (screen._deleteAccountInput) {
        screen._deleteAccountInput->SetText("");
    }
    if (screen._txtDeleteAccount) {
        screen._txtDeleteAccount->SetText(kDeletePrompt);
    }
    UIExtensions::SetVisible(screen._deleteAccountPanel, true);
}

void PlatformSignIn::ConfirmDeleteAccount(UILoginController& screen) {
    const std::string typed = screen._deleteAccountInput ? screen._deleteAccountInput->text() : std::string();
    if (!IsDeletePhrase(typed)) {
        UIMessageBoxController::Show("Failed.", "You wrote it wrong.", MessageBoxType::Ok);
        return;
    }
    UIExtensions::SetVisible(screen._deleteAccountPanel, false);
    SignInWithAppleToDelete(screen);
}

void PlatformSignIn::CancelDeleteAccount(UILoginController& screen) {
    UIExtensions::SetVisible(screen._deleteAccountPanel, false);
}

void PlatformSignIn::ReceivedDeleteAccount(UILoginController& screen, vnet::PacketReader& reader) {
    reader.ReadBool();
    screen.SetWaiting(false);
    // Every screen returns to the login panel, as when the game connection goes.
    WorldEvents::OnLeftWorld().Raise();
}

}  // namespace game
