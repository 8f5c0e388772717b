// The login screen's road through the web login service: the login itself,
// the request to drop the account's other connection and the one-time code
// check, all answered by one reply handler on the main thread.
#pragma once

#include <functional>
#include <string>

#include "account/weblogin/WebLoginData.h"

namespace game {

class UILoginController;

class WebLogin {
public:
    static constexpr const char* kLoginRoute = "/Login/Login";
    static constexpr const char* kDisconnectRoute = "/Login/DisconnectUser";
    static constexpr const char* kOtpVerifyRoute = "/Login/OTPVerify";
    static constexpr const char* kOtpError = "Unkown Error-1";
    static constexpr const char* kDisconnectError = "Unkown Error-2";
    static constexpr const char* kLoginError = "Unkown Error-3";
    static constexpr float kRetryAfterDisconnectSeconds = 2.0f;

    // Shows the code panel with an empty field (results 6 and 61).
    std::function<void(UILoginController&)> onCodeRequested;

    void LoginOnWeb(UILoginController& screen);
    void DisconnectUserOnWeb(UILoginController& screen, const LoginData& reply);
    void VerifyOtpOnWeb(UILoginController& screen, const std::string& code);
    // Throws WebLoginReplyError for a reply that cannot be read; nothing has
    // changed then.
    void HandleWebLoginResult(UILoginController& screen, const std::string& reply);

    // The reply that asked for a code; its token goes with the code.
    const LoginData& otpLoginData() const { return otpLoginData_; }
    void Reset() { otpLoginData_ = LoginData{}; }

private:
    // A reply of any status goes to `onReply` (the service's message may come
    // with an error status), unless `needSuccess`: then only a 2xx does and any
    // other status is the call's error.
    void Post(UILoginController& screen, const char* route, const nlohmann::json& body,
              std::function<void(UILoginController&, const std::string&)> onReply, const char* errorText,
              bool needSuccess = false);
    void ShowError(UILoginController& screen, const char* text);
    void Succeed(UILoginController& screen, const LoginData& reply);

    LoginData otpLoginData_;
};

// Server-list rows (the login server's layout) for the main servers of a web
// reply: one header row per main server, then its sub servers, in order.
std::vector<uint8_t> WebServerListPayload(const std::vector<MainServer>& servers);

}  // namespace game
