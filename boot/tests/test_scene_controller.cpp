// The zone scene controller: its real-time timeline behind the loading
// screen, the sounds around a teleport, cancelling and superseded loads.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "boot/content/UILoadingScreenController.h"
#include "boot/scene/SceneController.h"
#include "boot/tests/test_bundle_support.h"
#include "core/sound/SoundController.h"
#include "core/ui/messagebox/UIMessageBox.h"
#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/ui/controls/Button.h"

namespace {

using engine::AssetKind;
using game::SceneController;
using game::UIMessageBox;

// Sets up a small world around the controller: a folder with a Zone_21 bundle and manifest, a
// loading screen and a sound controller with music playing. Tests start a load and then drive it
// with Run, which steps the engine and notes when each effect first shows.
class SceneControllerTest : public content_test::ContentFolderFixture {
protected:
    // One frame of 20 ms. Effects are seen at frame granularity, so the timing checks allow two
    // steps, 0.04 s, either way.
    static constexpr float kStep = 0.02f;

    void SetUp() override {
        ContentFolderFixture::SetUp();
        engine = std::make_unique<engine::Engine>();
        engine::SceneManager::Register(
            "Zone_21", [](engine::Scene& scene) { engine::GameObject::Create("zone root " + scene.name()); });
        engine::BundleWriter w;
        w.AddText(AssetKind::Scene, "Assets/Scenes/Zone_21.scene", R"({"ZoneID":21})");
        WriteBundle("Zone_21", w);
        WriteManifest({"Zone_21"});

        auto* root = engine::GameObject::Create("controllers");
        // A load replaces the active scene. The controller, screen and sound objects must outlive
        // that change, because the fixture keeps raw pointers to their components.
        root->SetSurviveSceneLoad(true);
        controller = root->AddComponent<SceneController>();

        auto* panel = engine::GameObject::Create("loading screen");
        panel->SetSurviveSceneLoad(true);
        // Starts hidden, so that a screen found showing later was switched on by the load.
        panel->SetActive(false);
        screen = panel->AddComponent<game::UILoadingScreenController>();
        screen->_txtLoading = engine::GameObject::Create("progress", panel)->AddComponent<engine::ui::Text>();
        screen->_imgFill = engine::GameObject::Create("fill", panel)->AddComponent<engine::ui::Image>();

        auto* soundObject = engine::GameObject::Create("sound");
        soundObject->SetSurviveSceneLoad(true);
        sound = soundObject->AddComponent<game::SoundController>();
        sound->_warpStart = engine::MakeAudioClip("warp start", 1.0f);
        sound->_warpEnd = engine::MakeAudioClip("warp end", 1.0f);
        sound->_backgroundAudioSource->clip = engine::MakeAudioClip("town music", 60.0f);
        sound->_backgroundAudioSource->Play();
        // A marker in place of the running zone sound tween. Its 1000 s delay is far longer than
        // any run here, so it goes inactive only when the load stops it, and Run takes that moment
        // as the start of the zone sounds.
        zoneSoundsMarker = engine::Tweens::DelayedCall(1000.0f, [] {});
        sound->zoneSoundTween = zoneSoundsMarker;

        // Reads the member at each call, so a test can still set inGame after SetUp and before it
        // calls LoadScene.
        SceneController::SetInGameSource([this] { return inGame; });
        engine::Audio::ClearRecorded();
    }

    void TearDown() override {
        // The sources are static and their lambdas capture the fixture or locals of a test body,
        // so they are emptied before those captures can be used again. The engine then goes before
        // the base fixture tears down the content folder.
        SceneController::SetInGameSource({});
        SceneController::SetViewDistanceHooks({}, {});
        engine.reset();
        ContentFolderFixture::TearDown();
    }

    bool ScreenShown() const { return screen->gameObject().activeSelf(); }
    float Fill() const { return screen->_imgFill->fillAmount(); }
    // rfind with start position 0 can match only at the beginning, so this is a prefix test;
    // whatever follows the prefix does not matter.
    bool SceneDataShown() const { return screen->_txtLoading->text().rfind("Loading Scene Data", 0) == 0; }
    double Now() const { return engine->time().unscaledTime; }

    // Counts the one-shot plays of the named clip since the last ClearRecorded. The clip pointer
    // is checked before its name is read, as an event may carry none.
    int OneShots(const char* clip) const {
        int n = 0;
        for (const auto& e : engine::Audio::Recorded()) {
            n += e.kind == engine::AudioEventKind::PlayOneShot && e.clip && e.clip->name == clip;
        }
        return n;
    }

    // Moments, in real time after the fill reached 1, of what the load does.
    struct Timeline {
        // Raw readings of the unscaled clock; a test subtracts `loaded` to get a delay. An empty
        // value means that the event was not seen.
        std::optional<double> loaded, action, warpEnd, zoneSounds;
        bool screenShownAtAction = false;
        int actions = 0;
    };

    // Steps the engine for about the given time and records the first frame at which each effect
    // is visible. The state is sampled after the step, and the loop runs while elapsed is below
    // the limit: 0.0 gives no step, 0.03 gives two. The result has no action data, since that
    // comes through the callback from Action.
    Timeline Run(double seconds) {
        Timeline t;
        for (double elapsed = 0; elapsed < seconds; elapsed += kStep) {
            engine->Step(kStep);
            if (!t.loaded && SceneDataShown()) {
                t.loaded = Now();
            }
            if (!t.warpEnd && OneShots("warp end") > 0) {
                t.warpEnd = Now();
            }
            if (!t.zoneSounds && !zoneSoundsMarker.IsActive()) {
                t.zoneSounds = Now();
            }
        }
        return t;
    }

    // The callback writes into the caller's Timeline by reference, so that object has to live
    // until the last step of the test. It counts calls as well as noting the time, which exposes a
    // callback that runs twice.
    std::function<void()> Action(Timeline& t) {
        return [this, &t] {
            ++t.actions;
            t.action = Now();
            t.screenShownAtAction = ScreenShown();
        };
    }

    std::unique_ptr<engine::Engine> engine;
    SceneController* controller = nullptr;
    game::UILoadingScreenController* screen = nullptr;
    game::SoundController* sound = nullptr;
    engine::TweenRef zoneSoundsMarker;
    bool inGame = false;
};

struct TimelineCase {
    const char* what;
    bool inGame;
    float timeScale;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the description of a
// failing case instead of its raw bytes.
void PrintTo(const TimelineCase& c, std::ostream* os) {
    *os << c.what;
}

class SceneControllerTimelineTest : public SceneControllerTest,
                                    public ::testing::WithParamInterface<TimelineCase> {};

// Measured from the loaded scene, the action is due after 2.0 s, the warp end sound after 2.5 s
// and the zone sounds after 3.0 s. The time scale must not change this: at scale 0 a scaled timer
// would not advance, and at 0.25 a 2 s delay would take 8 real seconds and miss the 6 s window.
TEST_P(SceneControllerTimelineTest, TimelineFromTheLoadedSceneRunsInRealTime) {
    const auto& c = GetParam();
    inGame = c.inGame;
    engine::Time::SetTimeScale(c.timeScale);
    // Two timelines are in play: `t` is filled by the callback, `run` by sampling. Both use the
    // same clock, so their values can be subtracted.
    Timeline t;
    controller->LoadScene(21, false, Action(t));
    EXPECT_TRUE(ScreenShown()) << "the loading screen shows at the call";
    EXPECT_EQ(OneShots("warp start"), c.inGame ? 1 : 0);
    // Checked before any step: the screen, the warp sound and the music all change inside the
    // LoadScene call itself.
    EXPECT_EQ(sound->_backgroundAudioSource->clip, nullptr) << "the music is silenced";
    EXPECT_TRUE(controller->IsLoading());

    Timeline run = Run(6.0);
    ASSERT_TRUE(run.loaded);
    EXPECT_FLOAT_EQ(Fill(), 1.0f);
    ASSERT_TRUE(t.action);
    EXPECT_EQ(t.actions, 1);
    EXPECT_NEAR(*t.action - *run.loaded, 2.0, 2 * kStep);
    EXPECT_TRUE(t.screenShownAtAction);
    EXPECT_TRUE(ScreenShown()) << "hiding the screen is the caller's business";
    ASSERT_TRUE(run.zoneSounds);
    EXPECT_NEAR(*run.zoneSounds - *run.loaded, 3.0, 2 * kStep);
    if (c.inGame) {
        ASSERT_TRUE(run.warpEnd);
        EXPECT_NEAR(*run.warpEnd - *run.loaded, 2.5, 2 * kStep);
    } else {
        EXPECT_FALSE(run.warpEnd);
    }
    EXPECT_EQ(engine->activeScene().name(), "Zone_21");
    EXPECT_FALSE(controller->IsLoading());
    engine::Time::SetTimeScale(1.0f);
}

INSTANTIATE_TEST_SUITE_P(Zones, SceneControllerTimelineTest,
                         ::testing::Values(TimelineCase{"from character select", false, 1.0f},
                                           TimelineCase{"teleport in game", true, 1.0f},
                                           TimelineCase{"teleport with the game clock paused", true, 0.0f},
                                           TimelineCase{"teleport in slow motion", true, 0.25f}));

TEST_F(SceneControllerTest, HideFlagHidesTheScreenWhenTheActionRuns) {
    Timeline t;
    // With the flag set the screen is already hidden when the callback looks at it, so the action
    // can show its own interface without the loading screen on top.
    controller->LoadScene(21, true, Action(t));
    Run(3.0);
    ASSERT_TRUE(t.action);
    EXPECT_FALSE(t.screenShownAtAction);
    EXPECT_FALSE(ScreenShown());
}

TEST_F(SceneControllerTest, LoadWithoutAnActionStillFinishes) {
    // A null action must be skipped without cutting the sequence short: the zone sounds, due a
    // second after the action, still start and the flag still hides the screen.
    controller->LoadScene(21, true, nullptr);
    Timeline run = Run(4.0);
    EXPECT_TRUE(run.loaded);
    EXPECT_TRUE(run.zoneSounds);
    EXPECT_FALSE(ScreenShown());
}

TEST_F(SceneControllerTest, ViewDistanceIsAppliedOnceTheSceneHasLoaded) {
    std::vector<float> applied;
    std::optional<std::string> sceneAtApply;
    // The first hook supplies the stored distance, the second applies it. Noting the active scene
    // inside the second shows that the value arrives after the scene switch, not while the old
    // scene is still active.
    SceneController::SetViewDistanceHooks([] { return std::optional<float>(180.0f); },
                                          [&](float value) {
                                              applied.push_back(value);
                                              sceneAtApply = engine->activeScene().name();
                                          });
    Timeline t;
    controller->LoadScene(21, false, Action(t));
    Run(3.0);
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_FLOAT_EQ(applied[0], 180.0f);
    EXPECT_EQ(sceneAtApply, "Zone_21");
}

TEST_F(SceneControllerTest, MissingZoneBundleNeverCallsBackAndSaysSoWithAWayOut) {
    engine::Application::Reset();
    int quits = 0;
    // Starts at a value the test does not expect, so the final 1 must have come through the quit
    // hook.
    int exitCode = -1;
    engine::Application::SetQuitHook([&](int code) {
        ++quits;
        exitCode = code;
    });
    Timeline t;
    // No bundle exists for zone 99. The load stops there, with the screen left up and the fill
    // below 1, so the callback must not report a success.
    controller->LoadScene(99, false, Action(t));
    Run(5.0);
    EXPECT_FALSE(t.action);
    EXPECT_TRUE(ScreenShown());
    EXPECT_LT(Fill(), 1.0f);
    // The screen is not left blank: it says what happened, and a box offers the one way on.
    EXPECT_EQ(screen->_txtLoading->text(), SceneController::kMissingZoneMessage);
    std::vector<UIMessageBox*> boxes = engine::FindObjectsOfType<UIMessageBox>(false);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->_txtMessage->text(), SceneController::kMissingZoneMessage);
    boxes[0]->_btnOK->Click();
    EXPECT_EQ(quits, 1) << "the next start downloads the zone again";
    EXPECT_EQ(exitCode, 1);
    engine::Application::SetQuitHook({});
    engine::Application::Reset();
}

// Seconds of stepping before Cancel; a negative value cancels right after the scene has loaded.
class SceneControllerCancelTest : public SceneControllerTest, public ::testing::WithParamInterface<double> {};

TEST_P(SceneControllerCancelTest, CancelDropsThePendingLoad) {
    // In game, an uncancelled load would play the warp end sound; otherwise its absence below
    // would prove nothing about Cancel.
    inGame = true;
    Timeline t;
    controller->LoadScene(21, false, Action(t));
    if (GetParam() >= 0) {
        Run(GetParam());
    } else {
        // At most 300 steps, about 6 s, so a load that does not get this far fails at the
        // assertion instead of looping forever.
        for (int i = 0; i < 300 && !SceneDataShown(); ++i) {
            engine->Step(kStep);
        }
        ASSERT_TRUE(SceneDataShown());
    }
    controller->Cancel();
    EXPECT_FALSE(controller->IsLoading());
    // Five seconds would cover all the delayed effects. The zone marker must also still be active,
    // so Cancel itself may not stop that tween.
    Timeline run = Run(5.0);
    EXPECT_FALSE(t.action);
    EXPECT_FALSE(run.warpEnd);
    EXPECT_FALSE(run.zoneSounds);
}

// Right after the call, during the loading frames, during the wait after the scene loaded.
INSTANTIATE_TEST_SUITE_P(Moments, SceneControllerCancelTest, ::testing::Values(0.0, 0.03, 0.1, -1.0));

TEST_F(SceneControllerTest, CancelledLoadCanBeStartedAgain) {
    Timeline first, second;
    controller->LoadScene(21, false, Action(first));
    Run(0.1);
    // Cancel has to leave the controller ready for the same zone at once, with no step between it
    // and the next LoadScene.
    controller->Cancel();
    controller->LoadScene(21, false, Action(second));
    Run(4.0);
    EXPECT_FALSE(first.action);
    EXPECT_EQ(second.actions, 1);
}

TEST_F(SceneControllerTest, SecondLoadReplacesTheFirstAndItsActionRunsOnce) {
    Timeline first, second;
    controller->LoadScene(21, false, Action(first));
    Run(0.1);
    // Replaces the running load without a Cancel. The two calls differ in the hide flag, so the
    // hidden screen at the end shows whose flag was used.
    controller->LoadScene(21, true, Action(second));
    Run(5.0);
    EXPECT_EQ(first.actions, 0);
    EXPECT_EQ(second.actions, 1);
    EXPECT_FALSE(ScreenShown()) << "the flag of the latest call applies";
}

TEST_F(SceneControllerTest, ActionMayStartTheNextLoad) {
    Timeline second;
    int firstCalls = 0;
    controller->LoadScene(21, false, [&] {
        ++firstCalls;
        // Runs inside the first load's callback. The controller must not clear its state after the
        // callback returns in a way that drops the load just started here.
        controller->LoadScene(21, false, Action(second));
    });
    Run(8.0);
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(second.actions, 1);
}

TEST_F(SceneControllerTest, SceneBehaviourLookupByZone) {
    auto make = [](int zone) {
        auto* behaviour = engine::GameObject::Create("zone")->AddComponent<game::SceneBehaviourBase>();
        behaviour->ZoneID = zone;
        return behaviour;
    };
    auto* a = make(21);
    auto* b = make(1);
    auto* c = make(21);
    // Zone 21 is listed twice and the lookup must return `a`, the earlier entry. The last entry is
    // an empty handle, which the search has to pass over when no zone matches.
    controller->_sceneBehaviours = {engine::Handle<game::SceneBehaviourBase>(a),
                                    engine::Handle<game::SceneBehaviourBase>(b),
                                    engine::Handle<game::SceneBehaviourBase>(c),
                                    {}};
    // Capturing starts before the successful lookups, so the test also shows that a hit logs no
    // error.
    engine::ScopedLogCapture log;
    EXPECT_EQ(controller->GetSceneByID(21), a);
    EXPECT_EQ(controller->GetSceneByID(1), b);
    EXPECT_FALSE(log.Contains("Scene Missing"));
    EXPECT_EQ(controller->GetSceneByID(5), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Scene Missing : 5"));
    EXPECT_EQ(controller->GetSceneByID(-1), nullptr) << "an empty entry never matches";
}

}  // namespace
