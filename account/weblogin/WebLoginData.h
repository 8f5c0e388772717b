// Bodies of the web login service: the login request, the reply that every
// call returning a result shares, and the server list inside it. Replies are
// read with member names matched in any letter case; a missing member keeps
// its default, a member of the wrong type is an error.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "account/login/DeviceDescription.h"

namespace game {

class WebLoginReplyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct LoginSendData {
    std::string accountID;
    std::string password;
    std::string deviceUniqueIdentifier;
    std::string deviceModel;
    std::string deviceName;
    std::string graphicsDeviceName;
    int32_t graphicsMemorySize = 0;
    int32_t systemMemorySize = 0;
    std::string specID;

    static LoginSendData From(const std::string& account, const std::string& password,
                              const DeviceDescription& device);
    nlohmann::json ToJson() const;
};

struct SubServer {
    int32_t ID = 0;
    std::string strServerName;
    std::string strIpAddress;
    int32_t Port = 0;  // 0 to 65535
    double FillAmount = 0.0;
};

struct MainServer {
    int32_t ID = 0;
    std::string strServerName;
    std::vector<SubServer> SubServers;
};

struct LoginData {
    int32_t Result = 0;
    std::string MsgTittle;
    std::string MsgBody;
    std::string SecretKey;
    std::string LoginKey;
    int32_t PremiumRemainingHour = 0;
    std::vector<MainServer> ServerList;

    // Throws WebLoginReplyError for text that is not a JSON object, a member
    // of the wrong type or a number out of its range.
    static LoginData Parse(std::string_view text);
};

// The follow-up bodies, keyed by the token of the reply they answer.
nlohmann::json DisconnectUserBody(const std::string& secretKey);
nlohmann::json OtpVerifyBody(const std::string& secretKey, const std::string& code);

}  // namespace game
