/*
 * Builds a constant table of setting keys, kinds, defaults and ranges through three small helpers,
 * one for each PrefKind. All exposes the whole table, which LocalPrefs::DeleteSettings walks to
 * know what to delete, and Find looks up a single entry. Nothing here reads or writes the stored
 * settings.
 */
#include "core/prefs/SettingsDefaults.h"

namespace game {
namespace {

// A flag's default is held as 1.0 or 0.0 so that all kinds share one float field; equal bounds
// mark it as having no range.
constexpr PrefDefault Flag(std::string_view key, bool value) {
    return {key, PrefKind::Bool, value ? 1.0f : 0.0f, 0, 0};
}
// A float holds whole numbers exactly up to 16777216, so small choice indexes survive the
// conversion.
constexpr PrefDefault Choice(std::string_view key, int value) {
    return {key, PrefKind::Int, static_cast<float>(value), 0, 0};
}
// The bounds are not checked against the default, so a new entry must keep to them by hand, as
// PartyUIScale does with 1.25 between 1 and 2.
constexpr PrefDefault Range(std::string_view key, float value, float min, float max) {
    return {key, PrefKind::Float, value, min, max};
}

// Keys are the names values are stored under, so respelling one leaves its saved value behind
// unread. Adding an entry also makes its key part of the settings reset.
constexpr PrefDefault Table[] = {
    // Sound panel.
    Flag("MuteAll", false),
    Range("BackgroundSounds", 0.25f, 0.0f, 1.0f),
    Range("SkillSounds", 0.5f, 0.0f, 1.0f),
    Flag("MuteWalkSounds", false),
    // Quality and control panel.
    Range("Quality", 1.0f, 0.5f, 1.0f),
    Choice("FPS", 0),
    Range("CameraSensivity", 200.0f, 0.0f, 400.0f),
    Choice("CameraZoom", 6),
    Range("SkillBarSize", 1.0f, 0.8f, 1.3f),
    Range("CameraFar", 100.0f, 80.0f, 150.0f),
    Range("PartyUIScale", 1.25f, 1.0f, 2.0f),
    Range("SkillAreaSensivity", 100.0f, 50.0f, 400.0f),
    Choice("TextureQuality", 0),
    Range("OptionPostExposure", 0.0f, -0.5f, 0.5f),
    Range("OptionContrast", 0.0f, -25.0f, 10.0f),
    Choice("ExtraSkillCount", 0),
    Range("ZButtonSize", 1.4f, 0.9f, 1.8f),
    Flag("TargetPriorityPlayer", true),
    Flag("ZFix", true),
    Flag("ShowHpMpBarHud", true),
    Flag("ComboHelper", false),
    Flag("ChangeZAndR", false),
    Flag("HideNamePlates", false),
    Flag("HidePriendsNamePlates", false),
    Flag("HideAllCapes", false),
    Flag("HideTargetMark", false),
    Flag("HidePartyLeaderTargetMark", true),
    // Effect panel.
    Flag("HideMinorFX", false),
    Flag("HideHealFX", false),
    Flag("HideWeaponFX", false),
    Flag("HideMonsterFX", false),
    Flag("HideTargetFX", false),
    Flag("HideHandTrailFX", false),
    Flag("HideAllNovaFX", false),
    Flag("HideAllCastFX", false),
    Flag("HideCapeFXs", true),
    // Item visual and request panel.
    Flag("HideWingME", false),
    Flag("HidePathosME", false),
    Flag("HideFairyME", false),
    Flag("HideCospreArmorME", false),
    Flag("HideCospreHelmetME", false),
    Flag("HideWingOthers", false),
    Flag("HidePathosOthers", false),
    Flag("HideFairyOthers", false),
    Flag("HideCospreArmorOthers", false),
    Flag("HideCospreHelmetOthers", false),
    Flag("AllCospresHide", false),
    Flag("PartyBlock", false),
    Flag("TradeBlock", false),
    // Other panels.
    Flag("HideKillMarks", false),
    Flag("LowClassItemLooting", true),
    Flag("MiddleClassItemLooting", true),
    Flag("HighClassItemLooting", true),
    Flag("PotionItemsLooting", true),
    Choice("LootingSellPrice", 0),
    Flag("AutoConnectPartyChannel", false),
    Flag("MuteAllPartyChannel", false),
    Choice("voice_settings_inputs", 0),
    Choice("voice_settings_outputs", 0),
};

}  // namespace

// The table lives for the whole run, so the span and the pointers from Find stay valid.
std::span<const PrefDefault> SettingsDefaults::All() {
    return Table;
}

// Compares keys exactly, case included, and returns the first match, so a repeated key would hide
// the later entry.
const PrefDefault* SettingsDefaults::Find(std::string_view key) {
    for (const auto& entry : Table) {
        if (entry.key == key)
            return &entry;
    }
    return nullptr;
}

}  // namespace game
