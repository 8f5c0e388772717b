#include "core/services/UISettingsController.h"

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
    // The sound panel's values; the other panels arrive with the settings window.
    if (SoundController* sound = SoundController::instance()) {
        sound->PauseAllSounds(StoredBool("MuteAll"));
        sound->SetBackgroundVolume(StoredFloat("BackgroundSounds"));
        sound->SetOtherSoundsVolume(StoredFloat("SkillSounds"));
        sound->MuteWalkSound = StoredBool("MuteWalkSounds");
    }
}

}  // namespace game
