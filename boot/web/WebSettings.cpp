#include "boot/web/WebSettings.h"

#include <mutex>

namespace game {
namespace {

std::mutex& SettingsMutex() {
    static std::mutex m;
    return m;
}

WebSettings& Stored() {
    static WebSettings s;
    return s;
}

}  // namespace

WebSettings WebSettings::Current() {
    std::lock_guard lock(SettingsMutex());
    return Stored();
}

void WebSettings::SetCurrent(const WebSettings& settings) {
    std::lock_guard lock(SettingsMutex());
    Stored() = settings;
}

}  // namespace game
