/*
 * Forwards the password and one-time-code requests of the login screen to OtpAndPassword, and
 * manages the single shared object that UILoginController::Roads points to while installed.
 */
#include "account/loginscene/LoginSecurityRoads.h"

#include "account/otp/OtpAndPassword.h"

namespace game {

void LoginSecurityRoads::ChangePassword(UILoginController& screen) {
    OtpAndPassword::ChangePassword(screen);
}

void LoginSecurityRoads::SendOtp(UILoginController& screen) {
    OtpAndPassword::SendOtp(screen, web);
}

void LoginSecurityRoads::CancelOtp(UILoginController& screen) {
    OtpAndPassword::CancelOtp(screen);
}

void LoginSecurityRoads::ReceivedOTP(UILoginController& screen) {
    OtpAndPassword::ReceivedOTP(screen);
}

void LoginSecurityRoads::ReceivedChangePassword(UILoginController& screen, vnet::PacketReader& reader) {
    OtpAndPassword::ReceivedChangePassword(screen, reader);
}

LoginSecurityRoads& LoginSecurityRoads::Shared() {
    static LoginSecurityRoads roads;
    return roads;
}

LoginSecurityRoads& LoginSecurityRoads::Install() {
    LoginSecurityRoads& roads = Shared();
    // The shared object outlives each installation, so its web and sign-in parts are reset before
    // it is used again.
    roads.web.Reset();
    roads.signIn.Reset();
    roads.web.onCodeRequested = [](UILoginController& screen) { OtpAndPassword::ReceivedOTP(screen); };
    UILoginController::Roads = &roads;
    return roads;
}

void LoginSecurityRoads::Uninstall() {
    // Clears the pointer only if it still refers to this object, so roads installed by someone
    // else stay in place.
    if (UILoginController::Roads == &Shared()) {
        UILoginController::Roads = nullptr;
    }
}

}  // namespace game
