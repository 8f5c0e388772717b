/*
 * Builds request settings from a deployment's JSON and keeps one process-wide copy behind a mutex.
 * FromJson starts from the defaults and overwrites the keys it finds, without touching the stored
 * copy; SetCurrent replaces that one. Current returns a copy, so values already taken do not
 * change under their holder.
 */
#include "boot/web/WebSettings.h"

#include <algorithm>
#include <filesystem>
#include <mutex>

#include <nlohmann/json.hpp>

#include "boot/web/WebErrors.h"

namespace game {
namespace {

std::mutex& SettingsMutex() {
    static std::mutex m;
    return m;
}

// Hold SettingsMutex for as long as the returned reference is used.
WebSettings& Stored() {
    static WebSettings s;
    return s;
}

template <typename T>
void Read(const nlohmann::json& settings, const char* key, T& out) {
    if (!settings.contains(key))
        return;
    const auto& value = settings[key];
    if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string())
            throw WebError(std::string("web setting \"") + key + "\" must be a text");
        out = value.get<std::string>();
    } else {
        // A key that is present must have the right type: null, 30000.0 and "30000" all throw. A
        // negative number such as -5 becomes 0.
        if (!value.is_number_integer())
            throw WebError(std::string("web setting \"") + key + "\" must be a whole number");
        out = static_cast<T>(std::max<long long>(value.get<long long>(), 0));
    }
}

}  // namespace

WebSettings WebSettings::FromJson(const nlohmann::json& settings) {
    WebSettings s;
    if (settings.is_null())
        return s;
    // contains() is false for anything but an object, so without this check an array would
    // silently yield the defaults.
    if (!settings.is_object())
        throw WebError("web settings must be a JSON object");
    Read(settings, "connectTimeoutMs", s.connectTimeoutMs);
    Read(settings, "requestTimeoutMs", s.requestTimeoutMs);
    Read(settings, "downloadTimeoutMs", s.downloadTimeoutMs);
    Read(settings, "lowSpeedBytesPerSecond", s.lowSpeedBytesPerSecond);
    Read(settings, "lowSpeedTimeS", s.lowSpeedTimeS);
    Read(settings, "extraCaFile", s.extraCaFile);
    Read(settings, "maxConnectionsPerHost", s.maxConnectionsPerHost);
    Read(settings, "maxTextReplyBytes", s.maxTextReplyBytes);
    // libcurl takes 0 as no limit, so 0, or a negative already read as 0, is raised to 1.
    s.maxConnectionsPerHost = std::max(s.maxConnectionsPerHost, 1L);
    // A missing authority file would make every secure request fail with a
    // puzzling TLS error; say so where it is configured.
    if (!s.extraCaFile.empty() && !std::filesystem::is_regular_file(s.extraCaFile))
        throw WebError("web setting \"extraCaFile\": no file " + s.extraCaFile);
    return s;
}

WebSettings WebSettings::Current() {
    std::lock_guard lock(SettingsMutex());
    return Stored();
}

// The shared worker reads its connection limit once, when it is created, so a later change does
// not reach it.
void WebSettings::SetCurrent(const WebSettings& settings) {
    std::lock_guard lock(SettingsMutex());
    Stored() = settings;
}

}  // namespace game
