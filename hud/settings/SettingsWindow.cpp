/*
 * Lays out the settings window: a frame with five tabs on top, a panel of value changers for each,
 * and the reset, content pack and close buttons below. BuildSettingsWindow runs through a table of
 * tabs, and each entry's build function adds the panel's component and stores its changers in it,
 * taking their places from Rows. The tabs and panels then go in the same order to
 * UISettingsController, which also gets the function that initializes the five panels. Stored
 * options are not read here; this code only builds and connects.
 */
#include "hud/settings/SettingsWindow.h"

#include <string>

#include "boot/patcher/dlc/UIDlcPanelController.h"
#include "core/services/UISettingsController.h"
#include "core/ui/theme/Theme.h"
#include "core/ui/window/UIWindow.h"
#include "engine/GameObject.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Toggle.h"
#include "hud/settings/UISettingsPanels.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector2;

// Heights count from the window's centre: the tab row covers 254 to 298, the panels -290 to 250
// and the buttons -344 to -304, inside the window's -360 to 360. Changing one size means checking
// the others.
constexpr Vector2 kWindowSize{1160.f, 720.f};
constexpr Vector2 kPanelSize{1120.f, 540.f};
constexpr Vector2 kRow{520.f, 34.f};
constexpr float kRowStep = 40.f;
constexpr int kRowsPerColumn = 13;

// Places the rows of a panel top to bottom in two columns.
class Rows {
public:
    explicit Rows(GameObject& panel) : panel_(panel) {}
    // Each call takes the next place, so the order of calls is the order on screen. Index 0 gives
    // {-280, 246}, index 12 ends the left column at {-280, -234}, and index 13 opens the right one
    // at {280, 246}. There is room for 26 rows: index 26 would give x = 840, beyond the panel's
    // edge at 560.
    Vector2 Next() {
        const int column = index_ / kRowsPerColumn;
        const int row = index_ % kRowsPerColumn;
        ++index_;
        return {-kPanelSize.x * 0.25f + static_cast<float>(column) * kPanelSize.x * 0.5f,
                kPanelSize.y * 0.5f - 24.f - static_cast<float>(row) * kRowStep};
    }
    engine::Handle<UIToggleValueChanger> Toggle(const char* name) {
        return engine::Handle<UIToggleValueChanger>(MakeToggleChanger(panel_, name, kRow, Next()));
    }
    engine::Handle<UISliderValueChanger> Slider(const char* name) {
        return engine::Handle<UISliderValueChanger>(MakeSliderChanger(panel_, name, kRow, Next()));
    }
    engine::Handle<UINextPrevValueChanger> Picker(const char* name) {
        return engine::Handle<UINextPrevValueChanger>(MakeNextPrevChanger(panel_, name, kRow, Next()));
    }
    // Buttons use up a row's place like the changers, but take only 260 of its 520 width, centred
    // in the column.
    engine::ui::Button* Button(const char* name, const char* caption) {
        return engine::ui::MakeButton(panel_, name, caption, {260.f, kRow.y}, Next(),
                                      theme::Button(theme::Action::Normal, 18.f));
    }

private:
    // Held by reference, so the panel's object must outlive the Rows, a local of one build
    // function.
    GameObject& panel_;
    int index_ = 0;
};

void BuildSoundPanel(GameObject& object) {
    auto* panel = object.AddComponent<UISoundOptionPanel>();
    // A fresh Rows starts at the top of the left column, so each panel needs its own.
    Rows rows(object);
    panel->ToggleMuteAll = rows.Toggle("MuteAll");
    panel->BackgroundSoundVolume = rows.Slider("BackgroundSounds");
    panel->SkillSoundsVolume = rows.Slider("SkillSounds");
    panel->ToggleWalkSound = rows.Toggle("MuteWalkSounds");
}

void BuildQualityPanel(GameObject& object) {
    auto* panel = object.AddComponent<UISettingsQualityPanel>();
    // Uses 25 of the 26 places: the thirteen sliders and pickers fill the left column, the ten
    // toggles and two buttons stand in the right. Only one more row fits.
    Rows rows(object);
    panel->QualityValueChanger = rows.Slider("Quality");
    panel->FpsChanger = rows.Picker("FPS");
    panel->CameraSensivity = rows.Slider("CameraSensivity");
    panel->CameraZoom = rows.Picker("CameraZoom");
    panel->TextureQuality = rows.Picker("TextureQuality");
    panel->SkillBarScale = rows.Slider("SkillBarSize");
    panel->CameraFOV = rows.Slider("CameraFar");
    panel->UIPartySize = rows.Slider("PartyUIScale");
    panel->SkillRangeAreaSensivity = rows.Slider("SkillAreaSensivity");
    panel->PostExposure = rows.Slider("PostExposure");
    panel->Contrast = rows.Slider("Contrast");
    panel->ZButtonSize = rows.Slider("ZButtonSize");
    panel->ExtraSkillCount = rows.Picker("ExtraSkillCount");
    panel->TargetPriorityPlayer = rows.Toggle("TargetPriorityPlayer");
    panel->ZFixToggle = rows.Toggle("ZFix");
    panel->HpMpBarHudToggle = rows.Toggle("ShowHpMpBarHud");
    panel->ComboHelperToggle = rows.Toggle("ComboHelper");
    panel->ChangeZAndRToggle = rows.Toggle("ChangeZAndR");
    panel->HideNamePlates = rows.Toggle("HideNamePlates");
    panel->HideFriendsNamePlates = rows.Toggle("HideFriendsNamePlates");
    panel->HideAllCapes = rows.Toggle("HideAllCapes");
    panel->HideTargetMark = rows.Toggle("HideTargetMark");
    panel->HidePartyLeaderMark = rows.Toggle("HidePartyLeaderMark");
    panel->BtnSkillMove = rows.Button("BtnSkillMove", "Move Skills");
    panel->BtnSkillResetPositions = rows.Button("BtnSkillResetPositions", "Reset Skill Positions");
}

void BuildVisualPanel(GameObject& object) {
    Rows rows(object);
    // The changers first: the panel hides the helmet rows when it wakes.
    auto selfWing = rows.Toggle("SelfWingHide");
    auto selfPathos = rows.Toggle("SelfPathosHide");
    auto selfFairy = rows.Toggle("SelfFairyHide");
    auto selfArmor = rows.Toggle("SelfCospreArmorHide");
    auto selfHelmet = rows.Toggle("SelfCospreHelmetHide");
    auto othersWing = rows.Toggle("OthersWingHide");
    auto othersPathos = rows.Toggle("OthersPathosHide");
    auto othersFairy = rows.Toggle("OthersFairyHide");
    auto othersArmor = rows.Toggle("OthersCospreArmorHide");
    auto othersHelmet = rows.Toggle("OthersCospreHelmetHide");
    auto allCospres = rows.Toggle("AllCospresHide");
    auto party = rows.Toggle("PartyBlock");
    auto trade = rows.Toggle("TradeBlock");
    // The two buttons lie on top of each other, as one call to Next serves both. Thirteen toggles
    // come before, so the place is {280, 246}, the top of the right column.
    const Vector2 uiButton = rows.Next();
    auto* hide = engine::ui::MakeButton(object, "btnHideUI", "Hide UI", {260.f, kRow.y}, uiButton,
                                        theme::Button(theme::Action::Normal, 18.f));
    auto* show = engine::ui::MakeButton(object, "btnShowUI", "Show UI", {260.f, kRow.y}, uiButton,
                                        theme::Button(theme::Action::Normal, 18.f));
    auto* panel = object.AddComponent<UISettingsPusHidePanel>();
    panel->SelfWingHide = selfWing;
    panel->SelfPathosHide = selfPathos;
    panel->SelfFairyHide = selfFairy;
    panel->SelfCospreArmorHide = selfArmor;
    panel->SelfCospreHelmetHide = selfHelmet;
    panel->OthersWingHide = othersWing;
    panel->OthersPathosHide = othersPathos;
    panel->OthersFairyHide = othersFairy;
    panel->OthersCospreArmorHide = othersArmor;
    panel->OthersCospreHelmetHide = othersHelmet;
    panel->AllCospresHide = allCospres;
    panel->PartyBlock = party;
    panel->TradeBlock = trade;
    panel->_btnHideUI = hide;
    panel->_btnShowUI = show;
}

void BuildEffectPanel(GameObject& object) {
    auto* panel = object.AddComponent<UISettingsEffectHidePanel>();
    Rows rows(object);
    panel->OtherPlayersHide = rows.Toggle("OtherPlayersHide");
    panel->MinorFXHide = rows.Toggle("MinorFXHide");
    panel->HealFXHide = rows.Toggle("HealFXHide");
    panel->WeaponFXHide = rows.Toggle("WeaponFXHide");
    panel->MonsterFXHide = rows.Toggle("MonsterFXHide");
    panel->TargetFXHide = rows.Toggle("TargetFXHide");
    panel->HandTrailFXHide = rows.Toggle("HandTrailFXHide");
    panel->CapeFXHide = rows.Toggle("CapeFXHide");
    panel->HideNovaFX = rows.Toggle("HideNovaFX");
    panel->HideCastFX = rows.Toggle("HideCastFX");
}

void BuildLootingPanel(GameObject& object) {
    auto* panel = object.AddComponent<UISettingsLootingPanel>();
    Rows rows(object);
    panel->LowClassItem = rows.Toggle("LowClassItem");
    panel->MiddleClassItem = rows.Toggle("MiddleClassItem");
    panel->HighClassItem = rows.Toggle("HighClassItem");
    panel->PotionItems = rows.Toggle("PotionItems");
    // One row shared by two controls: after four toggles it is centred on {-280, 86}, the label
    // covers -540 to -280 and the field, 234 wide, -267 to -33.
    const Vector2 at = rows.Next();
    engine::ui::MakeLabel(object, "SellPriceTitle", {kRow.x * 0.5f, kRow.y}, {at.x - kRow.x * 0.25f, at.y},
                          18.f, theme::Text().Aligned(engine::ui::TextAnchor::MiddleLeft),
                          "Minimum Sell Price");
    auto field = theme::Field(18.f);
    field.contentType = engine::ui::InputField::ContentType::IntegerNumber;
    // Nine digits reach 999999999, which still fits a signed 32-bit integer.
    field.characterLimit = 9;
    panel->_sellPrice = engine::ui::MakeInputField(object, "SellPrice", {kRow.x * 0.45f, kRow.y},
                                                   {at.x + kRow.x * 0.25f, at.y}, field, "0");
}

}  // namespace

void BuildSettingsWindow(GameObject& window) {
    engine::ui::PlaceRect(window, kWindowSize);
    engine::ui::AddPanel(window, theme::Panel(), std::string("Settings"));

    struct Tab {
        const char* name;
        const char* caption;
        void (*build)(GameObject&);
    };
    // The index ties a tab to its panel. A new entry also needs its panel's Initialize in
    // _panelsSetUp and a new middle in the tab positions below.
    static constexpr Tab kTabs[] = {{"SoundPanel", "Sound", &BuildSoundPanel},
                                    {"QualityPanel", "Quality", &BuildQualityPanel},
                                    {"VisualPanel", "Item Visuals", &BuildVisualPanel},
                                    {"EffectPanel", "Effects", &BuildEffectPanel},
                                    {"LootingPanel", "Looting", &BuildLootingPanel}};
    GameObject* tabRow =
        engine::ui::MakeChild(window, "Tabs", {kPanelSize.x, 44.f}, {0.f, kWindowSize.y * 0.5f - 84.f});
    auto* group = tabRow->AddComponent<engine::ui::ToggleGroup>();
    std::vector<engine::Handle<engine::ui::Toggle>> tabs;
    std::vector<engine::Handle<GameObject>> panels;
    constexpr float kTabWidth = 200.f;
    for (std::size_t i = 0; i < std::size(kTabs); ++i) {
        // 2 is the index of the middle tab of five, so the row is centred: x runs -420, -210, 0,
        // 210, 420, and the tabs reach from -520 to 520 in a row 1120 wide.
        const float x = (static_cast<float>(i) - 2.f) * (kTabWidth + 10.f);
        tabs.emplace_back(engine::ui::MakeToggle(*tabRow, std::string("Tab") + kTabs[i].caption,
                                                 kTabs[i].caption, {kTabWidth, 40.f}, {x, 0.f},
                                                 theme::Tab(18.f), group));
        GameObject* panel = engine::ui::MakeChild(window, kTabs[i].name, kPanelSize, {0.f, -20.f});
        kTabs[i].build(*panel);
        panels.emplace_back(panel);
    }

    // The button's centre is at x = -470, so its left edge at -560 lines up with the panels'; the
    // close button mirrors it.
    auto* reset = engine::ui::MakeButton(window, "btnReset", "Reset", {180.f, 40.f},
                                         {-kWindowSize.x * 0.5f + 110.f, -kWindowSize.y * 0.5f + 36.f},
                                         theme::Button(theme::Action::Refuse, 18.f));
    auto* close = engine::ui::MakeButton(window, "btnClose", "Close", {180.f, 40.f},
                                         {kWindowSize.x * 0.5f - 110.f, -kWindowSize.y * 0.5f + 36.f},
                                         theme::Button(theme::Action::Normal, 18.f));
    auto* packs = engine::ui::MakeButton(window, "btnContentPacks", "Content Packs", {220.f, 40.f},
                                         {0.f, -kWindowSize.y * 0.5f + 36.f},
                                         theme::Button(theme::Action::Normal, 18.f));
    // Looks the controller up at the click and not at build time, so it may be created later; with
    // no instance the click does nothing.
    packs->onClick.AddListener([] {
        if (UIDlcPanelController* dlc = UIDlcPanelController::instance())
            dlc->gameObject().SetActive(true);
    });

    auto* windowPart = window.AddComponent<UIWindow>();
    windowPart->_btnClose = close;
    auto* settings = window.AddComponent<UISettingsController>();
    // Both lists were filled in the same loop, so equal indexes belong together; the local vectors
    // are not to be used after the move.
    settings->_panelButtons = std::move(tabs);
    settings->_panels = std::move(panels);
    settings->_btnReset = reset;
    settings->_dlcButtonObject = engine::Handle<GameObject>(&packs->gameObject());
    // Only stored here, to be run later. It uses each instance() without a test, so the five panel
    // components must be available by then.
    settings->_panelsSetUp = [] {
        UISoundOptionPanel::instance()->Initialize();
        UISettingsQualityPanel::instance()->Initialize();
        UISettingsPusHidePanel::instance()->Initialize();
        UISettingsEffectHidePanel::instance()->Initialize();
        UISettingsLootingPanel::instance()->Initialize();
    };
    // The listener holds a handle and not the pointer, so it can tell when the settings component
    // is gone.
    engine::Handle<UISettingsController> self(settings);
    windowPart->OnWindowOpening.Add([self](UIWindow&) {
        UISettingsController* controller = self.get();
        if (controller == nullptr)
            return;
        // Runs at each opening: after OnShown, ShowPackButton is asked again, so a changed answer
        // shows the next time the window opens.
        controller->OnShown();
        if (GameObject* button = controller->_dlcButtonObject.get())
            button->SetActive(UIDlcPanelController::ShowPackButton());
    });
}

}  // namespace game
