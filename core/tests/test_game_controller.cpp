// The game controller's lookups, its timers, the device report and the
// five-tap restore, on the engine's manual clock.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/game/GameController.h"
#include "core/services/StartScreenEvents.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Screen.h"
#include "net/PacketReader.h"
#include "net/Packets.h"
#include "platform/DeviceInfo.h"

namespace game {
namespace {

namespace fs = std::filesystem;

engine::ui::SpritePtr Sprite(int w) {
    return engine::ui::Sprite::FromTexture("rank" + std::to_string(w), w, 1, 1);
}

// Builds a fresh engine and one controller for each test. The controller's outside calls go
// through the static Links, which are filled here with lambdas over the fixture's fields: a test
// sets companion, inGame or press, steps the engine, then reads sent or cleanups.
class GameControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Install hands back the device info it replaces, which is kept so that TearDown can put
        // it back.
        previousDevice_ = platform::DeviceInfo::Install(std::make_unique<platform::FixedDeviceInfo>());
        // The tap tests rely on this size: the centre is (500, 400) and a quarter of the shorter
        // side is 200.
        engine::ui::Screen::SetSize(1000.f, 800.f);
        // The process id keeps test processes that run at the same time out of each other's tree.
        // Leftovers under a reused id are removed before the directory is created.
        sysRoot_ = fs::temp_directory_path() / ("gc-sys-" + std::to_string(::getpid()));
        fs::remove_all(sysRoot_);
        fs::create_directories(sysRoot_);
        GameController::SysRoot = sysRoot_.string();
        GameController::Links = {};
        // These lambdas capture the fixture, so Links must be cleared before the fixture goes
        // away.
        GameController::Links.companionRunning = [this] { return companion; };
        GameController::Links.localPlayerInGame = [this] { return inGame; };
        GameController::Links.sendToGameServer = [this](vnet::PacketWriter& w) {
            sent.push_back(w.ToArray());
        };
        GameController::Links.unloadUnusedAssets = [this] { cleanups.push_back(engine::Time::time()); };
        GameController::Links.primaryPointerDown = [this](engine::Vector2& p) {
            if (!press) {
                return false;
            }
            p = *press;
            // A press is reported once and then consumed, so one Tap can't count again on later
            // frames.
            press.reset();
            return true;
        };
        auto* root = engine::GameObject::Create("root");
        // The controller's object gets a parent because the scene loading test checks which object
        // is passed on.
        auto* object = engine::GameObject::Create("game", root);
        canvasGroup = object->AddComponent<engine::ui::CanvasGroup>();
        controller = object->AddComponent<GameController>();
        controller->_canvasGroup = canvasGroup;
    }
    void TearDown() override {
        // Links, SysRoot, the device info and the screen size outlive the fixture, so each is
        // reset here for the next test in the process.
        GameController::Links = {};
        GameController::SysRoot.clear();
        platform::DeviceInfo::Install(std::move(previousDevice_));
        engine::ui::Screen::SetSize(1920.f, 1080.f);
        fs::remove_all(sysRoot_);
    }
    void Write(const fs::path& relative, const std::string& text) {
        // The relative path must not start with a slash: joining an absolute path would discard
        // sysRoot_ and write to the real system tree.
        const fs::path file = sysRoot_ / relative;
        fs::create_directories(file.parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the next read.
        std::ofstream(file) << text;
    }
    // Steps one frame after a press at `p`.
    void Tap(engine::Vector2 p, float dt = 0.05f) {
        // The press is set before the step so that the controller finds it in that same frame.
        press = p;
        engine.Step(dt);
    }

    engine::Engine engine;
    // Plain pointers into the engine's objects. The last test destroys the controller, after which
    // this one must not be used.
    GameController* controller = nullptr;
    engine::ui::CanvasGroup* canvasGroup = nullptr;
    bool companion = false;
    bool inGame = false;
    std::optional<engine::Vector2> press;
    std::vector<std::vector<uint8_t>> sent;
    std::vector<double> cleanups;

private:
    std::unique_ptr<platform::IDeviceInfo> previousDevice_;
    fs::path sysRoot_;
};

TEST_F(GameControllerTest, RankSymbolFollowsTheBetterOfTheTwoRanges) {
    const auto top1 = Sprite(1), top2 = Sprite(2), mid1 = Sprite(3), mid2 = Sprite(4);
    // Each entry holds the icon for the first rank, the icon for the second rank, and the range
    // they cover. Rank 500 lies outside both ranges and so finds nothing.
    controller->RankSymbolDatas = {{top1, top2, 1, 10}, {mid1, mid2, 11, 100}};
    struct Case {
        int32_t rank, second;
        engine::ui::SpritePtr expected;
    } cases[] = {
        {500, 500, nullptr},  // neither listed
        {5, 500, top1},       // only the first: its first icon
        {500, 5, top2},       // only the second: its second icon
        {50, 5, top2},        // second in a better range: its second icon
        {5, 50, top1},        // first in the better range
        {20, 30, mid1},       // same range: the first's icon
    };
    for (const Case& c : cases) {
        EXPECT_EQ(controller->GetRankSymbolData(c.rank, c.second), c.expected) << c.rank << "/" << c.second;
    }
}

TEST_F(GameControllerTest, EffectLookupsFallBackToTheDefaults) {
    auto make = [](const char* name) { return EffectObject(engine::GameObject::Create(name)); };
    controller->NpcHitFXDefault = make("default");
    controller->NpcHitFXDatas["wolf"] = make("wolf");
    controller->HitFX = make("hit");
    controller->FireHitFX = make("fire");
    controller->IceHitFX = make("ice");
    controller->LightningHitFX = make("lightning");
    controller->PoisonHitFX = make("poison");
    EXPECT_EQ(controller->GetNpcHitFx("wolf")->name(), "wolf");
    EXPECT_EQ(controller->GetNpcHitFx("bear")->name(), "default");
    // Value 9 stands for an element without an effect of its own, which gets the same plain hit
    // effect as NONE.
    const std::pair<WeaponElement, const char*> weapons[] = {
        {WeaponElement::NONE, "hit"},      {WeaponElement::FIRE, "fire"},
        {WeaponElement::ICE, "ice"},       {WeaponElement::LIGHTNING, "lightning"},
        {WeaponElement::POISON, "poison"}, {static_cast<WeaponElement>(9), "hit"},
    };
    for (const auto& [element, name] : weapons) {
        EXPECT_EQ(controller->GetWeaponFx(element)->name(), name);
    }
}

TEST_F(GameControllerTest, CleanUpRunsOnlyWhileTheCompanionRunsAndThenEveryInterval) {
    engine.Step(0.1f);
    // This is longer than the interval, yet nothing runs while the companion is off. Once it is
    // on, the very next frame cleans up.
    engine.Step(2000.f);
    EXPECT_TRUE(cleanups.empty());
    companion = true;
    engine.Step(0.1f);
    ASSERT_EQ(cleanups.size(), 1u);
    const double first = cleanups[0];
    // 1700 s after the first cleanup is too early; the next 100 s complete the 1800.
    engine.Step(1700.f);
    EXPECT_EQ(cleanups.size(), 1u);
    engine.Step(100.f);
    ASSERT_EQ(cleanups.size(), 2u);
    EXPECT_NEAR(cleanups[1] - first, 1800.0, 0.5);
}

TEST_F(GameControllerTest, DeviceReportEvery900SecondsOfRunTimeOnlyWhileInTheGame) {
    engine.Step(0.1f);  // the first attempt, dropped: not in the game
    EXPECT_TRUE(sent.empty());
    inGame = true;
    // The dropped attempt was at 0.1 s, so the next is due at 900.1. This step reaches 800.1 and
    // the following one 900.6, which sends.
    engine.Step(800.f);
    EXPECT_TRUE(sent.empty()) << "the wait counts from the dropped attempt, not from entering";
    engine.Step(100.5f);
    ASSERT_EQ(sent.size(), 1u);
    // The wait restarts at the report just sent: 899 s is short of 900, and 2 s more passes it.
    engine.Step(899.f);
    EXPECT_EQ(sent.size(), 1u);
    engine.Step(2.f);
    EXPECT_EQ(sent.size(), 2u);
}

TEST_F(GameControllerTest, DeviceReportCarriesFifteenValuesInOrder) {
    // Modes from all connectors are pooled. The report's first mode, 800x600, comes from one file
    // and its last, 1920x1080, from the other, so neither file alone nor the order of lines gives
    // the expected pair. The list also holds a repeated mode and one with a trailing letter.
    Write("sys/class/drm/card0-HDMI-A-1/modes", "1920x1080\n1280x720\n1920x1080\n1080x1920i\n");
    Write("sys/class/drm/card0-eDP-1/modes", "800x600\n");
    // A supply that is not a battery, which must not be taken for the source of status and level.
    Write("sys/class/power_supply/AC/type", "Mains\n");
    Write("sys/class/power_supply/BAT0/type", "Battery\n");
    Write("sys/class/power_supply/BAT0/status", "Discharging\n");
    Write("sys/class/power_supply/BAT0/capacity", "57\n");
    GameController::Links.graphicsQuality = [] { return 3.f; };
    inGame = true;
    engine.Step(0.1f);
    ASSERT_EQ(sent.size(), 1u);

    // The packet carries no field names, so the reads below must follow the order and types of the
    // writes. One wrong type would shift everything after it.
    vnet::PacketReader r(sent[0], true);
    EXPECT_EQ(r.Opcode(), vnet::Packets::DEVICE_INFO);
    EXPECT_EQ(r.ReadInt(), 800);
    EXPECT_EQ(r.ReadInt(), 600);
    EXPECT_EQ(r.ReadInt(), 1920);
    EXPECT_EQ(r.ReadInt(), 1080);
    EXPECT_EQ(r.ReadInt(), 1000);
    EXPECT_EQ(r.ReadInt(), 800);
    EXPECT_FLOAT_EQ(r.ReadFloat(), 3.f);
    EXPECT_EQ(r.ReadInt(), static_cast<int32_t>(BatteryStatus::Discharging));
    // The capacity file holds a percentage and the packet a fraction: 57 becomes 0.57.
    EXPECT_FLOAT_EQ(r.ReadFloat(), 0.57f);
    EXPECT_EQ(r.ReadString(), "Linux 6.1.0 x86_64");
    EXPECT_EQ(r.ReadInt(), 4);
    EXPECT_EQ(r.ReadInt(), 2400);
    EXPECT_EQ(r.ReadString(), "Test CPU");
    EXPECT_FALSE(r.ReadBool());
    EXPECT_FALSE(r.ReadBool());
    // Nothing may be left over, which catches an extra value at the end.
    EXPECT_EQ(r.Remaining(), 0u);
}

TEST_F(GameControllerTest, BatteryStatusTextsAndMissingBattery) {
    BatteryStatus status;
    // Starts at 0 so that the -1 below proves ReadBattery writes the level even when it finds no
    // battery.
    float level = 0.f;
    ReadBattery(GameController::SysRoot, status, level);
    EXPECT_EQ(status, BatteryStatus::Unknown);
    EXPECT_EQ(level, -1.f);

    // Full comes just before Unknown, so the same status variable must be overwritten and not
    // merely left alone when the text gives no known state.
    const std::pair<const char*, BatteryStatus> texts[] = {
        {"Charging", BatteryStatus::Charging},        {"Discharging", BatteryStatus::Discharging},
        {"Not charging", BatteryStatus::NotCharging}, {"Full", BatteryStatus::Full},
        {"Unknown", BatteryStatus::Unknown},          {"garbage", BatteryStatus::Unknown},
    };
    Write("sys/class/power_supply/BAT1/type", "Battery\n");
    for (const auto& [text, expected] : texts) {
        Write("sys/class/power_supply/BAT1/status", std::string(text) + "\n");
        Write("sys/class/power_supply/BAT1/capacity", "250\n");  // out of range: no level
        ReadBattery(GameController::SysRoot, status, level);
        EXPECT_EQ(status, expected) << text;
        EXPECT_EQ(level, -1.f);
    }
}

TEST_F(GameControllerTest, WithoutListedModesTheCurrentScreenIsBothEnds) {
    // No modes were written under SysRoot, so both ends fall back to the 1000 x 800 set in SetUp.
    const DeviceReport report = GameController::GatherDeviceReport();
    EXPECT_EQ(report.firstResolution, (ScreenMode{1000, 800}));
    EXPECT_EQ(report.lastResolution, (ScreenMode{1000, 800}));
}

TEST_F(GameControllerTest, FiveTapsNearTheCentreWithinASecondRestoreTheInterface) {
    inGame = true;
    engine.Step(0.1f);
    controller->ToggleAllUIVisible(false);
    EXPECT_FLOAT_EQ(canvasGroup->alpha(), GameController::kHiddenAlpha);
    // Ten pixels off on each axis is about 14 px from the centre, well inside the 200 px limit.
    const engine::Vector2 centre{510.f, 390.f};
    for (int i = 0; i < 4; ++i) {
        Tap(centre);
    }
    EXPECT_LT(canvasGroup->alpha(), 1.f) << "four taps are not enough";
    // Exactly 200 px is already too far. The far tap doesn't clear the count either: the next
    // centre tap is the fifth and restores the interface, 0.25 s after the first.
    Tap({500.f + 200.f, 400.f});  // 200 px away: a quarter of 800 is the limit
    EXPECT_LT(canvasGroup->alpha(), 1.f) << "a far tap is not counted";
    Tap(centre);
    EXPECT_FLOAT_EQ(canvasGroup->alpha(), 1.f);
    EXPECT_EQ(controller->tapCount, 0);
}

TEST_F(GameControllerTest, TapsSpreadOverMoreThanASecondStartAgain) {
    inGame = true;
    engine.Step(0.1f);
    controller->ToggleAllUIVisible(false);
    const engine::Vector2 centre{500.f, 400.f};
    for (int i = 0; i < 4; ++i) {
        // The fourth tap comes 1.05 s after the first, so counting starts again and the fifth tap
        // below can't complete a set.
        Tap(centre, 0.35f);  // the fourth lands after the window of the first
    }
    Tap(centre, 0.05f);
    EXPECT_LT(canvasGroup->alpha(), 1.f);
}

TEST_F(GameControllerTest, TapsDoNothingOutOfTheGameOrWhileVisible) {
    engine.Step(0.1f);
    controller->ToggleAllUIVisible(false);
    // Six taps, one more than a restore needs, so the interface stays hidden because of the game
    // state and not for lack of taps.
    for (int i = 0; i < 6; ++i) {
        Tap({500.f, 400.f});
    }
    EXPECT_LT(canvasGroup->alpha(), 1.f) << "not in the game";
    inGame = true;
    controller->ToggleAllUIVisible(true);
    for (int i = 0; i < 6; ++i) {
        Tap({500.f, 400.f});
    }
    EXPECT_FLOAT_EQ(canvasGroup->alpha(), 1.f);
    EXPECT_EQ(controller->tapCount, 0) << "a visible interface counts no taps";
}

TEST_F(GameControllerTest, SceneLoadingPlacesTheUnitRegistryBesideTheControllerEachTime) {
    std::vector<engine::GameObject*> parents;
    // Captures a local by reference; TearDown clears the link before another test could call it.
    GameController::Links.placeUnitController = [&](engine::GameObject* parent) {
        parents.push_back(parent);
    };
    engine.Step(0.1f);  // Start subscribes
    StartScreenEvents::OnSampleSceneLoading().Raise();
    StartScreenEvents::OnSampleSceneLoading().Raise();
    ASSERT_EQ(parents.size(), 2u);
    EXPECT_EQ(parents[0], controller->gameObject().parent());
    EXPECT_FALSE(engine::Application::screenMaySleep());
    engine::Destroy(&controller->gameObject());
    // The step lets the destruction finish. Only then does the next raise show that the
    // subscription is gone.
    engine.Step(0.1f);
    StartScreenEvents::OnSampleSceneLoading().Raise();
    EXPECT_EQ(parents.size(), 2u) << "a destroyed controller unsubscribes";
}

}  // namespace
}  // namespace game
