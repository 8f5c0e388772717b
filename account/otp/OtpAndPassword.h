// The two account-security steps that can interrupt a login: the one-time
// code panel and the forced password change, both over the login panel.
#pragma once

#include <cstddef>
#include <string_view>

#include "net/PacketReader.h"

namespace game {

class UILoginController;
class WebLogin;

class OtpAndPassword {
public:
    static constexpr std::size_t kMinOtpLength = 6;
    static constexpr std::size_t kMinPasswordLength = 12;
    static constexpr std::size_t kMaxPasswordLength = 20;
    static constexpr const char* kMismatch = "Passwords Don't Match\nŞifreler Uyuşmuyor.";
    static constexpr const char* kBadLength =
        "Password character length must be 12-20 characters.\nŞifreniz 12 ile 20 Karakter arasında olmalı.";

    static void ReceivedOTP(UILoginController& screen);
    // A code of fewer than six characters is ignored and the panel stays.
    static void SendOtp(UILoginController& screen, WebLogin& web);
    static void CancelOtp(UILoginController& screen);

    // Reads the whole reply before changing anything; throws the reader's
    // errors on a cut one.
    static void ReceivedChangePassword(UILoginController& screen, vnet::PacketReader& reader);
    static void ChangePassword(UILoginController& screen);

    // Lengths as character limits count them (UTF-16 units).
    static bool IsValidPasswordLength(std::string_view password);
};

}  // namespace game
