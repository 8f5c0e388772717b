#include "boot/config/DeploymentSettings.h"

#include <algorithm>
#include <fstream>
#include <mutex>

#include <nlohmann/json.hpp>

#include "boot/config/DeploymentError.h"

namespace game {
namespace {

std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
}

DeploymentSettings& Stored() {
    static DeploymentSettings settings;
    return settings;
}

void ReadString(const nlohmann::json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it == j.end()) {
        return;
    }
    if (!it->is_string()) {
        throw DeploymentError(std::string("deployment setting \"") + key + "\" must be a string");
    }
    out = it->get<std::string>();
}

void ReadBool(const nlohmann::json& j, const char* key, bool& out) {
    auto it = j.find(key);
    if (it == j.end()) {
        return;
    }
    if (!it->is_boolean()) {
        throw DeploymentError(std::string("deployment setting \"") + key + "\" must be true or false");
    }
    out = it->get<bool>();
}

void ReadPort(const nlohmann::json& j, const char* key, int& out) {
    auto it = j.find(key);
    if (it == j.end()) {
        return;
    }
    if (!it->is_number_integer() || it->get<long long>() < 1 || it->get<long long>() > 65535) {
        throw DeploymentError(std::string("deployment setting \"") + key +
                              "\" must be a port from 1 to 65535");
    }
    out = it->get<int>();
}

void ReadCount(const nlohmann::json& j, const char* key, int& out) {
    auto it = j.find(key);
    if (it == j.end()) {
        return;
    }
    if (!it->is_number_integer()) {
        throw DeploymentError(std::string("deployment setting \"") + key + "\" must be an integer");
    }
    out = static_cast<int>(std::clamp<long long>(it->get<long long>(), 0, 1000));
}

void ReadSeconds(const nlohmann::json& j, const char* key, float& out) {
    auto it = j.find(key);
    if (it == j.end()) {
        return;
    }
    if (!it->is_number()) {
        throw DeploymentError(std::string("deployment setting \"") + key + "\" must be a number");
    }
    out = static_cast<float>(std::clamp(it->get<double>(), 0.0, 3600.0));
}

}  // namespace

std::string DeploymentSettings::VersionIPAddresses() const {
    return VersionServerHost + ":" + std::to_string(VersionServerPort);
}

std::string DeploymentSettings::LoginIPAddresses() const {
    return LoginServerHost + ":" + std::to_string(LoginServerPort);
}

DeploymentSettings DeploymentSettings::FromJson(const nlohmann::json& j) {
    if (!j.is_object()) {
        throw DeploymentError("deployment settings must be a JSON object");
    }
    DeploymentSettings s;
    ReadString(j, "VersionServerHost", s.VersionServerHost);
    ReadPort(j, "VersionServerPort", s.VersionServerPort);
    ReadString(j, "LoginServerHost", s.LoginServerHost);
    ReadPort(j, "LoginServerPort", s.LoginServerPort);
    ReadString(j, "DownloadBaseURL", s.DownloadBaseURL);
    ReadString(j, "ContentPackURL", s.ContentPackURL);
    ReadString(j, "MakerWebSite", s.MakerWebSite);
    ReadString(j, "ProductWebSite", s.ProductWebSite);
    ReadString(j, "RemoteConfigSource", s.RemoteConfigSource);
    ReadCount(j, "VersionRetryCount", s.VersionRetryCount);
    ReadSeconds(j, "VersionRetryDelaySeconds", s.VersionRetryDelaySeconds);
    ReadSeconds(j, "VersionRetryMaxDelaySeconds", s.VersionRetryMaxDelaySeconds);
    ReadString(j, "WebApiUrl", s.WebApiUrl);
    if (!s.WebApiUrl.empty() && s.WebApiUrl.rfind("https://", 0) != 0) {
        throw DeploymentError(
            "deployment setting \"WebApiUrl\" must be an https address: it carries passwords");
    }
    ReadBool(j, "WebLoginActive", s.WebLoginActive);
    return s;
}

DeploymentSettings DeploymentSettings::LoadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw DeploymentError("deployment file " + file.string() + " cannot be opened");
    }
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded()) {
        throw DeploymentError("deployment file " + file.string() + " is not valid JSON");
    }
    return FromJson(j);
}

DeploymentSettings DeploymentSettings::Current() {
    std::lock_guard lock(Mutex());
    return Stored();
}

void DeploymentSettings::SetCurrent(const DeploymentSettings& settings) {
    std::lock_guard lock(Mutex());
    Stored() = settings;
}

}  // namespace game
