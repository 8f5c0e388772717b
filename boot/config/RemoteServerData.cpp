#include "boot/config/RemoteServerData.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "boot/config/DeploymentSettings.h"

namespace game {

RemoteServerData RemoteServerData::Defaults() {
    const DeploymentSettings d = DeploymentSettings::Current();
    return {d.LoginIPAddresses(), d.VersionIPAddresses(), d.DownloadBaseURL};
}

std::string RemoteServerData::ToJson() const {
    return nlohmann::json{{"LoginIPAddresses", LoginIPAddresses},
                          {"VersionIPAddresses", VersionIPAddresses},
                          {"DownloadBaseURLs", DownloadBaseURLs}}
        .dump();
}

std::optional<RemoteServerData> RemoteServerData::FromJson(const std::string& text,
                                                           const RemoteServerData& base, std::string& error) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "the server record is not a JSON object";
        return std::nullopt;
    }
    RemoteServerData out = base;
    for (auto [name, field] : {std::pair{"LoginIPAddresses", &out.LoginIPAddresses},
                               std::pair{"VersionIPAddresses", &out.VersionIPAddresses},
                               std::pair{"DownloadBaseURLs", &out.DownloadBaseURLs}}) {
        auto it = j.find(name);
        if (it == j.end()) {
            continue;
        }
        if (!it->is_string()) {
            error = std::string("the server record's \"") + name + "\" is not a string";
            return std::nullopt;
        }
        *field = it->get<std::string>();
    }
    return out;
}

std::vector<std::string> SplitAddressList(const std::string& list) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t end = list.find(',', start);
        if (end == std::string::npos) {
            end = list.size();
        }
        std::string entry = list.substr(start, end - start);
        const auto first = entry.find_first_not_of(" \t\r\n");
        const auto last = entry.find_last_not_of(" \t\r\n");
        if (first != std::string::npos) {
            out.push_back(entry.substr(first, last - first + 1));
        }
        start = end + 1;
    }
    return out;
}

HostAndPort SplitHostAndPort(const std::string& entry) {
    HostAndPort out;
    const auto colon = entry.rfind(':');
    if (colon == std::string::npos) {
        out.host = entry;
        return out;
    }
    out.host = entry.substr(0, colon);
    const std::string digits = entry.substr(colon + 1);
    int port = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
    if (digits.empty() || ec != std::errc{} || end != digits.data() + digits.size() || port < 1 ||
        port > 65535) {
        out.badPort = true;
        return out;
    }
    out.port = port;
    return out;
}

}  // namespace game
