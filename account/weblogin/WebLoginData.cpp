#include "account/weblogin/WebLoginData.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <limits>

namespace game {

namespace {

using nlohmann::json;

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The first member whose name matches in any letter case; null when absent.
const json* Member(const json& object, std::string_view name) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (SameName(it.key(), name)) {
            return &it.value();
        }
    }
    return nullptr;
}

void ReadString(const json& object, std::string_view name, std::string& out) {
    const json* value = Member(object, name);
    if (value == nullptr || value->is_null()) {
        return;
    }
    if (!value->is_string()) {
        throw WebLoginReplyError(fmt::format("member {} is not a string", name));
    }
    out = value->get<std::string>();
}

void ReadInt(const json& object, std::string_view name, int32_t& out,
             int64_t low = std::numeric_limits<int32_t>::min(),
             int64_t high = std::numeric_limits<int32_t>::max()) {
    const json* value = Member(object, name);
    if (value == nullptr || value->is_null()) {
        return;
    }
    if (!value->is_number_integer()) {
        throw WebLoginReplyError(fmt::format("member {} is not an integer", name));
    }
    int64_t number = 0;
    if (value->is_number_unsigned()) {
        const uint64_t u = value->get<uint64_t>();
        if (u > static_cast<uint64_t>(high)) {
            throw WebLoginReplyError(fmt::format("member {} is out of range", name));
        }
        number = static_cast<int64_t>(u);
    } else {
        number = value->get<int64_t>();
    }
    if (number < low || number > high) {
        throw WebLoginReplyError(fmt::format("member {} is out of range", name));
    }
    out = static_cast<int32_t>(number);
}

void ReadDouble(const json& object, std::string_view name, double& out) {
    const json* value = Member(object, name);
    if (value == nullptr || value->is_null()) {
        return;
    }
    if (!value->is_number()) {
        throw WebLoginReplyError(fmt::format("member {} is not a number", name));
    }
    out = value->get<double>();
}

const json* ReadArray(const json& object, std::string_view name) {
    const json* value = Member(object, name);
    if (value == nullptr || value->is_null()) {
        return nullptr;
    }
    if (!value->is_array()) {
        throw WebLoginReplyError(fmt::format("member {} is not an array", name));
    }
    return value;
}

const json& RequireObject(const json& value, std::string_view what) {
    if (!value.is_object()) {
        throw WebLoginReplyError(fmt::format("{} is not an object", what));
    }
    return value;
}

SubServer ParseSubServer(const json& object) {
    SubServer sub;
    ReadInt(object, "ID", sub.ID);
    ReadString(object, "strServerName", sub.strServerName);
    ReadString(object, "strIpAddress", sub.strIpAddress);
    ReadInt(object, "Port", sub.Port, 0, 65535);
    ReadDouble(object, "FillAmount", sub.FillAmount);
    return sub;
}

MainServer ParseMainServer(const json& object) {
    MainServer main;
    ReadInt(object, "ID", main.ID);
    ReadString(object, "strServerName", main.strServerName);
    if (const json* subs = ReadArray(object, "SubServers")) {
        for (const json& sub : *subs) {
            main.SubServers.push_back(ParseSubServer(RequireObject(sub, "a sub server")));
        }
    }
    return main;
}

}  // namespace

LoginSendData LoginSendData::From(const std::string& account, const std::string& password,
                                  const DeviceDescription& device) {
    LoginSendData data;
    data.accountID = account;
    data.password = password;
    data.deviceUniqueIdentifier = device.deviceUniqueIdentifier;
    data.deviceModel = device.deviceModel;
    data.deviceName = device.deviceName;
    data.graphicsDeviceName = device.graphicsDescription;
    data.graphicsMemorySize = device.graphicsMemorySize;
    data.systemMemorySize = device.systemMemorySize;
    data.specID = device.installationId;
    return data;
}

nlohmann::json LoginSendData::ToJson() const {
    return json{{"accountID", accountID},
                {"password", password},
                {"deviceUniqueIdentifier", deviceUniqueIdentifier},
                {"deviceModel", deviceModel},
                {"deviceName", deviceName},
                {"graphicsDeviceName", graphicsDeviceName},
                {"graphicsMemorySize", graphicsMemorySize},
                {"systemMemorySize", systemMemorySize},
                {"specID", specID}};
}

LoginData LoginData::Parse(std::string_view text) {
    json document;
    try {
        document = json::parse(text);
    } catch (const json::exception& e) {
        throw WebLoginReplyError(fmt::format("reply is not JSON ({})", e.id));
    }
    const json& object = RequireObject(document, "the reply");
    LoginData data;
    ReadInt(object, "Result", data.Result);
    ReadString(object, "MsgTittle", data.MsgTittle);
    ReadString(object, "MsgBody", data.MsgBody);
    ReadString(object, "SecretKey", data.SecretKey);
    ReadString(object, "LoginKey", data.LoginKey);
    ReadInt(object, "PremiumRemainingHour", data.PremiumRemainingHour);
    if (const json* list = ReadArray(object, "ServerList")) {
        for (const json& main : *list) {
            data.ServerList.push_back(ParseMainServer(RequireObject(main, "a main server")));
        }
    }
    return data;
}

nlohmann::json DisconnectUserBody(const std::string& secretKey) {
    return json{{"secretKey", secretKey}};
}

nlohmann::json OtpVerifyBody(const std::string& secretKey, const std::string& code) {
    return json{{"secretKey", secretKey}, {"otherDatas", json{{"OTP", code}}}};
}

}  // namespace game
