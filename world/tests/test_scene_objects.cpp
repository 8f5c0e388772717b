// The zone scene's own objects: the ambient music that picks its next clip when one ends, and the
// sky that turns with the time.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/sound/SoundController.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/world/RenderSettings.h"
#include "world/zone/RotatingSkybox.h"
#include "world/zone/SceneSoundsBehaviour.h"
#include "world/zone/ZoneScene.h"

namespace game {
namespace {

// The fixture holds its own engine, built before SetUp runs, so the objects created there and in
// the tests have an engine to live in. The sound controller is a raw pointer the fixture does not
// delete.
class SceneObjectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* object = engine::GameObject::Create("SoundController");
        engine::Engine::BuildScope scope;
        sound = object->AddComponent<SoundController>();
        // The recording is reached through static calls, so events left from earlier would be
        // counted too. Clearing it last makes each test start from zero plays.
        engine::Audio::ClearRecorded();
    }

    // The clips started as background music, in order.
    std::vector<std::string> MusicPlayed() {
        std::vector<std::string> names;
        for (const engine::AudioEvent& event : engine::Audio::Recorded()) {
            // The source id keeps out sounds played by any other audio source, and the clip is
            // tested before its name is read.
            if (event.kind == engine::AudioEventKind::Play && event.clip &&
                event.source == sound->_backgroundAudioSource->id()) {
                names.push_back(event.clip->name);
            }
        }
        return names;
    }

    // Steps of real time in `seconds`, at one frame a second.
    void Run(int seconds) {
        // Time moves in whole seconds here, so a clip's end is noticed only on the next one-second
        // step.
        for (int i = 0; i < seconds; ++i) {
            engine.Step(1.0f);
        }
    }

    engine::Engine engine;
    SoundController* sound = nullptr;
};

TEST_F(SceneObjectsTest, OneThirtySecondClipReplaysEveryThirtySecondsOnRealTime) {
    auto* music = engine::GameObject::Create("SceneSounds")->AddComponent<SceneSoundsBehaviour>();
    // The list is filled after AddComponent but before the first step, so the first clip must be
    // picked during a step and not when the component is added.
    music->_clips = {engine::MakeAudioClip("bgm_keep", 30.0f)};
    // At scale 0 the scaled clock stands still, and a replay timed on it would never come.
    engine::Time::SetTimeScale(0.0f);  // a paused game still hears its music come round
    engine.Step(0.5f);
    EXPECT_EQ(MusicPlayed().size(), 1u);
    // The first step started the clip; 29 more seconds stay short of its 30 s length, and the next
    // one reaches it.
    Run(29);
    EXPECT_EQ(MusicPlayed().size(), 1u);
    Run(1);
    EXPECT_EQ(MusicPlayed().size(), 2u);
    Run(30);
    EXPECT_EQ(MusicPlayed(), (std::vector<std::string>{"bgm_keep", "bgm_keep", "bgm_keep"}));
    // The scale is set through a static call, so it is put back once the paused part is over.
    engine::Time::SetTimeScale(1.0f);

    // Gone with its scene, it plays nothing more.
    engine::Destroy(&music->gameObject());
    engine.Step(0.1f);
    // 60 seconds would be enough for two more plays of the 30 s clip, so a count still at 3 shows
    // that the replay ended with the object.
    Run(60);
    EXPECT_EQ(MusicPlayed().size(), 3u);
}

TEST_F(SceneObjectsTest, ClipsAreDrawnFromTheWholeListAndAnEmptyListPlaysNothing) {
    auto* quiet = engine::GameObject::Create("Quiet")->AddComponent<SceneSoundsBehaviour>();
    engine.Step(0.1f);
    EXPECT_TRUE(MusicPlayed().empty());
    // With no clips there is no replay waiting either, so nothing comes back later to draw from an
    // empty list.
    EXPECT_FALSE(quiet->ReplayPending());

    // A fixed seed makes the draws the same on every run, so the check that all three clips turn
    // up cannot fail by chance.
    engine::Random::InitState(7);
    auto* music = engine::GameObject::Create("SceneSounds")->AddComponent<SceneSoundsBehaviour>();
    music->_clips = {engine::MakeAudioClip("a", 2.0f), engine::MakeAudioClip("b", 2.0f),
                     engine::MakeAudioClip("c", 2.0f)};
    Run(200);
    const std::vector<std::string> played = MusicPlayed();
    // 200 seconds of 2 s clips make about 100 plays; 90 leaves slack for the start and the step
    // size.
    EXPECT_GE(played.size(), 90u);
    EXPECT_EQ(std::set<std::string>(played.begin(), played.end()), (std::set<std::string>{"a", "b", "c"}));
}

TEST_F(SceneObjectsTest, AClipWithoutALengthIsNotPickedAgainEveryFrame) {
    auto* music = engine::GameObject::Create("SceneSounds")->AddComponent<SceneSoundsBehaviour>();
    music->_clips = {engine::MakeAudioClip("silence", 0.0f)};
    for (int i = 0; i < 50; ++i) {
        // A replay timed on the zero length alone could start a clip on each of these 50 frames;
        // at most two plays are accepted.
        engine.Step(0.02f);  // one second of frames
    }
    EXPECT_LE(MusicPlayed().size(), 2u);
}

TEST_F(SceneObjectsTest, TheSkyTurnsWithTheTimeAtItsSpeedWithinOneTurn) {
    auto sky = std::make_shared<engine::Material>("Sky");
    engine::RenderSettings::SetSkybox(sky);
    auto* turning = engine::GameObject::Create("Sky")->AddComponent<RotatingSkybox>();
    EXPECT_FLOAT_EQ(turning->rotationSpeed, 100.0f);
    turning->rotationSpeed = 2.0f;
    engine.Step(0.5f);
    const float first = sky->GetFloat(RotatingSkybox::kRotationProperty);
    // The expected angle is read from the engine's clock instead of being added up from the steps,
    // so it holds wherever that clock starts.
    EXPECT_NEAR(first, 2.0f * static_cast<float>(engine::Time::time()), 1e-3f);
    Run(200);
    // The angle wraps at 360: at a clock of 200.5 s and speed 2 it is 401, which becomes 41.
    const double expected = std::fmod(engine::Time::time() * 2.0, 360.0);
    EXPECT_NEAR(sky->GetFloat(RotatingSkybox::kRotationProperty), expected, 1e-3);
    // Without a sky material there is nothing to turn, and nothing breaks.
    engine::RenderSettings::SetSkybox(nullptr);
    engine.Step(0.5f);
}

TEST_F(SceneObjectsTest, TheZoneSceneTurnsItsSkyAndPlaysTheMusicItsDescriptionNames) {
    // The music list mixes the accepted forms, a bare name and an object with a name and seconds,
    // with three entries that carry no usable name: an object without one, a number and an empty
    // string.
    const nlohmann::json zone = {
        {"ZoneID", 5},
        {"SkyRotationSpeed", 3.0},
        {"Fog", {{"Color", {0.1, 0.2, 0.3}}}},
        {"Music",
         nlohmann::json::array({"day", {{"Name", "night"}, {"Seconds", 40}}, {{"Seconds", 10}}, 7, ""})}};
    ZoneScene::Build(zone);
    engine.Step(0.1f);
    ASSERT_NE(engine::RenderSettings::skybox(), nullptr);
    // The blue of the fog color, 0.3, is expected on the sky material, so the sky takes its tint
    // from the fog entry.
    EXPECT_NEAR(engine::RenderSettings::skybox()->color().b, 0.3f, 1e-5f);
    auto* turning = engine.FindGameObject("Sky", true)->GetComponent<RotatingSkybox>();
    ASSERT_NE(turning, nullptr);
    EXPECT_FLOAT_EQ(turning->rotationSpeed, 3.0f);
    auto* music = engine.FindGameObject("SceneSounds", true)->GetComponent<SceneSoundsBehaviour>();
    ASSERT_NE(music, nullptr);
    ASSERT_EQ(music->_clips.size(), 2u) << "entries without a name are dropped";
    EXPECT_EQ(music->_clips[0]->name, "day");
    // A bare name carries no length, so the default is used; "night" below keeps its own 40
    // seconds.
    EXPECT_FLOAT_EQ(music->_clips[0]->length, ZoneScene::kDefaultMusicSeconds);
    EXPECT_EQ(music->_clips[1]->name, "night");
    EXPECT_FLOAT_EQ(music->_clips[1]->length, 40.0f);
    // The single step after Build starts one clip only, although two are listed.
    EXPECT_EQ(MusicPlayed().size(), 1u);
}

}  // namespace
}  // namespace game
