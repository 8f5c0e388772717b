/*
 * Wires tabs to panels and brings the stored options into effect once per controller.
 * InitializeSettings runs either the installed _panelsSetUp or a fallback that reads each key of
 * the defaults table. _panelsInitialized turns later calls away, so _panelsSetUp has to be
 * assigned before the first one.
 */
#include "core/services/UISettingsController.h"

#include <string>

#include "core/prefs/LocalPrefs.h"
#include "core/prefs/SettingsDefaults.h"
#include "core/sound/SoundController.h"
#include "core/ui/messagebox/UIMessageBox.h"
#include "core/ui/messagebox/UIMessageBoxController.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"

namespace game {
namespace {

// The key must have an entry in SettingsDefaults, as the result of Find is dereferenced directly.
float StoredFloat(const char* key) {
    return LocalPrefs::GetFloat(key, SettingsDefaults::Find(key)->value);
}
bool StoredBool(const char* key) {
    return LocalPrefs::GetBool(key, SettingsDefaults::Find(key)->value > 0);
}

// Without the window's panels: every key is read once, which also fixes the defaults in the store,
// and the sound options reach the sound controller.
void ApplyStoredWithoutPanels() {
    for (const PrefDefault& entry : SettingsDefaults::All()) {
        std::string key(entry.key);
        switch (entry.kind) {
            case PrefKind::Bool:
                // The table holds bool defaults as numbers: 0 gives false, 1 gives true.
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
    if (SoundController* sound = SoundController::instance()) {
        sound->PauseAllSounds(StoredBool("MuteAll"));
        sound->SetBackgroundVolume(StoredFloat("BackgroundSounds"));
        sound->SetOtherSoundsVolume(StoredFloat("SkillSounds"));
        sound->MuteWalkSound = StoredBool("MuteWalkSounds");
    }
}

}  // namespace

void UISettingsController::InitializeInstance() {
    // The listeners hold a handle rather than this, so a click after the controller is destroyed
    // finds it empty and does nothing.
    engine::Handle<UISettingsController> self(this);
    for (std::size_t i = 0; i < _panelButtons.size(); ++i) {
        engine::ui::Toggle* tab = _panelButtons[i].get();
        if (tab == nullptr)
            continue;
        tab->onValueChanged.AddListener([self, i](bool on) {
            if (on && self)
                self->ShowPanel(static_cast<int>(i));
        });
    }
    if (_btnReset)
        _btnReset->onClick.AddListener([self] {
            if (self)
                self->OpenResetBox();
        });
    if (!_panels.empty())
        ShowPanel(0);
}

void UISettingsController::InitializeSettings() {
    if (_panelsInitialized)
        return;
    // Set before the work, so a call made from within _panelsSetUp returns at once instead of
    // recursing.
    _panelsInitialized = true;
    if (_panelsSetUp)
        _panelsSetUp();
    else
        ApplyStoredWithoutPanels();
}

void UISettingsController::ShowPanel(int index) {
    if (index < 0 || index >= static_cast<int>(_panels.size()))
        return;
    // All panels are hidden first, so the previous one does not stay visible beside the chosen
    // one.
    for (auto& panel : _panels) {
        if (engine::GameObject* object = panel.get())
            object->SetActive(false);
    }
    if (engine::GameObject* object = _panels[static_cast<std::size_t>(index)].get())
        object->SetActive(true);
    // Brings the tab in line when the call came from code, as ShowPanel(0) at setup does. With 3
    // panels and 2 tabs, index 2 shows its panel and skips this step.
    if (static_cast<std::size_t>(index) < _panelButtons.size()) {
        if (engine::ui::Toggle* tab = _panelButtons[static_cast<std::size_t>(index)].get())
            tab->SetIsOn(true);
    }
}

void UISettingsController::OpenResetBox() {
    UIMessageBox* box = UIMessageBoxController::Show(kResetTitle, kResetText, MessageBoxType::OkCancel);
    if (box != nullptr)
        box->ActionOK([] { LocalPrefs::DeleteSettings(); });
}

void UISettingsController::OnShown() {
    InitializeSettings();
}

}  // namespace game
