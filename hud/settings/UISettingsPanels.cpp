/*
 * Binds the controls of the settings panels to stored keys and passes the player's choices on to
 * the game. The Initialize methods go through SetToggle, SetSlider and SetPicker, which attach a
 * handler first and then call SetData; SetData loads the stored value and fires the handler, so
 * set-up itself puts saved choices in force. Later changes travel from the control through the
 * same handler to a static flag, a controller or the server. Handlers therefore also run before
 * the player is in the game, which is why server messages and relog notices are checked with
 * InGame(). Resolution changes alone wait for a delay, and the looting toggles are read only when
 * an item is judged.
 */
#include "hud/settings/UISettingsPanels.h"

#include <charconv>
#include <cmath>
#include <string>

#include "core/game/GameController.h"
#include "core/items/ItemData.h"
#include "core/prefs/LocalPrefs.h"
#include "core/prefs/SettingsDefaults.h"
#include "core/services/InfoBar.h"
#include "core/services/UISettingsController.h"
#include "core/services/WorldEvents.h"
#include "core/sound/SettingsController.h"
#include "core/sound/SoundController.h"
#include "core/ui/UIExtensions.h"
#include "core/ui/window/UIWindow.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/ui/Screen.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/world/Camera.h"
#include "net/Packets.h"
#include "netclient/GameClientController.h"
#include "social/party/UIPartyController.h"
#include "world/camera/SmoothLookAt.h"
#include "world/looks/MonsterFxBehaviour.h"
#include "world/looks/NamePlatesController.h"
#include "world/looks/UnitArmorBehaviour.h"
#include "world/units/MainPlayer.h"
#include "world/units/PlayerBase.h"
#include "world/units/PlayerTargetSelectBehaviour.h"

namespace game {
namespace {

// The default and range of a key come from the one settings table, so the first-read defaults
// of the store and of the panels cannot drift apart.
const PrefDefault& Entry(const char* key) {
    // Static, because a reference to it is returned and must outlive the call. It stands in for a
    // key the table lacks, so callers need no null check.
    static const PrefDefault missing{};
    const PrefDefault* entry = SettingsDefaults::Find(key);
    return entry != nullptr ? *entry : missing;
}

// Wires one toggle to its key. A missing control skips the whole option, handler included, so the
// stored choice is then not applied to the game either.
void SetToggle(const engine::Handle<UIToggleValueChanger>& changer, const char* title, const char* key,
               std::function<void(bool)> handler = nullptr) {
    UIToggleValueChanger* control = changer.get();
    if (control == nullptr)
        return;
    // The handler goes on before SetData, because SetData reports the loaded value. Added
    // afterwards, it would miss that report and the saved choice would wait for the player's next
    // change. Every call adds one more subscription, so this is meant to run once per control.
    if (handler)
        control->OnValueChange.Add(std::move(handler));
    // The table holds numbers for all kinds of option; for a toggle, anything above zero means on
    // by default.
    control->SetData(title, key, Entry(key).value > 0.f);
}

// Slider counterpart of SetToggle, with the same order of handler first and SetData second. The
// limits come from the same table entry as the default, and SetData clamps the stored value to
// them.
void SetSlider(const engine::Handle<UISliderValueChanger>& changer, const char* title, const char* key,
               std::function<void(float)> handler = nullptr) {
    UISliderValueChanger* control = changer.get();
    if (control == nullptr)
        return;
    if (handler)
        control->OnValueChange.Add(std::move(handler));
    const PrefDefault& entry = Entry(key);
    control->SetData(title, key, entry.min, entry.max, entry.value);
}

// What is stored and handed to the handler is the position in the options, not the text shown.
// Reordering or inserting options therefore changes the meaning of indexes already saved by
// players.
void SetPicker(const engine::Handle<UINextPrevValueChanger>& changer, const char* title, const char* key,
               std::vector<std::string> options, std::function<void(int)> handler = nullptr) {
    UINextPrevValueChanger* control = changer.get();
    if (control == nullptr)
        return;
    if (handler)
        control->OnValueChanged.Add(std::move(handler));
    // The table's default is an index as well: a default of 2 for the options 30, 45, 60, 90, 120
    // selects 60.
    control->SetData(title, key, std::move(options), static_cast<int>(Entry(key).value));
}

constexpr engine::Color kRed{1.f, 0.f, 0.f, 1.f};

// Both conditions are needed: the player object can exist before it is marked as in the game.
bool InGame() {
    MainPlayer* me = MainPlayer::Instance();
    return me != nullptr && me->IsInGame;
}

// The window component is looked up on the settings controller's own object. With no controller or
// no window there is nothing to close, and the call does nothing.
void CloseSettingsWindow() {
    if (UISettingsController* settings = UISettingsController::instanceSafely()) {
        if (auto* window = settings->gameObject().GetComponent<UIWindow>())
            window->Close();
    }
}

}  // namespace

// Each handler looks the sound controller up when it runs instead of keeping a pointer, so it does
// not depend on one controller living as long as the panel.
void UISoundOptionPanel::Initialize() {
    SetToggle(ToggleMuteAll, "Mute All", "MuteAll", [](bool mute) {
        if (SoundController* sound = SoundController::instance())
            sound->PauseAllSounds(mute);
    });
    SetSlider(BackgroundSoundVolume, "Background Sounds", "BackgroundSounds", [](float volume) {
        if (SoundController* sound = SoundController::instance())
            sound->SetBackgroundVolume(volume);
    });
    SetSlider(SkillSoundsVolume, "Skill Sounds", "SkillSounds", [](float volume) {
        if (SoundController* sound = SoundController::instance())
            sound->SetOtherSoundsVolume(volume);
    });
    SetToggle(ToggleWalkSound, "Mute Walk Sounds", "MuteWalkSounds", [](bool mute) {
        if (SoundController* sound = SoundController::instance())
            sound->MuteWalkSound = mute;
    });
}

void UISettingsQualityPanel::SetResolutionOutput(std::function<void(ScreenResolution)> output) {
    output_ = std::move(output);
}

void UISettingsQualityPanel::SetNativeResolutionSource(std::function<ScreenResolution()> source) {
    nativeSource_ = std::move(source);
}

// Asks the live slider first, so a change just made is what gets reported. Without a panel or its
// changer it reads the store and applies the same checks as the slider's set-up: a value that is
// not finite gives the default, and others are clamped to the table's range.
float UISettingsQualityPanel::StoredQuality() {
    const PrefDefault& entry = Entry("Quality");
    if (UISettingsQualityPanel* panel = instanceSafely()) {
        if (panel->QualityValueChanger)
            return panel->QualityValueChanger->Value();
    }
    float stored = LocalPrefs::GetFloat("Quality", entry.value);
    return std::isfinite(stored) ? std::clamp(stored, entry.min, entry.max) : entry.value;
}

// The casts cut the fraction off rather than rounding. 1366 x 768 at 0.7 gives 956.2 and 537.6,
// hence 956 x 537.
ScreenResolution UISettingsQualityPanel::ScaledResolution(ScreenResolution native, float quality) {
    return {static_cast<int>(static_cast<float>(native.width) * quality),
            static_cast<int>(static_cast<float>(native.height) * quality)};
}

// Stops a resolution change that is still waiting and withdraws the quality callback that
// Initialize installed. The guard for the native size belongs to the instance, so a new panel's
// Initialize installs the callback again.
void UISettingsQualityPanel::OnDestroy() {
    _pendingResolutionChange.Kill();
    GameController::Links.graphicsQuality = nullptr;
}

void UISettingsQualityPanel::Initialize() {
    // The native size must be taken before the quality slider below is set up, since that
    // schedules a resolution change. Measuring again after one could compound the scaling: 1920 at
    // 0.75 gives 1440, and 1440 taken as native would give 1080.
    if (!_nativeResolutionTaken) {
        _nativeResolutionTaken = true;
        _nativeResolution = nativeSource_ ? nativeSource_()
                                          : ScreenResolution{static_cast<int>(engine::ui::Screen::width()),
                                                             static_cast<int>(engine::ui::Screen::height())};
        // Only a starting value: the FPS picker further down fires its handler during set-up and
        // replaces it. It stays in force if FpsChanger is missing.
        engine::Application::SetTargetFrameRate(-1);
        // The periodic device report tells the server the quality the player chose.
        GameController::Links.graphicsQuality = [] { return StoredQuality(); };
    }
    SetSlider(PostExposure, "Post Exposure", "OptionPostExposure",
              [this](float value) { PostExposure_OnValueChange(value); });
    // The zone scenes bring no colour grading volume of their own, so the contrast is kept only.
    SetSlider(Contrast, "Contrast", "OptionContrast");
    SetToggle(TargetPriorityPlayer, "Target Priority Player", "TargetPriorityPlayer",
              [](bool on) { MainPlayer::TargetPriorityPlayer = on; });
    SetToggle(ZFixToggle, "Z Fix", "ZFix", [](bool on) { MainPlayer::ZFix = on; });
    SetToggle(HpMpBarHudToggle, "Show Hp Mp Bar Hud", "ShowHpMpBarHud",
              [](bool on) { NamePlatesController::ToggleHpMpBarHud(on); });
    // Options set up without a handler, like this one, only load and save their value here;
    // nothing is pushed into the game when they change.
    SetToggle(ComboHelperToggle, "Combo Helper", "ComboHelper");
    // The options start at 0 and rise by one, so the stored index equals the count itself. Keep it
    // that way if the list grows.
    SetPicker(ExtraSkillCount, "Extra Skill Count", "ExtraSkillCount", {"0", "1", "2", "3", "4", "5", "6"});
    SetToggle(ChangeZAndRToggle, "Change Z And R", "ChangeZAndR");
    if (BtnSkillMove)
        BtnSkillMove->onClick.AddListener([] { CloseSettingsWindow(); });
    SetSlider(ZButtonSize, "Z Button Size", "ZButtonSize");
    SetToggle(HideNamePlates, "Hide Name Plates", "HideNamePlates");
    // The key is used exactly as spelt here for both the settings table and the store. Changing
    // its spelling would leave a player's saved choice behind under the old name.
    SetToggle(HideFriendsNamePlates, "Hide Friends Name Plates", "HidePriendsNamePlates");
    SetToggle(HideAllCapes, "Hide All Capes", "HideAllCapes",
              [](bool on) { UnitArmorBehaviour::HideAllCapes = on; });
    SetToggle(HideTargetMark, "Hide Target Mark", "HideTargetMark",
              [](bool on) { PlayerTargetSelectBehaviour::HideTargetMark = on; });
    SetToggle(HidePartyLeaderMark, "Hide Leader Mark", "HidePartyLeaderTargetMark",
              [this](bool on) { HidePartyLeaderMark_OnValueChange(on); });

    // Setting this slider up already calls QualityChanged, so the stored quality reaches the
    // screen one delay after set-up, without the player touching anything.
    SetSlider(QualityValueChanger, "Quality", "Quality", [this](float value) { QualityChanged(value); });
    // Runs parallel to the labels in the next statement: index 3 shows 90 and must also find 90
    // here. Change both lists together. Being static, it can be used by the handler without a
    // capture and outlives this call.
    static const std::vector<int> kRates{30, 45, 60, 90, 120};
    SetPicker(FpsChanger, "FPS", "FPS", {"30", "45", "60", "90", "120"}, [](int index) {
        if (index >= 0 && index < static_cast<int>(kRates.size()))
            engine::Application::SetTargetFrameRate(kRates[static_cast<std::size_t>(index)]);
    });
    SetSlider(CameraSensivity, "Camera Sensivity", "CameraSensivity", [](float speed) {
        if (SmoothLookAt* camera = SmoothLookAt::instanceSafely())
            camera->xSpeed = speed;
    });
    // Builds fifteen labels, from -4 at index 0 to 10 at index 14, so the label is always the
    // index minus 4.
    std::vector<std::string> zooms;
    for (int step = -4; step <= 10; ++step)
        zooms.push_back(std::to_string(step));
    SetPicker(CameraZoom, "Camera Zoom", "CameraZoom", std::move(zooms), [](int index) {
        if (SmoothLookAt* camera = SmoothLookAt::instanceSafely()) {
            // Subtracting 4 turns the index back into the label, and 7 is the distance for label
            // 0. Index 0 (label -4) gives 3, index 4 (label 0) gives 7 and index 14 (label 10)
            // gives 17. If the first label changes, the 4 must change with it.
            const float distance = static_cast<float>(index - 4 + 7);
            // Both limits get the same number, which leaves the camera no range between them.
            camera->minDistance = distance;
            camera->maxDistance = distance;
        }
    });
    SetSlider(SkillBarScale, "Skill Bar Size", "SkillBarSize");
    SetSlider(CameraFOV, "Camera Far", "CameraFar", [this](float value) { CameraFOV_OnValueChange(value); });
    // Scales width and height alike and leaves depth at 1, so the party panel keeps its
    // proportions.
    SetSlider(UIPartySize, "Party UI Scale", "PartyUIScale", [](float scale) {
        if (UIPartyController* party = UIPartyController::instanceSafely())
            party->gameObject().transform().SetLocalScale({scale, scale, 1.f});
    });
    SetSlider(SkillRangeAreaSensivity, "Skill Area Sensivity", "SkillAreaSensivity");
    // The handler ignores the index, because the changer has already stored it and the choice
    // takes effect only after a relog. InGame() keeps the notice quiet when set-up fires the
    // handler before the player has entered.
    SetPicker(TextureQuality, "Texture Quality", "TextureQuality", {"Medium", "High"}, [](int) {
        if (InGame())
            InfoBar::WriteText(UIExtensions::Colorize(kTextureAfterRelog, kRed));
    });
}

// Restarts the wait at every move. Dragging through 0.9, 0.8 and 0.7 within the delay cancels the
// first two calls and applies 0.7 once.
void UISettingsQualityPanel::QualityChanged(float value) {
    // Only the last of a quick series of moves reaches the screen, a pause notwithstanding.
    _pendingResolutionChange.Kill();
    // The delayed call holds a handle instead of this, so it can tell that the panel has gone by
    // the time it runs.
    engine::Handle<UISettingsQualityPanel> self(this);
    _pendingResolutionChange = engine::Tweens::DelayedCall(
        kResolutionDelay,
        [self, value] {
            if (self)
                self->ApplyResolution(value);
        },
        true);
}

// Always scales from the native size, never from the last applied one, so going down to 0.5 and
// back to 1 restores the full size. The result is recorded before the output is called, and
// recorded even when no output is installed.
void UISettingsQualityPanel::ApplyResolution(float value) {
    applied_ = ScaledResolution(_nativeResolution, value);
    if (output_)
        output_(applied_);
    if (InGame())
        InfoBar::WriteText(UIExtensions::Colorize(kQualityAfterRelog, kRed));
}

// Walks from the settings controller to its camera object and on to the camera component, and
// gives up quietly if any of them is missing. The changer saves the value regardless.
void UISettingsQualityPanel::CameraFOV_OnValueChange(float value) {
    SettingsController* settings = SettingsController::instanceSafely();
    engine::GameObject* vcam = settings != nullptr ? settings->GameVCam.get() : nullptr;
    if (auto* camera = vcam != nullptr ? vcam->GetComponent<engine::Camera>() : nullptr)
        camera->farClipPlane = value;
}

void UISettingsQualityPanel::PostExposure_OnValueChange(float) {
    // The zone scenes bring no colour grading volume, which leaves nothing to adjust.
}

void UISettingsQualityPanel::HidePartyLeaderMark_OnValueChange(bool value) {
    PlayerTargetSelectBehaviour::HidePartyLeaderTargetMark = value;
}

// Zero marks "not subscribed". Resetting the token keeps a second call from removing it twice and
// lets Initialize subscribe again.
void UISettingsPusHidePanel::OnDestroy() {
    if (enteredWorld_ != 0)
        WorldEvents::OnEnteredWorld().Remove(enteredWorld_);
    enteredWorld_ = 0;
}

void UISettingsPusHidePanel::Initialize() {
    // The two helmet rows are hidden from the player but still set up below, so their stored
    // values are loaded and the player's own helmet setting is still sent to the server.
    if (SelfCospreHelmetHide)
        SelfCospreHelmetHide->gameObject().SetActive(false);
    if (OthersCospreHelmetHide)
        OthersCospreHelmetHide->gameObject().SetActive(false);
    // The server learns the costume visibility at every entry into the game.
    engine::Handle<UISettingsPusHidePanel> self(this);
    // The token check keeps a repeated set-up from subscribing twice, which would send both
    // messages twice at each entry.
    if (enteredWorld_ == 0)
        enteredWorld_ = WorldEvents::OnEnteredWorld().Add([self] {
            if (!self)
                return;
            // The toggles are read when the event fires, so the server gets the current choice and
            // not the one from set-up. A missing changer counts as false, meaning not hidden. Both
            // calls still pass through InGame(), so they send only if the player is already marked
            // as in the game at that moment.
            self->SelfHideCospreArmorOnValueChange(self->SelfCospreArmorHide &&
                                                   self->SelfCospreArmorHide->Value());
            self->SelfHideCospreHelmetOnValueChange(self->SelfCospreHelmetHide &&
                                                    self->SelfCospreHelmetHide->Value());
        });
    // The interface starts out visible, so there is nothing to bring back yet; SetUiVisible
    // reveals this button once the interface is hidden.
    if (_btnShowUI)
        _btnShowUI->gameObject().SetActive(false);
    if (_btnHideUI)
        _btnHideUI->onClick.AddListener([self] {
            if (self)
                self->SetUiVisible(false);
        });
    if (_btnShowUI)
        _btnShowUI->onClick.AddListener([self] {
            if (self)
                self->SetUiVisible(true);
        });
    SetToggle(SelfWingHide, "Hide Wing [Me]", "HideWingME");
    SetToggle(SelfPathosHide, "Hide Gloves [Me]", "HidePathosME");
    SetToggle(SelfFairyHide, "Hide Fairy [Me]", "HideFairyME");
    SetToggle(SelfCospreArmorHide, "Hide Costume Armor [Me]", "HideCospreArmorME",
              [this](bool hide) { SelfHideCospreArmorOnValueChange(hide); });
    SetToggle(SelfCospreHelmetHide, "Hide Costume Helmet [Me]", "HideCospreHelmetME",
              [this](bool hide) { SelfHideCospreHelmetOnValueChange(hide); });
    SetToggle(OthersWingHide, "Hide Wing [Others]", "HideWingOthers");
    SetToggle(OthersPathosHide, "Hide Gloves [Others]", "HidePathosOthers");
    SetToggle(OthersFairyHide, "Hide Fairy [Others]", "HideFairyOthers");
    SetToggle(OthersCospreArmorHide, "Hide Costume Armor [Others]", "HideCospreArmorOthers");
    SetToggle(OthersCospreHelmetHide, "Hide Costume Helmet [Others]", "HideCospreHelmetOthers");
    // A static flag on PlayerBase, so one assignment covers all players and needs no player object
    // to exist during set-up.
    SetToggle(AllCospresHide, "All Costumes Hide [Others]", "AllCospresHide",
              [](bool hide) { PlayerBase::HideAllCospre = hide; });
    SetToggle(PartyBlock, "Block Party Requests", "PartyBlock", [](bool block) {
        if (UIPartyController* party = UIPartyController::instance())
            party->PartyRequestBlock = block;
    });
    SetToggle(TradeBlock, "Block Trade Requests", "TradeBlock");
}

void UISettingsPusHidePanel::SelfHideCospreArmorOnValueChange(bool hide) {
    // Before the game server knows the player there is no one to tell; entering the game sends it.
    if (InGame())
        GameClientController::Send(vnet::Packets::COSPRE_VISUAL_TOGGLE, kCospreArmor, hide);
}

void UISettingsPusHidePanel::SelfHideCospreHelmetOnValueChange(bool hide) {
    if (InGame())
        GameClientController::Send(vnet::Packets::COSPRE_VISUAL_TOGGLE, kCospreHelmet, hide);
}

// The show button is always the reverse of the interface: hiding everything turns it on, so the
// player has a way back. The settings window is closed in both directions.
void UISettingsPusHidePanel::SetUiVisible(bool visible) {
    if (GameController* game = GameController::instance())
        game->ToggleAllUIVisible(visible);
    if (_btnShowUI)
        _btnShowUI->gameObject().SetActive(!visible);
    CloseSettingsWindow();
}

void UISettingsEffectHidePanel::Initialize() {
    SetToggle(OtherPlayersHide, "Hide All Players", "");
    SetToggle(MinorFXHide, "Hide Minor FX", "HideMinorFX");
    SetToggle(HealFXHide, "Hide All Heal FX(s)", "HideHealFX");
    SetToggle(WeaponFXHide, "Hide All Weapon FX(s)", "HideWeaponFX");
    // The one effect toggle with a handler: the stored choice reaches MonsterFxBehaviour during
    // set-up and again at every change.
    SetToggle(MonsterFXHide, "Hide All Monster Fx(s)", "HideMonsterFX",
              [](bool on) { MonsterFxBehaviour::SetHideMonsterFX(on); });
    SetToggle(TargetFXHide, "Hide Target Fx(s)", "HideTargetFX");
    SetToggle(HandTrailFXHide, "Hide All Hand Trail Fx(s)", "HideHandTrailFX");
    SetToggle(CapeFXHide, "Hide Cape Fx(s)", "HideCapeFXs");
    SetToggle(HideNovaFX, "Hide All Nova Fx(s)", "HideAllNovaFX");
    SetToggle(HideCastFX, "Hide All Cast Fx(s)", "HideAllCastFX");
}

// The toggles need no handlers, since CanClaimItem asks them for their value each time. Only the
// price is kept in a member, because it has to be parsed from text.
void UISettingsLootingPanel::Initialize() {
    SetToggle(LowClassItem, "Low Class Items", "LowClassItemLooting");
    SetToggle(MiddleClassItem, "Middle Class Items", "MiddleClassItemLooting");
    SetToggle(HighClassItem, "High Class Items", "HighClassItemLooting");
    SetToggle(PotionItems, "Potion Items", "PotionItemsLooting");
    engine::ui::InputField* field = _sellPrice.get();
    if (field != nullptr) {
        engine::Handle<UISettingsLootingPanel> self(this);
        field->onValueChanged.AddListener([self](const std::string& text) {
            if (self)
                self->SellPriceChanged(text);
        });
    }
    // A negative stored price is read as 0, which switches the price test off.
    _minLootSellPrice = std::max(0, LocalPrefs::GetInt("LootingSellPrice", 0));
    // Filled in without notifying, so that showing the stored price does not run SellPriceChanged
    // and save it again.
    if (field != nullptr)
        field->SetTextWithoutNotify(std::to_string(_minLootSellPrice));
}

// Runs at every edit and turns the text into a price that is never negative, then saves it, shows
// it and keeps it for CanClaimItem.
void UISettingsLootingPanel::SellPriceChanged(const std::string& text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    // The whole text has to be one number that fits. Empty text, "12a", "-5", a leading space or
    // "+", and 9999999999, which overflows, all become 0.
    if (error != std::errc() || at != end || value < 0)
        value = 0;
    LocalPrefs::SetInt("LootingSellPrice", value);
    // Writes back what was understood, so "05" turns into "5" and rejected text into "0".
    // Notifying here would call this method again from within itself.
    if (_sellPrice)
        _sellPrice->SetTextWithoutNotify(std::to_string(value));
    _minLootSellPrice = value;
}

// Decides in a fixed order: exceptions that always pass, then the price, then the class toggles. A
// missing toggle counts as off, so the items it governs are refused.
bool UISettingsLootingPanel::CanClaimItem(const ItemData& item) const {
    const bool potionsOn = PotionItems && PotionItems->Value();
    // These pass before the price and class tests. With potions on, a potion selling for 5 is
    // taken even if the minimum is 100.
    if (item.IsUnique() || item.ID == kAlwaysLootedId || (potionsOn && item.IsPotion()))
        return true;
    // The minimum itself is enough: with 100 set, an item selling for 100 goes on to the class
    // tests and one selling for 99 is refused. A minimum of 0 skips the test.
    if (_minLootSellPrice > 0 && item.GetSellPrice() < _minLootSellPrice)
        return false;
    if (!(LowClassItem && LowClassItem->Value()) && item.IsLowClass())
        return false;
    if (!(MiddleClassItem && MiddleClassItem->Value()) && item.IsMiddleClass())
        return false;
    if (!(HighClassItem && HighClassItem->Value()) && item.IsHighClass())
        return false;
    // Catches potions that got through the price and class tests while potions are off. Items that
    // are neither potions nor in one of the three classes reach the end and are taken.
    if (!potionsOn && item.IsPotion())
        return false;
    return true;
}

}  // namespace game
