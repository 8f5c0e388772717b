#include "core/services/UISettingsController.h"

#include <string>

#include "core/prefs/LocalPrefs.h"
#include "core/prefs/SettingsDefaults.h"
#include "core/sound/SoundController.h"

namespace game {
namespace {

float StoredFloat(const char* key) {
    return LocalPrefs::GetFloat(key, SettingsDefaults::Find(key)->value);
}
bool StoredBool(const char* key) {
    return LocalPrefs::GetBool(key, SettingsDefaults::Find(key)->value > 0);
}

}  // namespace

void UISettingsController::InitializeSettings() {
    if (_initialized)
        return;
    _initialized = true;
    // Every control reads its key once, which also fixes the defaults in the store.
    for (const PrefDefault& entry : SettingsDefaults::All()) {
        std::string key(entry.key);
        switch (entry.kind) {
            case PrefKind::Bool:
                LocalPrefs::GetBool(key, entry.value > 0);
                break;
            case PrefKind::Int:
                LocalPrefs::GetInt(key, static_cast<std::int32_t>(entry.value));
                break;
            case PrefKind::Float:
                LocalPrefs::GetFloat(key, entry.value);
                break;
        }
    }
    // The sound panel's values; the other panels arrive with the settings window.
    if (SoundController* sound = SoundController::instance()) {
        sound->PauseAllSounds(StoredBool("MuteAll"));
        sound->SetBackgroundVolume(StoredFloat("BackgroundSounds"));
        sound->SetOtherSoundsVolume(StoredFloat("SkillSounds"));
        sound->MuteWalkSound = StoredBool("MuteWalkSounds");
    }
}

}  // namespace game
