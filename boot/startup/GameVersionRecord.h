// The build's version record as the start screen compares it with the
// version server's reply. The game controller holds the build's values; the
// start screen takes a copy when it is composed.
#pragma once

#include <cstdint>
#include <string>

namespace game {

enum class BuildPlatform { Desktop, Android, IOS };

struct GameVersionRecord {
    std::string IOS_VERSION = "2.1";
    std::string ANDROID_VERSION = "2.1";
    std::string IOS_MINI_VERSION = "0";
    std::string APK_MINI_VERSION = "0";
    std::string PLAY_STORE_MINI_VERSION = "0";
    bool IsAPK = false;
    std::int32_t DownloadBaseURLsTestKey = 2121;
    // Desktop builds compare and offer updates as Android builds do.
    BuildPlatform Platform = BuildPlatform::Desktop;

    bool IsIOS() const { return Platform == BuildPlatform::IOS; }
    const std::string& BuildVersion() const { return IsIOS() ? IOS_VERSION : ANDROID_VERSION; }
};

}  // namespace game
