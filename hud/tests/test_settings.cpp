// The settings window: the three value changers against the stored settings,
// the first set-up, the reset that keeps the account's remembered keys, the
// window shown twice, the delayed resolution change, the camera and frame-rate
// options, the looting filter and its sell price input, and the costume
// visibility that the game server hears at every entry.
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/items/ItemBase.h"
#include "core/items/ItemData.h"
#include "core/items/ItemExt.h"
#include "core/prefs/LocalPrefs.h"
#include "core/services/UISettingsController.h"
#include "core/services/WorldEvents.h"
#include "core/sound/SettingsController.h"
#include "core/sound/SoundController.h"
#include "core/ui/messagebox/UIMessageBox.h"
#include "core/ui/messagebox/UIMessageBoxController.h"
#include "core/ui/window/UIWindow.h"
#include "engine/Application.h"
#include "engine/Templates.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/world/Camera.h"
#include "hud/settings/SettingsWindow.h"
#include "hud/settings/UISettingsPanels.h"
#include "net/Packets.h"
#include "social/tests/SocialFixture.h"
#include "world/camera/SmoothLookAt.h"
#include "world/units/MainPlayer.h"

namespace game::testing {
namespace {

// Runs the settings window against the stored preferences and the objects the settings act on:
// sound, frame rate, cameras, screen resolution, looting and the game server. InitializeSettings
// is the turning point of most tests. Values written to LocalPrefs before it are read, limited and
// applied by it, while changes made through the controls afterwards are stored and passed on at
// once. Preferences and listeners therefore have to be in place before that call whenever a test
// is about the set-up itself.
class SettingsTest : public SocialTest {
protected:
    void SetUp() override {
        SocialTest::SetUp();
        // The sound controller exists before the window is built, so the volumes have an audio
        // source to be applied to.
        engine::GameObject::Create("Sound")->AddComponent<SoundController>();
        window = engine::Templates::Instantiate(&BuildSettingsWindow, canvas, "UISettings");
        engine.Step(0.02f);
        settings = UISettingsController::instance();
        quality = UISettingsQualityPanel::instance();
        ASSERT_NE(settings, nullptr);
        ASSERT_NE(quality, nullptr);
    }
    // The window is built shown, as the game interface builds it, and hidden before it is opened.
    void Open() {
        // Closing first makes Open a real change from hidden to shown, also on the second call
        // within a test.
        auto* part = window->GetComponent<UIWindow>();
        part->Close();
        part->Open();
    }

    engine::GameObject* window = nullptr;
    UISettingsController* settings = nullptr;
    UISettingsQualityPanel* quality = nullptr;
};

TEST_F(SettingsTest, TheFirstSetUpStoresEveryDefaultAndAppliesIt) {
    // Shows that the store starts without the key, so the value found afterwards was written by
    // the set-up.
    EXPECT_FALSE(LocalPrefs::HasKey("BackgroundSounds"));
    settings->InitializeSettings();
    // The fallback of -1 is no valid setting, so a key that was never stored fails the check
    // instead of passing as a default.
    EXPECT_FLOAT_EQ(LocalPrefs::GetFloat("BackgroundSounds", -1.f), 0.25f);
    EXPECT_EQ(LocalPrefs::GetInt("HideCapeFXs", -1), 1) << "on at the first start";
    EXPECT_EQ(LocalPrefs::GetInt("CameraZoom", -1), 6);
    EXPECT_EQ(LocalPrefs::GetInt("FPS", -1), 0);
    EXPECT_EQ(engine::Application::targetFrameRate(), 30) << "the picker replaces the unlimited rate";
    EXPECT_FLOAT_EQ(SoundController::instance()->_backgroundAudioSource->volume, 0.25f);
}

TEST_F(SettingsTest, StoredValuesAreAppliedAndKeptWithinTheirRanges) {
    struct Case {
        const char* key;
        float stored;
        float shown;
    };
    // Covers a value in range, one above the maximum, one below the minimum and NaN. NaN compares
    // false with both bounds, so simple range checks would let it through; it has to end at 1.25.
    const std::vector<Case> cases = {
        {"BackgroundSounds", 0.6f, 0.6f},
        {"SkillSounds", 7.f, 1.f},
        {"CameraFar", 10.f, 80.f},
        {"PartyUIScale", std::numeric_limits<float>::quiet_NaN(), 1.25f},
    };
    for (const Case& c : cases)
        LocalPrefs::SetFloat(c.key, c.stored);
    // For the pickers the stored number is an index into the options: 3 selects 90 frames per
    // second, not a rate of 3.
    LocalPrefs::SetInt("FPS", 3);
    LocalPrefs::SetInt("CameraZoom", 99);
    settings->InitializeSettings();
    auto* sound = UISoundOptionPanel::instance();
    EXPECT_FLOAT_EQ(sound->BackgroundSoundVolume->Value(), 0.6f);
    EXPECT_FLOAT_EQ(SoundController::instance()->_backgroundAudioSource->volume, 0.6f);
    EXPECT_FLOAT_EQ(sound->SkillSoundsVolume->Value(), 1.f);
    EXPECT_FLOAT_EQ(quality->CameraFOV->Value(), 80.f);
    EXPECT_FLOAT_EQ(quality->UIPartySize->Value(), 1.25f);
    EXPECT_EQ(engine::Application::targetFrameRate(), 90);
    EXPECT_EQ(quality->CameraZoom->Value(), 14) << "an index beyond the options picks the last";
    // The corrected index is written back, so the store no longer holds 99.
    EXPECT_EQ(LocalPrefs::GetInt("CameraZoom", -1), 14);
}

TEST_F(SettingsTest, ThePickerStopsAtItsEndsButStoresAndRaisesEachTime) {
    settings->InitializeSettings();
    UINextPrevValueChanger& fps = *quality->FpsChanger;
    std::vector<int> raised;
    // Subscribed after the set-up, so the list holds only what the six presses raise.
    fps.OnValueChanged.Add([&](int index) { raised.push_back(index); });
    // Already at index 0, so this press moves nothing but still raises 0. Next then gives 1, 2, 3
    // and 4, and the last press at the end raises 4 again.
    fps.Previous();
    fps.Next();
    fps.Next();
    EXPECT_EQ(fps.GetValue(), "60");
    EXPECT_EQ(LocalPrefs::GetInt("FPS", -1), 2) << "the index, never the text";
    fps.Next();
    fps.Next();
    fps.Next();
    EXPECT_EQ(raised, (std::vector<int>{0, 1, 2, 3, 4, 4}));
    EXPECT_EQ(fps._txtValue->text(), "120");
    EXPECT_EQ(engine::Application::targetFrameRate(), 120);
}

TEST_F(SettingsTest, AToggleRaisesAtSetUpAndAnEmptyKeyIsNeverStored) {
    auto* changer = UISettingsEffectHidePanel::instance()->OtherPlayersHide.get();
    std::vector<bool> seen;
    // Subscribed before the set-up, because the call raised during it is what the next check looks
    // for.
    changer->OnValueChange.Add([&](bool on) { seen.push_back(on); });
    settings->InitializeSettings();
    EXPECT_EQ(seen, (std::vector<bool>{false})) << "raised once though the value equals the default";
    changer->_toggle->SetIsOn(true);
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    EXPECT_FALSE(LocalPrefs::HasKey(""));
}

TEST_F(SettingsTest, ResetClearsOnlyTheSettingsAndAChangeIsStoredAgainAtOnce) {
    // These three belong to the account rather than to the settings window and have to outlive the
    // reset.
    LocalPrefs::Instance().SetAccountId("hero");
    LocalPrefs::Instance().SetLastServerId(4);
    LocalPrefs::SetInt("PatternLockSaved", 7);
    settings->InitializeSettings();
    settings->_btnReset->onClick.Invoke();
    engine.Step(0.02f);
    UIMessageBox* box = nullptr;
    // The box is found by its title, as other message boxes may exist at the same time. The reset
    // itself happens only when its OK button is pressed.
    for (auto* candidate : engine.FindObjectsOfType<UIMessageBox>())
        if (candidate->_txtTittle && candidate->_txtTittle->text() == UISettingsController::kResetTitle)
            box = candidate;
    ASSERT_NE(box, nullptr);
    box->_btnOK->onClick.Invoke();
    // The keys are really removed, not written back with their defaults; a default would still
    // make HasKey true.
    EXPECT_FALSE(LocalPrefs::HasKey("BackgroundSounds"));
    EXPECT_FALSE(LocalPrefs::HasKey("FPS"));
    EXPECT_EQ(LocalPrefs::Instance().GetAccountId(), "hero");
    EXPECT_EQ(LocalPrefs::Instance().GetLastServerId(), 4);
    EXPECT_EQ(LocalPrefs::GetInt("PatternLockSaved", 0), 7);
    // Setting one value after the reset stores its key again without another set-up.
    UISoundOptionPanel::instance()->BackgroundSoundVolume->SetValue(0.4f);
    EXPECT_FLOAT_EQ(LocalPrefs::GetFloat("BackgroundSounds", -1.f), 0.4f);
}

TEST_F(SettingsTest, ShowingTheWindowAgainSubscribesNothingTwice) {
    auto* sound = UISoundOptionPanel::instance();
    Open();
    // The count after the first showing is the reference. It must be 1, so the first showing
    // subscribes once and the second adds nothing.
    const std::size_t handlers = sound->BackgroundSoundVolume->OnValueChange.size();
    Open();
    EXPECT_TRUE(settings->IsInitialized());
    EXPECT_EQ(sound->BackgroundSoundVolume->OnValueChange.size(), handlers);
    EXPECT_EQ(handlers, 1u);
}

TEST_F(SettingsTest, TabsShowTheirPanelsAndBadIndicesAreIgnored) {
    Open();
    settings->_panelButtons[3]->SetIsOn(true);
    for (std::size_t i = 0; i < settings->_panels.size(); ++i)
        EXPECT_EQ(settings->_panels[i]->activeSelf(), i == 3) << i;
    // Both indices lie outside the panels. A bad index must leave the current panel shown rather
    // than hide them all.
    settings->ShowPanel(-1);
    settings->ShowPanel(5);
    EXPECT_TRUE(settings->_panels[3]->activeSelf());
}

TEST_F(SettingsTest, OnlyTheLastOfQuickQualityMovesChangesTheResolution) {
    std::vector<ScreenResolution> applied;
    // The native size and the output are replaced, so the test works from a fixed 1920 x 1080 and
    // records each change instead of resizing a real screen.
    UISettingsQualityPanel::SetNativeResolutionSource([] { return ScreenResolution{1920, 1080}; });
    UISettingsQualityPanel::SetResolutionOutput([&](ScreenResolution r) { applied.push_back(r); });
    settings->InitializeSettings();
    // The set-up's own change is delayed as well. It is let through first, so that exactly one
    // entry stands in the list before the moves begin.
    Advance(1.2f);
    ASSERT_EQ(applied, (std::vector<ScreenResolution>{{1920, 1080}}));
    quality->QualityValueChanger->SetValue(0.9f);
    Advance(0.3f);
    quality->QualityValueChanger->SetValue(0.6f);
    Advance(0.3f);
    quality->QualityValueChanger->SetValue(0.75f);
    // The moves come at 0, 0.3 and 0.6 s, and each one restarts the wait. Now 1.5 s have passed
    // since the first move but only 0.9 s since the last, so nothing may be applied yet.
    Advance(0.9f);
    EXPECT_EQ(applied.size(), 1u) << "still within the second after the last move";
    Advance(0.3f);
    // 1920 x 0.75 = 1440 and 1080 x 0.75 = 810; the values 0.9 and 0.6 never reach the output.
    EXPECT_EQ(applied.back(), (ScreenResolution{1440, 810}));
    EXPECT_EQ(applied.size(), 2u);
    EXPECT_FLOAT_EQ(UISettingsQualityPanel::StoredQuality(), 0.75f);
    EXPECT_EQ(UISettingsQualityPanel::ScaledResolution({1920, 1080}, 0.5f), (ScreenResolution{960, 540}));
    // Both hooks are static, and the output holds a reference to the local list, so it must be
    // removed before that list goes out of scope.
    UISettingsQualityPanel::SetResolutionOutput(nullptr);
    UISettingsQualityPanel::SetNativeResolutionSource(nullptr);
}

TEST_F(SettingsTest, CameraOptionsReachTheFollowCameraAndTheGameCamera) {
    // The follow camera and the game camera are created before the set-up, which then hands them
    // its defaults.
    auto* follow = engine::GameObject::Create("FollowCamera")->AddComponent<SmoothLookAt>();
    auto* controller = engine::GameObject::Create("SettingsController")->AddComponent<SettingsController>();
    engine::GameObject* vcam = engine::GameObject::Create("GameVCam");
    auto* camera = vcam->AddComponent<engine::Camera>();
    controller->GameVCam = engine::Handle<engine::GameObject>(vcam);
    settings->InitializeSettings();
    // Minimum and maximum are set to the same number, which fixes the distance. The default index
    // 6 gives 9, index 0 gives 3 and index 14 gives 17, in line with 3 + index.
    EXPECT_FLOAT_EQ(follow->minDistance, 9.f);
    EXPECT_FLOAT_EQ(follow->maxDistance, 9.f);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 100.f);
    struct Case {
        int presses;
        bool next;
        float distance;
    };
    // Twenty presses are more than the 14 steps between the ends, so each case reaches its end
    // from wherever the picker stands.
    for (const Case& c : {Case{20, false, 3.f}, Case{20, true, 17.f}}) {
        for (int i = 0; i < c.presses; ++i)
            c.next ? quality->CameraZoom->Next() : quality->CameraZoom->Previous();
        EXPECT_FLOAT_EQ(follow->minDistance, c.distance);
        EXPECT_FLOAT_EQ(follow->maxDistance, c.distance);
    }
    quality->CameraSensivity->SetValue(320.f);
    EXPECT_FLOAT_EQ(follow->xSpeed, 320.f);
    quality->CameraFOV->SetValue(150.f);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 150.f);
}

// Builds an item with no selling price of its own, so its worth follows from the buying price:
// 5994 / 6 = 999 and 6000 / 6 = 1000. The caller owns the result.
std::unique_ptr<ItemData> Item(std::int32_t id, std::int32_t type, std::int32_t grade, std::int32_t skill,
                               std::int32_t buyPrice) {
    auto base = std::make_shared<ItemBase>();
    base->SkillID = skill;
    base->BuyPrice = buyPrice;
    base->SellPrice = 0;
    auto item = std::make_unique<ItemData>(base, std::make_shared<ItemExt>());
    item->ID = id;
    item->ItemType = type;
    item->ItemGrade = grade;
    return item;
}

// The cases show which rule wins. Types 4 and 33 and the one special id are claimed whatever the
// toggles and the minimum say, even when they sell for 1 against 1000000. A potion depends on its
// own toggle alone and ignores the minimum. Other items need their class switched on and a price
// that reaches the minimum, equality included. Grade 1 counts as low, 5 as middle and 3 as high,
// so the grades are not in rising order.
TEST_F(SettingsTest, TheCompanionClaimsItemsByClassPotionAndSellPrice) {
    settings->InitializeSettings();
    auto* loot = UISettingsLootingPanel::instance();
    struct Case {
        const char* what;
        bool low, middle, high, potions;
        std::int32_t minPrice;
        std::unique_ptr<ItemData> item;
        bool claimed;
    };
    // Sell prices without premium are a sixth of the buying price.
    Case cases[] = {
        {"unique with every toggle off", false, false, false, false, 1000000, Item(1, 4, 1, 0, 6), true},
        {"type 33 with every toggle off", false, false, false, false, 1000000, Item(1, 33, 1, 0, 6), true},
        {"the always-looted id", false, false, false, false, 1000000, Item(900144000, 0, 1, 0, 6), true},
        {"potion below the minimum, potions on", true, true, true, true, 1000, Item(2, 0, 0, 490012, 6),
         true},
        {"potion, potions off", true, true, true, false, 0, Item(2, 0, 0, 490012, 6000), false},
        {"sells for 999 under 1000", true, true, true, true, 1000, Item(3, 0, 1, 0, 5994), false},
        {"sells for 1000 at 1000", true, true, true, true, 1000, Item(3, 0, 1, 0, 6000), true},
        {"low class, low off", false, true, true, true, 0, Item(3, 0, 1, 0, 6), false},
        {"middle class, middle off", true, false, true, true, 0, Item(3, 0, 5, 0, 6), false},
        {"high class, high off", true, true, false, true, 0, Item(3, 0, 3, 0, 6), false},
        {"high class, high on", true, true, true, true, 0, Item(3, 0, 3, 0, 6), true},
    };
    // Taken by reference, since a case owns its item through a unique_ptr and cannot be copied.
    // The panel keeps its state between rounds, so all four toggles and the minimum are set each
    // time.
    for (Case& c : cases) {
        loot->LowClassItem->_toggle->SetIsOn(c.low);
        loot->MiddleClassItem->_toggle->SetIsOn(c.middle);
        loot->HighClassItem->_toggle->SetIsOn(c.high);
        loot->PotionItems->_toggle->SetIsOn(c.potions);
        loot->_minLootSellPrice = c.minPrice;
        EXPECT_EQ(loot->CanClaimItem(*c.item), c.claimed) << c.what;
    }
}

TEST_F(SettingsTest, TheSellPriceInputStoresWholeNumbersOnly) {
    // Stored before the set-up, which has to bring it into both the input's text and the minimum
    // used by the filter.
    LocalPrefs::SetInt("LootingSellPrice", 250);
    settings->InitializeSettings();
    auto* loot = UISettingsLootingPanel::instance();
    EXPECT_EQ(loot->_sellPrice->text(), "250");
    EXPECT_EQ(loot->_minLootSellPrice, 250);
    struct Case {
        const char* typed;
        int stored;
    };
    // Text that is not entirely a number gives 0 rather than its leading digits, so "12ab" is not
    // 12. The last input exceeds the int32 limit of 2147483647 and also gives 0. The empty text
    // follows 1500 to show that the old value is not kept.
    for (const Case& c : {Case{"12ab", 0}, Case{"1500", 1500}, Case{"", 0}, Case{"99999999999", 0}}) {
        loot->SellPriceChanged(c.typed);
        EXPECT_EQ(LocalPrefs::GetInt("LootingSellPrice", -1), c.stored) << c.typed;
        // The input is rewritten with the number in force, so the player sees 0 in place of
        // rejected text.
        EXPECT_EQ(loot->_sellPrice->text(), std::to_string(c.stored)) << c.typed;
        EXPECT_EQ(loot->_minLootSellPrice, c.stored) << c.typed;
    }
}

TEST_F(SettingsTest, EnteringTheGameSendsTheCostumeVisibilityArmourFirst) {
    StartServer();
    // Only the armour setting is stored. The other one keeps its default of false, which lets the
    // two packets be told apart by their flag.
    LocalPrefs::SetBool("HideCospreArmorME", true);
    settings->InitializeSettings();
    EXPECT_TRUE(Sent(vnet::Packets::COSPRE_VISUAL_TOGGLE).empty()) << "nobody to tell before the game starts";
    auto* me = engine::GameObject::Create("Me")->AddComponent<MainPlayer>();
    // Set before the event is raised, so the player already counts as in the game when the
    // handlers run.
    me->IsInGame = true;
    WorldEvents::OnEnteredWorld().Raise();
    // Waits until both packets have arrived at the test server; stopping here on failure also
    // protects the indexing below.
    ASSERT_TRUE(WaitSent(vnet::Packets::COSPRE_VISUAL_TOGGLE, 2));
    auto sent = Sent(vnet::Packets::COSPRE_VISUAL_TOGGLE);
    // Each packet is a byte naming the part followed by a flag, read in that order. Part 2, with
    // the stored true, comes first, and part 1 follows with false.
    EXPECT_EQ(sent[0].ReadByte(), 2);
    EXPECT_TRUE(sent[0].ReadBool());
    EXPECT_EQ(sent[1].ReadByte(), 1);
    EXPECT_FALSE(sent[1].ReadBool());
}

}  // namespace
}  // namespace game::testing
