/*
 * Handles the one-time code and the forced password change that can come between a login request
 * and its result. Server replies open or close the panels, and the button handlers check the
 * fields before they send. The methods are static and keep nothing between calls, so the state
 * lives in the screen's fields and in WebLoginActive, which decides whether a code goes out over
 * the web or as a packet.
 */
#include "account/otp/OtpAndPassword.h"

#include <string>

#include "account/login/UILoginController.h"
#include "account/weblogin/WebLogin.h"
#include "core/prefs/LocalPrefs.h"
#include "core/ui/UIExtensions.h"
#include "core/ui/messagebox/UIMessageBoxController.h"
#include "engine/GameObject.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/text/FontMetrics.h"
#include "net/Packets.h"
#include "netclient/LoginClientController.h"

namespace game {

namespace {

std::string FieldText(const engine::Handle<engine::ui::InputField>& field) {
    return field ? field->text() : std::string();
}

void Clear(const engine::Handle<engine::ui::InputField>& field) {
    if (field) {
        field->SetText("");
    }
}

}  // namespace

// Both limits are inclusive: 12 and 20 units pass, 11 and 21 do not. A character outside the basic
// plane counts as two, so ten emoji of that kind already make 20.
bool OtpAndPassword::IsValidPasswordLength(std::string_view password) {
    const std::size_t units = engine::ui::CountUtf16Units(password);
    return units >= kMinPasswordLength && units <= kMaxPasswordLength;
}

void OtpAndPassword::ReceivedOTP(UILoginController& screen) {
    // The login attempt waits for the code now; the overlay would cover the
    // panel's field.
    screen.OnConnectionFailed();
    UIExtensions::SetVisible(screen._otpPanel, true);
    Clear(screen._otpInput);
}

void OtpAndPassword::SendOtp(UILoginController& screen, WebLogin& web) {
    const std::string code = FieldText(screen._otpInput);
    if (engine::ui::CountUtf16Units(code) < kMinOtpLength) {
        return;
    }
    if (screen.WebLoginActive) {
        web.VerifyOtpOnWeb(screen, code);
    } else {
        LoginClientController::Send(vnet::Packets::OTP, code);
    }
    UIExtensions::SetVisible(screen._otpPanel, false);
}

void OtpAndPassword::CancelOtp(UILoginController& screen) {
    UIExtensions::SetVisible(screen._otpPanel, false);
    // Opens the login panel, hides the overlay and ends the attempt.
    screen.OnConnectionFailed();
}

void OtpAndPassword::ReceivedChangePassword(UILoginController& screen, vnet::PacketReader& reader) {
    const int32_t result = reader.ReadInt();
    std::string newPassword;
    // The string follows only an accepted change, so it is read only for result 1.
    if (result == 1) {
        newPassword = reader.ReadString();
    }
    if (result == 1) {
        if (screen._inputPW) {
            screen._inputPW->SetText(newPassword);
        }
        if (screen._rememberMe && screen._rememberMe->isOn()) {
            LocalPrefs::Instance().SetAccountPassword(newPassword);
        }
    } else {
        screen.OnConnectionFailed();
    }
    Clear(screen._txtCurrentPassword);
    Clear(screen._txtNewPassword);
    Clear(screen._txtNewPassword2);
    // ChangePassword hides the panel as soon as it sends, so a refusal has to bring it back; the
    // same line opens it when the player has not asked for a change yet.
    UIExtensions::SetVisible(screen._changePasswordPanel, result != 1);
}

void OtpAndPassword::ChangePassword(UILoginController& screen) {
    const std::string newPassword = FieldText(screen._txtNewPassword);
    if (newPassword != FieldText(screen._txtNewPassword2)) {
        UIMessageBoxController::Show("Error", kMismatch, MessageBoxType::Ok);
        return;
    }
    // Checked after the comparison, so two different short entries report the mismatch. Missing
    // fields read as empty and stop here with length 0.
    if (!IsValidPasswordLength(newPassword)) {
        UIMessageBoxController::Show("Error", kBadLength, MessageBoxType::Ok);
        return;
    }
    LoginClientController::Send(vnet::Packets::NEED_CHANGE_PASSWORD, FieldText(screen._txtCurrentPassword),
                                newPassword);
    UIExtensions::SetVisible(screen._changePasswordPanel, false);
}

}  // namespace game
