/*
 * Checks a sound component that plays clips through a background source and a second source for
 * everything else, and a settings component that carries stored preferences over to it. The sound
 * tests call the controller and then compare what the audio system recorded. That record is shared
 * and keeps growing, so it is emptied before the part being measured. The settings tests write
 * preferences into a temporary folder, raise the scene-loading event and look at the sound
 * component for the result.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/prefs/LocalPrefs.h"
#include "core/services/StartScreenEvents.h"
#include "core/services/UISettingsController.h"
#include "core/sound/SettingsController.h"
#include "core/sound/SoundController.h"
#include "engine/Engine.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "platform/tests/TempFolder.h"

namespace game {
namespace {

using engine::AudioEventKind;

class SoundControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Master volume and pause are set to unusual values before the controller exists, so that
        // the creation test can see the controller put them back.
        engine::Audio::SetMasterVolume(0.3f);
        engine::Audio::SetPaused(true);
        auto* object = engine::GameObject::Create("SoundController");
        // Stays open until SetUp returns, so the clip fields are filled while the object is still
        // being built.
        engine::Engine::BuildScope scope;
        sound = object->AddComponent<SoundController>();
        // Each field gets a clip object of its own, so a recorded event shows by its clip which
        // field was used. The names count up from clip0, as the size is read before the push, and
        // clips[0] is the walk clip.
        for (auto* clip : {&sound->_walkClip, &sound->_hitClip, &sound->_warpStart, &sound->_warpEnd,
                           &sound->_itemMoveAudioClip, &sound->_itemReleaseAudioClip,
                           &sound->_itemEquipAudioClip, &sound->_itemUnEquipAudioClip}) {
            *clip = engine::MakeAudioClip("clip" + std::to_string(clips.size()), 0.5f);
            clips.push_back(*clip);
        }
    }
    // The position function is set through a static call and would outlive this test, so it is
    // cleared here.
    void TearDown() override { SoundController::SetLocalPlayerPosition(nullptr); }

    // Returns what was recorded since the last call. The list is copied before it is cleared, so
    // the result stays intact.
    std::vector<engine::AudioEvent> Events() {
        auto events = engine::Audio::Recorded();
        engine::Audio::ClearRecorded();
        return events;
    }

    // Declared before the clips and therefore destroyed after them.
    engine::Engine engine;
    // Not owned: it points to a component of the object made in SetUp.
    SoundController* sound = nullptr;
    std::vector<engine::AudioClipPtr> clips;
};

TEST_F(SoundControllerTest, CreationResetsTheOutputAndProvidesSources) {
    EXPECT_FLOAT_EQ(engine::Audio::masterVolume(), 1.0f);
    EXPECT_FALSE(engine::Audio::paused());
    // SetUp adds no audio sources, so the controller must have provided both itself.
    ASSERT_TRUE(sound->_backgroundAudioSource);
    ASSERT_TRUE(sound->_otherSoundsAudioSource);
    EXPECT_FALSE(sound->_backgroundAudioSource->mute);
    EXPECT_EQ(SoundController::instance(), sound);
}

TEST_F(SoundControllerTest, BackgroundLoopsAndNullStopsIt) {
    auto music = engine::MakeAudioClip("music", 3.0f);
    sound->PlayBackgroudSounds(music);
    EXPECT_TRUE(sound->_backgroundAudioSource->isPlaying());
    EXPECT_TRUE(sound->_backgroundAudioSource->loop);
    // Five seconds is past the end of the three-second clip, so a source that did not loop would
    // have stopped.
    engine.Step(5.0f);
    EXPECT_TRUE(sound->_backgroundAudioSource->isPlaying()) << "looping";
    // Throws away the start event, so that the stop is the one event left to count.
    Events();
    sound->PlayBackgroudSounds(nullptr);
    EXPECT_FALSE(sound->_backgroundAudioSource->isPlaying());
    auto events = Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, AudioEventKind::Stop);
}

TEST_F(SoundControllerTest, VolumesMutesAndPause) {
    sound->SetBackgroundVolume(0.25f);
    sound->SetOtherSoundsVolume(0.5f);
    sound->ToggleMuteBackground(true);
    // The volume still reads 0.25 although the source is muted; muting does not overwrite it.
    EXPECT_FLOAT_EQ(sound->_backgroundAudioSource->volume, 0.25f);
    EXPECT_FLOAT_EQ(sound->_otherSoundsAudioSource->volume, 0.5f);
    EXPECT_TRUE(sound->_backgroundAudioSource->mute);
    sound->PauseAllSounds(true);
    EXPECT_TRUE(engine::Audio::paused());
    sound->PauseAllSounds(false);
    EXPECT_FALSE(engine::Audio::paused());
}

TEST_F(SoundControllerTest, ClipsPlayFlatAtTheOriginAndAtAPointElsewhere) {
    // The source is set to 0.5 and the calls below pass 0.8, so the recorded volume tells which of
    // the two was used.
    sound->SetOtherSoundsVolume(0.5f);
    Events();
    struct Case {
        engine::Vector3 position;
        AudioEventKind kind;
        float volume;
    };
    // The second row is not exactly zero but still counts as the origin, so the position is
    // compared with a small tolerance.
    const Case cases[] = {
        {{0, 0, 0}, AudioEventKind::PlayOneShot, 0.5f},  // flat: the source's volume, not the argument
        {{0.000001f, 0, 0}, AudioEventKind::PlayOneShot, 0.5f},
        {{3, 0, 4}, AudioEventKind::PlayAtPoint, 0.8f},  // at a point: the argument, unscaled
    };
    for (const auto& c : cases) {
        sound->PlayAudioClip(c.position, clips[0], 0.8f);
        auto events = Events();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].kind, c.kind);
        EXPECT_FLOAT_EQ(events[0].volume, c.volume);
        EXPECT_EQ(events[0].clip, clips[0]);
    }
    // The position is away from the origin, so the missing clip is the reason that nothing plays.
    sound->PlayAudioClip({1, 1, 1}, nullptr, 1.0f);
    EXPECT_TRUE(Events().empty());
}

TEST_F(SoundControllerTest, MutedOtherSoundsSilencePointSoundsToo) {
    // A player away from the origin sends the warp sounds down the point path. That path ignores
    // the source's volume, so the mute has to hold there as well.
    SoundController::SetLocalPlayerPosition([] { return engine::Vector3{10, 0, 10}; });
    sound->ToggleMuteOtherSounds(true);
    Events();
    sound->PlayWarpStart();
    sound->PlayWarpEnd();
    sound->PlayAudioClip({5, 5, 5}, clips[0], 1.0f);
    sound->PlayHitSound({1, 2, 3});
    EXPECT_TRUE(Events().empty());
}

TEST_F(SoundControllerTest, WarpSoundsPlayWhereThePlayerStands) {
    struct Case {
        // Empty when no player position is known.
        std::optional<engine::Vector3> player;
        AudioEventKind kind;
    };
    // A player at the origin and no player at all give the same flat sound, so an absent position
    // acts like zero.
    const Case cases[] = {
        {engine::Vector3{10, 0, 10}, AudioEventKind::PlayAtPoint},
        {engine::Vector3{0, 0, 0}, AudioEventKind::PlayOneShot},
        {std::nullopt, AudioEventKind::PlayOneShot},
    };
    Events();
    for (const auto& c : cases) {
        // The position is copied into the function, which the controller calls later, when the
        // sounds are played.
        SoundController::SetLocalPlayerPosition([p = c.player] { return p; });
        sound->PlayWarpStart();
        sound->PlayWarpEnd();
        auto events = Events();
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].kind, c.kind);
        EXPECT_EQ(events[0].clip, sound->_warpStart);
        EXPECT_EQ(events[1].clip, sound->_warpEnd);
        // A flat sound has no place to compare, and in the last row there is no position to
        // dereference.
        if (c.kind == AudioEventKind::PlayAtPoint) {
            EXPECT_EQ(events[0].position, *c.player);
        }
    }
}

TEST_F(SoundControllerTest, WalkAndHitIgnoreThePositionAndWalkCanBeMuted) {
    Events();
    // This position would give a point sound through PlayAudioClip, so the one-shot events show
    // that walk and hit disregard it.
    sound->PlayWalkSound({7, 8, 9});
    sound->PlayHitSound({7, 8, 9});
    auto events = Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, AudioEventKind::PlayOneShot);
    EXPECT_EQ(events[0].clip, sound->_walkClip);
    EXPECT_EQ(events[1].kind, AudioEventKind::PlayOneShot);
    EXPECT_EQ(events[1].clip, sound->_hitClip);
    // A separate switch for walking alone; the other source is not muted here.
    sound->MuteWalkSound = true;
    sound->PlayWalkSound({});
    EXPECT_TRUE(Events().empty());
}

TEST_F(SoundControllerTest, ItemSoundsMapToTheirClipsAndUnknownValuesPlayNothing) {
    Events();
    // Plain numbers pin down the value of each sound, so reordering the enum would fail here
    // instead of quietly swapping clips.
    const std::pair<int, engine::AudioClipPtr> cases[] = {
        {0, sound->_itemMoveAudioClip},
        {1, sound->_itemReleaseAudioClip},
        {2, sound->_itemEquipAudioClip},
        {3, sound->_itemUnEquipAudioClip},
    };
    for (const auto& [value, clip] : cases) {
        sound->PlayItemClips(static_cast<ItemSound>(value));
        auto events = Events();
        ASSERT_EQ(events.size(), 1u) << value;
        EXPECT_EQ(events[0].clip, clip);
    }
    // The values 4 and -1 lie just outside the range at either end. Both must be ignored without a
    // fallback clip.
    sound->PlayItemClips(static_cast<ItemSound>(4));
    sound->PlayItemClips(static_cast<ItemSound>(-1));
    EXPECT_TRUE(Events().empty());
}

TEST_F(SoundControllerTest, SetZoneSoundsStopsAPendingTweenAndStartsNothing) {
    float value = 0;
    // Runs for ten seconds, so if it were still active the one-second step below would move the
    // value away from 0.
    sound->zoneSoundTween = engine::Tweens::Float(0, 1, 10, [&](float v) { value = v; });
    // There is an entry with a clip for 21 and none for 99, yet neither call starts a sound.
    sound->_zoneSounds.push_back(ZoneSoundDatas{21, {clips[0]}});
    Events();
    sound->SetZoneSounds(21);
    EXPECT_FALSE(sound->zoneSoundTween.IsActive());
    sound->SetZoneSounds(99);
    engine.Step(1.0f);
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(value, 0.0f);
}

TEST(ZoneSoundDatas, RandomClipPicksFromTheListOrNothing) {
    // An empty list has nothing to pick from and gives null.
    EXPECT_EQ(ZoneSoundDatas{}.RandomClip(), nullptr);
    ZoneSoundDatas zone{1, {engine::MakeAudioClip("a", 1), engine::MakeAudioClip("b", 1)}};
    // A fixed seed makes the hundred picks the same on each run, so the result does not depend on
    // luck.
    engine::Random::InitState(5);
    bool sawA = false;
    bool sawB = false;
    for (int i = 0; i < 100; ++i) {
        auto clip = zone.RandomClip();
        sawA |= clip == zone.AudioClipList[0];
        sawB |= clip == zone.AudioClipList[1];
    }
    EXPECT_TRUE(sawA && sawB);
}

class SettingsControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Paths::SetDataFolder(data.Path());
        // Closed after the folder is changed, so that a store opened earlier is not carried into
        // this test.
        engine::Settings::CloseDefault();
    }
    void TearDown() override {
        // The store is closed while its folder is still set and still exists; the folder member is
        // destroyed after TearDown.
        engine::Settings::CloseDefault();
        engine::Paths::SetDataFolder({});
    }
    // Declared before the engine, so the folder outlives it.
    platform::testing::TempFolder data;
    engine::Engine engine;
};

TEST_F(SettingsControllerTest, SceneHandOverAppliesTheStoredSoundSettingsOnce) {
    // Stored before the event is raised, because that is when the settings are read.
    // "BackgroundSounds" is left out on purpose of the default check below.
    LocalPrefs::SetBool("MuteAll", true);
    LocalPrefs::SetFloat("SkillSounds", 0.75f);
    LocalPrefs::SetBool("MuteWalkSounds", true);
    auto* root = engine::GameObject::Create("controllers");
    auto* sound = root->AddComponent<SoundController>();
    auto* window = root->AddComponent<UISettingsController>();
    root->AddComponent<SettingsController>();
    // Creating the components applies nothing yet; the hand-over waits for the event.
    EXPECT_FALSE(window->IsInitialized());

    StartScreenEvents::OnSampleSceneLoading().Raise();
    EXPECT_TRUE(window->IsInitialized());
    EXPECT_TRUE(engine::Audio::paused());
    EXPECT_FLOAT_EQ(sound->_otherSoundsAudioSource->volume, 0.75f);
    EXPECT_FLOAT_EQ(sound->_backgroundAudioSource->volume, 0.25f) << "the default, written back";
    EXPECT_TRUE(LocalPrefs::HasKey("BackgroundSounds"));
    EXPECT_TRUE(sound->MuteWalkSound);
    EXPECT_TRUE(LocalPrefs::HasKey("HideCapeFXs")) << "every panel's key is read once";
    // The fallback of -1 tells a missing key from a stored one, so reading 6 proves that the
    // default was written.
    EXPECT_EQ(LocalPrefs::GetInt("CameraZoom", -1), 6);

    // If the second event applied the settings again, this change would end the pause.
    LocalPrefs::SetBool("MuteAll", false);
    StartScreenEvents::OnSampleSceneLoading().Raise();
    EXPECT_TRUE(engine::Audio::paused()) << "later calls return at once";
}

TEST_F(SettingsControllerTest, DestroyedControllerUnsubscribes) {
    auto* root = engine::GameObject::Create("controllers");
    root->AddComponent<SettingsController>();
    // Adding the component is enough to subscribe it.
    EXPECT_TRUE(StartScreenEvents::OnSampleSceneLoading().HasSubscribers());
    // The event is reached through a static call and outlives the component. A handler left behind
    // would be called for an object that no longer exists.
    engine::Destroy(root);
    engine.Step(0.1f);
    EXPECT_FALSE(StartScreenEvents::OnSampleSceneLoading().HasSubscribers());
}

}  // namespace
}  // namespace game
