// Sign-ins that need no account of the game's own (anonymous player
// authentication, and Sign in with Apple on iOS) and the iOS account
// deletion. Both sign-ins end in LOGIN_OTHER to the login server, the
// deletion in DELETE_ACCOUNT; the provider's token goes only into the packet.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "net/PacketReader.h"
#include "platform/signin/AppleSignIn.h"

namespace platform {
class IPlayerAuthentication;
}

namespace game {

class UILoginController;

class PlatformSignIn {
public:
    static constexpr const char* kDeletePrompt =
        "Do you really want to delete your account?\r\nType  \"<color=red>Delete My Account</color>\" to "
        "delete "
        "your account.";
    static constexpr const char* kDeletePhrase = "delete my account";

    void SignInAnonymously(UILoginController& screen);
    void OnSignedIn(UILoginController& screen);
    void OnSignInFailed(UILoginController& screen);

    void SignInWithApple(UILoginController& screen) { StartApple(screen, false); }
    void SignInWithAppleToDelete(UILoginController& screen) { StartApple(screen, true); }
    void OnAppleSignedIn(UILoginController& screen, const platform::AppleCredential& credential);
    void OnAppleSignInFailed(UILoginController& screen);
    void OnAppleSignedInToDelete(UILoginController& screen, const platform::AppleCredential& credential);
    void OnAppleDeleteFailed(UILoginController& screen);

    void OpenDeleteAccount(UILoginController& screen);
    void ConfirmDeleteAccount(UILoginController& screen);
    void CancelDeleteAccount(UILoginController& screen);
    void ReceivedDeleteAccount(UILoginController& screen, vnet::PacketReader& reader);

    // The pending Apple request's per-frame update; empty when none.
    const std::function<void()>& appleAuthPump() const { return appleAuthPump_; }
    void PumpApple();
    // Forgets the hooked service and any pending request (a new run).
    void Reset();

    static bool IsDeletePhrase(const std::string& typed);

private:
    void ContinueAnonymous();
    void StartApple(UILoginController& screen, bool toDelete);
    void SendApple(UILoginController& screen, uint16_t opcode, const platform::AppleCredential& credential);

    // The service whose events are subscribed (each handler once per run).
    platform::IPlayerAuthentication* signInEventsHooked_ = nullptr;
    std::function<void()> appleAuthPump_;
};

// Runs the pending Apple request's update each frame; the sign-in adds it to
// the login screen's object when a request starts.
class AppleAuthPumpRunner : public engine::Component {
public:
    PlatformSignIn* signIn = nullptr;

protected:
    void Update() override;
};

}  // namespace game
