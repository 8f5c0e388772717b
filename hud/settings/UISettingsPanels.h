// The five panels of the settings window: sound, quality (graphics, camera
// and controls), item visuals with request blocking, effects, and looting.
// Each option is a value changer bound to its stored key; set-up runs once per
// run, while the game scene loads, so every stored option is in force before
// the window is first opened.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/data/ObservableEvent.h"
#include "core/singleton/Singleton.h"
#include "engine/Handle.h"
#include "engine/Tween.h"
#include "hud/settings/UIValueChangers.h"

namespace engine::ui {
// Names are enough here, because the panels hold these controls only through handles. Code that
// uses a control must include its header.
class Button;
class InputField;
}  // namespace engine::ui

namespace game {

class ItemData;

// Any handle may be empty; Initialize then leaves that option out altogether.
class UISoundOptionPanel : public Singleton<UISoundOptionPanel> {
public:
    engine::Handle<UIToggleValueChanger> ToggleMuteAll;
    engine::Handle<UISliderValueChanger> BackgroundSoundVolume;
    engine::Handle<UISliderValueChanger> SkillSoundsVolume;
    // On means muted: the handler copies the value straight into the controller's MuteWalkSound.
    engine::Handle<UIToggleValueChanger> ToggleWalkSound;

    // Applies the stored values as well as wiring the controls, and adds its handlers anew on each
    // call.
    void Initialize();

protected:
    // Deliberately empty: creating the instance sets nothing up, so Initialize has to be called
    // explicitly once the handles are filled in.
    void InitializeInstance() override {}
};

// Both sides are whole numbers and start at 0, so a default value means that no size is known yet.
// Equality compares both sides.
struct ScreenResolution {
    int width = 0;
    int height = 0;
    bool operator==(const ScreenResolution&) const = default;
};

// Splits its state in two. The native size and the waiting change belong to the instance, while
// the output, the size source and the applied size are static, so a presenter can install its
// callbacks before the panel exists and they outlast it.
class UISettingsQualityPanel : public Singleton<UISettingsQualityPanel> {
public:
    // How long the quality slider must rest before the resolution changes. Each further move
    // starts the wait again.
    static constexpr float kResolutionDelay = 1.f;
    static constexpr float kFogStart = 105.f;
    static constexpr float kFogEnd = 120.f;
    static constexpr const char* kQualityAfterRelog = "Quality settings applying after relog";
    static constexpr const char* kTextureAfterRelog = "Texture Quality settings applying after relog";

    engine::Handle<UISliderValueChanger> QualityValueChanger;
    engine::Handle<UINextPrevValueChanger> FpsChanger;
    engine::Handle<UISliderValueChanger> CameraSensivity;
    // Holds an index, not a distance; the handler set in Initialize converts it.
    engine::Handle<UINextPrevValueChanger> CameraZoom;
    engine::Handle<UINextPrevValueChanger> TextureQuality;
    engine::Handle<UISliderValueChanger> SkillBarScale;
    // Sets the camera's far clip plane, not its field of view, and is stored under "CameraFar".
    engine::Handle<UISliderValueChanger> CameraFOV;
    engine::Handle<UISliderValueChanger> UIPartySize;
    engine::Handle<UISliderValueChanger> SkillRangeAreaSensivity;
    engine::Handle<UIToggleValueChanger> TargetPriorityPlayer;
    engine::Handle<UIToggleValueChanger> ZFixToggle;
    engine::Handle<UIToggleValueChanger> HpMpBarHudToggle;
    engine::Handle<UIToggleValueChanger> ComboHelperToggle;
    engine::Handle<UIToggleValueChanger> ChangeZAndRToggle;
    engine::Handle<UINextPrevValueChanger> ExtraSkillCount;
    engine::Handle<engine::ui::Button> BtnSkillMove;
    engine::Handle<engine::ui::Button> BtnSkillResetPositions;
    engine::Handle<UISliderValueChanger> ZButtonSize;
    engine::Handle<UIToggleValueChanger> HideNamePlates;
    engine::Handle<UIToggleValueChanger> HideFriendsNamePlates;
    engine::Handle<UIToggleValueChanger> HideAllCapes;
    engine::Handle<UIToggleValueChanger> HideTargetMark;
    engine::Handle<UIToggleValueChanger> HidePartyLeaderMark;
    engine::Handle<UISliderValueChanger> PostExposure;
    engine::Handle<UISliderValueChanger> Contrast;

    // The base of all scaling. It stays 0 x 0 until Initialize, and scaling before that would give
    // 0 x 0 as well.
    ScreenResolution _nativeResolution;
    // Set at the first Initialize, so that a later one cannot take an already scaled size for the
    // native one.
    bool _nativeResolutionTaken = false;
    // At most one change waits at a time; a newer one or the panel's destruction cancels it.
    engine::TweenRef _pendingResolutionChange;

    // Where the rendering resolution goes; the presenter installs it. Without one the last
    // applied resolution is only remembered (headless runs draw nothing).
    static void SetResolutionOutput(std::function<void(ScreenResolution)> output);
    // The screen's own size before any quality change, taken once per run.
    static void SetNativeResolutionSource(std::function<ScreenResolution()> source);
    // Gives 0 x 0 until the first delayed change has been applied, even if the quality slider is
    // already set up.
    static ScreenResolution AppliedResolution() { return applied_; }
    // The stored quality (0.5 to 1), for the device report, whether or not the panel exists.
    static float StoredQuality();

    // Expects the handles to be filled in and, if the native size is to come from a source, that
    // source to be installed already.
    void Initialize();
    void CameraFOV_OnValueChange(float value);
    void PostExposure_OnValueChange(float value);
    void HidePartyLeaderMark_OnValueChange(bool value);
    // The resolution a quality value gives: the native size times the value, truncated.
    static ScreenResolution ScaledResolution(ScreenResolution native, float quality);

protected:
    void InitializeInstance() override {}
    void OnDestroy() override;

private:
    void QualityChanged(float value);
    void ApplyResolution(float value);
    static inline std::function<void(ScreenResolution)> output_;
    // Asked only once by a panel, at its first Initialize. Installed later, it has no effect on
    // that panel, which has then taken the engine's screen size.
    static inline std::function<ScreenResolution()> nativeSource_;
    static inline ScreenResolution applied_{};
};

class UISettingsPusHidePanel : public Singleton<UISettingsPusHidePanel> {
public:
    // This and the helmet code travel in COSPRE_VISUAL_TOGGLE to say which part the flag is about.
    // The receiver has to use the same numbers, so they cannot be renumbered here alone.
    static constexpr std::uint8_t kCospreArmor = 2;
    static constexpr std::uint8_t kCospreHelmet = 1;

    engine::Handle<UIToggleValueChanger> SelfWingHide;
    engine::Handle<UIToggleValueChanger> SelfPathosHide;
    engine::Handle<UIToggleValueChanger> SelfFairyHide;
    engine::Handle<UIToggleValueChanger> SelfCospreArmorHide;
    // Initialize switches its row off, so the player cannot see it, yet its stored value is still
    // loaded and sent.
    engine::Handle<UIToggleValueChanger> SelfCospreHelmetHide;
    engine::Handle<UIToggleValueChanger> OthersWingHide;
    engine::Handle<UIToggleValueChanger> OthersPathosHide;
    engine::Handle<UIToggleValueChanger> OthersFairyHide;
    engine::Handle<UIToggleValueChanger> OthersCospreArmorHide;
    engine::Handle<UIToggleValueChanger> OthersCospreHelmetHide;
    engine::Handle<UIToggleValueChanger> AllCospresHide;
    engine::Handle<UIToggleValueChanger> PartyBlock;
    engine::Handle<UIToggleValueChanger> TradeBlock;
    engine::Handle<engine::ui::Button> _btnHideUI;
    // Active only while the interface is hidden by _btnHideUI.
    engine::Handle<engine::ui::Button> _btnShowUI;

    void Initialize();
    // Sends only while the player is in the game. Calls made earlier are dropped, and the
    // subscription to entering the world makes up for them.
    void SelfHideCospreArmorOnValueChange(bool hide);
    void SelfHideCospreHelmetOnValueChange(bool hide);

protected:
    void InitializeInstance() override {}
    void OnDestroy() override;

private:
    void SetUiVisible(bool visible);
    // Zero means no subscription. OnDestroy relies on this to know whether there is one to remove.
    ObservableEvent<>::Token enteredWorld_ = 0;
};

class UISettingsEffectHidePanel : public Singleton<UISettingsEffectHidePanel> {
public:
    engine::Handle<UIToggleValueChanger> OtherPlayersHide;
    engine::Handle<UIToggleValueChanger> MinorFXHide;
    engine::Handle<UIToggleValueChanger> HealFXHide;
    engine::Handle<UIToggleValueChanger> WeaponFXHide;
    engine::Handle<UIToggleValueChanger> MonsterFXHide;
    engine::Handle<UIToggleValueChanger> TargetFXHide;
    engine::Handle<UIToggleValueChanger> HandTrailFXHide;
    engine::Handle<UIToggleValueChanger> CapeFXHide;
    engine::Handle<UIToggleValueChanger> HideCastFX;
    engine::Handle<UIToggleValueChanger> HideNovaFX;
    const std::vector<std::int32_t> _novaFxSkillIds{110560, 110545, 110660, 110645, 110760, 110745, 112757};
    const std::vector<std::int32_t> _healFxSkillIds{112500, 112503, 112509, 112512, 112518, 112521,
                                                    112527, 112530, 112536, 112539, 112545, 112548,
                                                    112554, 112557, 112560, 112570, 112575, 112580};
    const std::vector<std::int32_t> _targetFxSkillIds{};

    void Initialize();

protected:
    void InitializeInstance() override {}
};

class UISettingsLootingPanel : public Singleton<UISettingsLootingPanel> {
public:
    // CanClaimItem lets this id through before it looks at the price or the class toggles.
    static constexpr std::int32_t kAlwaysLootedId = 900144000;

    engine::Handle<UIToggleValueChanger> LowClassItem;
    engine::Handle<UIToggleValueChanger> MiddleClassItem;
    engine::Handle<UIToggleValueChanger> HighClassItem;
    engine::Handle<UIToggleValueChanger> PotionItems;
    // Shows the accepted price. The filter itself uses _minLootSellPrice, so an empty handle costs
    // only the editing, not the stored limit.
    engine::Handle<engine::ui::InputField> _sellPrice;
    // Never negative as set by Initialize and SellPriceChanged. 0 means no price limit.
    std::int32_t _minLootSellPrice = 0;

    void Initialize();
    // Whether the companion may pick the item up.
    bool CanClaimItem(const ItemData& item) const;
    // Takes the raw text of the field; anything that is not a plain number of 0 or more is stored
    // as 0.
    void SellPriceChanged(const std::string& text);

protected:
    void InitializeInstance() override {}
};

}  // namespace game
