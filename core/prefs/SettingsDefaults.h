// Keys and first-read defaults of the values the settings window, the
// looting and voice panels keep through LocalPrefs. One table so the key
// space stays free of clashes and every panel reads the same default.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace game {

enum class PrefKind { Bool, Int, Float };

struct PrefDefault {
    std::string_view key;
    PrefKind kind;
    float value;  // booleans 0 or 1, integers exact
    float min;    // the panel's range; min == max when the value is a choice index or a flag
    float max;
};

class SettingsDefaults {
public:
    static std::span<const PrefDefault> All();
    // The entry of the key, or null.
    static const PrefDefault* Find(std::string_view key);
    // A voice participant's volume key: display name + "_volume" (-50 to 50, default 0).
    static std::string VoiceVolumeKey(std::string_view displayName) {
        return std::string(displayName) + "_volume";
    }
};

}  // namespace game
