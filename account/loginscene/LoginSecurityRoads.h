// The login screen's roads beside the packet login: web login, platform
// sign-ins, account deletion, one-time code and password change. Installed
// into UILoginController::Roads at start. (The pattern lock panel installs
// its own receiver.)
#pragma once

#include "account/login/UILoginController.h"
#include "account/signin/PlatformSignIn.h"
#include "account/weblogin/WebLogin.h"

namespace game {

class LoginSecurityRoads : public LoginRoads {
public:
    void LoginOnWeb(UILoginController& screen) override { web.LoginOnWeb(screen); }
    void ChangePassword(UILoginController& screen) override;
    void SendOtp(UILoginController& screen) override;
    void CancelOtp(UILoginController& screen) override;
    void SignInWithApple(UILoginController& screen) override { signIn.SignInWithApple(screen); }
    void SignInAnonymously(UILoginController& screen) override { signIn.SignInAnonymously(screen); }
    void OpenDeleteAccount(UILoginController& screen) override { signIn.OpenDeleteAccount(screen); }
    void ConfirmDeleteAccount(UILoginController& screen) override { signIn.ConfirmDeleteAccount(screen); }
    void CancelDeleteAccount(UILoginController& screen) override { signIn.CancelDeleteAccount(screen); }
    void ReceivedOTP(UILoginController& screen) override;
    void ReceivedChangePassword(UILoginController& screen, vnet::PacketReader& reader) override;
    void ReceivedDeleteAccount(UILoginController& screen, vnet::PacketReader& reader) override {
        signIn.ReceivedDeleteAccount(screen, reader);
    }

    WebLogin web;
    PlatformSignIn signIn;

    // Puts the shared roads into the login screen's slot (replacing the
    // pattern-only road) with fresh state; returns them.
    static LoginSecurityRoads& Install();
    // Empties the slot when it holds the shared roads.
    static void Uninstall();
    static LoginSecurityRoads& Shared();
};

}  // namespace game
