#include "account/weblogin/WebLogin.h"

#include <fmt/format.h>

#include "account/login/DeviceDescription.h"
#include "account/login/UILoginController.h"
#include "boot/web/WebApiController.h"
#include "core/prefs/LocalPrefs.h"
#include "core/ui/UIExtensions.h"
#include "core/ui/messagebox/UIMessageBox.h"
#include "core/ui/messagebox/UIMessageBoxController.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Toggle.h"
#include "net/PacketReader.h"
#include "net/PacketWriter.h"
#include "net/Packets.h"

namespace game {

namespace {

std::string FieldText(const engine::Handle<engine::ui::InputField>& field) {
    return field ? field->text() : std::string();
}

// The password and the token travel in these bodies, so only secured
// addresses are used.
bool IsSecured(const std::string& url) {
    return url.rfind("https://", 0) == 0;
}

}  // namespace

std::vector<uint8_t> WebServerListPayload(const std::vector<MainServer>& servers) {
    int32_t rows = 0;
    for (const MainServer& main : servers) {
        rows += 1 + static_cast<int32_t>(main.SubServers.size());
    }
    vnet::PacketWriter w(vnet::Packets::SERVER_LIST_NEW);
    w.WriteInt(rows);
    auto row = [&w](int32_t id, const std::string& name, const std::string& ip, int32_t port,
                    int32_t parent) {
        w.WriteInt(id);
        w.WriteString(name);
        w.WriteString(ip);
        w.WriteShort(static_cast<int16_t>(static_cast<uint16_t>(port)));
        w.WriteInt(parent);
        w.WriteInt(0);
        w.WriteString(std::string_view());
    };
    for (const MainServer& main : servers) {
        row(main.ID, main.strServerName, "", 0, -1);
        for (const SubServer& sub : main.SubServers) {
            row(sub.ID, sub.strServerName, sub.strIpAddress, sub.Port, main.ID);
        }
    }
    return w.ToArray();
}

void WebLogin::Post(UILoginController& screen, const char* route, const nlohmann::json& body,
                    std::function<void(UILoginController&, const std::string&)> onReply,
                    const char* errorText, bool needSuccess) {
    const std::string url = UILoginController::WebApiUrl + route;
    if (!IsSecured(url)) {
        engine::Log::Error(fmt::format("WebLogin: {} refused - the service address is not https", route));
        ShowError(screen, errorText);
        return;
    }
    WebApiController* web = WebApiController::instance();
    if (web == nullptr) {
        engine::Log::Error(fmt::format("WebLogin: {} not sent - no web controller", route));
        ShowError(screen, errorText);
        return;
    }
    engine::Handle<UILoginController> handle(&screen);
    web->SendPostForReply(
        url, body,
        [this, handle, route, errorText, needSuccess, onReply = std::move(onReply)](
            long status, const std::string& reply) {
            UILoginController* s = handle.get();
            if (s == nullptr) {
                return;
            }
            if (needSuccess && (status < 200 || status > 299)) {
                engine::Log::Warning(fmt::format("WebLogin: {} answered with status {}", route, status));
                ShowError(*s, errorText);
                return;
            }
            onReply(*s, reply);
        },
        [this, handle, route, errorText] {
            engine::Log::Warning(fmt::format("WebLogin: {} failed", route));
            if (UILoginController* s = handle.get()) {
                ShowError(*s, errorText);
            }
        });
}

void WebLogin::LoginOnWeb(UILoginController& screen) {
    screen.SetWaiting(true);
    const LoginSendData data = LoginSendData::From(FieldText(screen._inputID), FieldText(screen._inputPW),
                                                   DeviceDescription::Gather());
    Post(
        screen, kLoginRoute, data.ToJson(),
        [this](UILoginController& s, const std::string& reply) { HandleWebLoginResult(s, reply); },
        kLoginError);
}

void WebLogin::DisconnectUserOnWeb(UILoginController& screen, const LoginData& reply) {
    Post(
        screen, kDisconnectRoute, DisconnectUserBody(reply.SecretKey),
        [this](UILoginController& s, const std::string&) {
            engine::Handle<UILoginController> handle(&s);
            engine::Tweens::DelayedCall(
                engine::TweenTarget(s.gameObject()), kRetryAfterDisconnectSeconds,
                [this, handle] {
                    if (UILoginController* again = handle.get(); again && again->isActiveAndEnabled()) {
                        LoginOnWeb(*again);
                    }
                },
                /*realtime=*/true);
        },
        // Its reply is not read, so the status is all that says the other connection went.
        kDisconnectError, /*needSuccess=*/true);
}

void WebLogin::VerifyOtpOnWeb(UILoginController& screen, const std::string& code) {
    screen.SetWaiting(true);
    Post(
        screen, kOtpVerifyRoute, OtpVerifyBody(otpLoginData_.SecretKey, code),
        [this](UILoginController& s, const std::string& reply) { HandleWebLoginResult(s, reply); },
        kOtpError);
}

void WebLogin::ShowError(UILoginController& screen, const char* text) {
    UIMessageBoxController::Show("ERROR", text, MessageBoxType::Ok);
    // Also ends the attempt, so the login button works again.
    screen.OnConnectionFailed();
}

void WebLogin::HandleWebLoginResult(UILoginController& screen, const std::string& text) {
    LoginData reply = LoginData::Parse(text);
    switch (reply.Result) {
        case 0:
            UIMessageBoxController::Show(reply.MsgTittle, reply.MsgBody, MessageBoxType::Ok);
            screen.OnConnectionFailed();
            return;
        case 2: {
            screen.OnConnectionFailed();
            UIMessageBox* box =
                UIMessageBoxController::Show(reply.MsgTittle, reply.MsgBody, MessageBoxType::OkCancel);
            if (box != nullptr) {
                engine::Handle<UILoginController> handle(&screen);
                box->ActionOK([this, handle, reply] {
                    if (UILoginController* s = handle.get()) {
                        s->SetWaiting(true);
                        DisconnectUserOnWeb(*s, reply);
                    }
                });
            }
            return;
        }
        case 6:
        case 61:
            screen.OnConnectionFailed();
            otpLoginData_ = reply;
            if (onCodeRequested) {
                onCodeRequested(screen);
            }
            if (reply.Result == 61) {
                UIMessageBoxController::Show(reply.MsgTittle, reply.MsgBody, MessageBoxType::Ok);
            }
            return;
        case 100:
            Succeed(screen, reply);
            return;
        default:
            // No reaction is defined for other results; the service's message
            // is shown and the attempt ends as for a refusal.
            engine::Log::Warning(fmt::format("WebLogin: unknown result {}", reply.Result));
            UIMessageBoxController::Show(reply.MsgTittle, reply.MsgBody, MessageBoxType::Ok);
            screen.OnConnectionFailed();
            return;
    }
}

void WebLogin::Succeed(UILoginController& screen, const LoginData& reply) {
    // The server-list rows are built first: a list the packet form cannot
    // carry is refused before anything is stored.
    const std::vector<uint8_t> rows = WebServerListPayload(reply.ServerList);

    screen.loginKey = reply.LoginKey;
    LocalPrefs& prefs = LocalPrefs::Instance();
    const bool remember = screen._rememberMe && screen._rememberMe->isOn();
    prefs.SetAccountId(remember ? FieldText(screen._inputID) : std::string());
    prefs.SetAccountPassword(remember ? FieldText(screen._inputPW) : std::string());
    prefs.SetRememberMe(remember);

    UIExtensions::SetVisible(screen._txtPremiumHour, false);
    if (reply.PremiumRemainingHour >= 1 && screen._txtPremiumHour) {
        screen._txtPremiumHour->SetText(
            fmt::format(UILoginController::kPremiumText, reply.PremiumRemainingHour));
        UIExtensions::SetVisible(screen._txtPremiumHour, true);
    }

    // The attempt is over; the overlay stays until the list is shown.
    screen.OnConnectionFailed();
    screen.SetWaiting(true);
    vnet::PacketReader reader(rows, true);
    screen.ReceiveServerList(reader);
}

}  // namespace game
