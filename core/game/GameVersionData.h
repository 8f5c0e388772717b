// The build's version record: what the start screen compares with the store
// version, the minimum-version marks, and the test key of the download
// addresses. Values are set per build.
#pragma once

#include <cstdint>
#include <string>

namespace game {

struct GameVersionData {
    std::string IOS_VERSION = "2.1";
    // Also the version every platform reports to the game server at login.
    std::string ANDROID_VERSION = "2.1";
    std::string IOS_MINI_VERSION = "0";
    std::string APK_MINI_VERSION = "0";
    std::string PLAY_STORE_MINI_VERSION = "0";
    bool IsAPK = false;
    int32_t DownloadBaseURLsTestKey = 2121;
};

}  // namespace game
