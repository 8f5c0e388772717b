/*
 * Runs the small visual effect components in a real engine with fixed frame times and checks what
 * they leave on images, texts, transforms, materials and audio sources. Components are mostly
 * built inside a BuildScope, so their fields are set before they start. Step() or Run() then
 * advances the time, and the expected values follow from the elapsed seconds. The sprite tests
 * also log the callbacks, which shows the order of events and pictures.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/ui/widgets/effects/FpsCounter.h"
#include "core/ui/widgets/effects/MovingAndRotation.h"
#include "core/ui/widgets/effects/RotateTowardsCamera.h"
#include "core/ui/widgets/effects/RotationForDecal.h"
#include "core/ui/widgets/effects/SpriteAnimationController.h"
#include "core/ui/widgets/effects/UIAnimatedLoaderBGController.h"
#include "core/ui/widgets/effects/UIDamageNumberController.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/Renderer.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using game::SpriteAnimationClip;
using game::SpriteAnimationController;

// The pixels are the same in each sprite; Frame() tells them apart by comparing pointers.
std::vector<engine::ui::SpritePtr> Sprites(int count) {
    std::vector<engine::ui::SpritePtr> out;
    for (int i = 0; i < count; ++i)
        out.push_back(engine::ui::Sprite::FromPixels("s" + std::to_string(i), 1, 1, {0, 0, 0, 255}));
    return out;
}

// Angle between two rotations, in degrees.
float AngleBetween(Quaternion a, Quaternion b) {
    // q and -q describe the same rotation, hence the absolute value.
    const float dot = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    // Rounding can push the dot product slightly above 1, where acos would return NaN.
    return 2.f * std::acos(std::min(1.f, dot)) * 57.29578f;
}

class SpriteAnimationTest : public ::testing::Test {
protected:
    SpriteAnimationController* Make(std::vector<SpriteAnimationClip> clips, std::string start) {
        engine::Engine::BuildScope scope;
        GameObject* object = GameObject::Create("SkillFx");
        image_ = object->AddComponent<engine::ui::Image>();
        // Must come before the clips are moved into the controller below. Only the first clip's
        // sprites are kept, so Frame() logs -1 for a sprite of another clip.
        sprites_ = clips.empty() ? std::vector<engine::ui::SpritePtr>{} : clips[0].Sprites;
        auto* anim = object->AddComponent<SpriteAnimationController>();
        anim->SpriteAnimationClips = std::move(clips);
        anim->StartClipName = std::move(start);
        anim->_imgSprite = engine::Handle<engine::ui::Image>(image_);
        // Set inside the build scope, so the callbacks are in place when the start clip begins and
        // its "start" is logged.
        anim->OnAnimationStarted = [this] { log_.push_back("start"); };
        anim->OnAnimationEnded = [this] { log_.push_back("end"); };
        return anim;
    }
    // Steps one frame (longer than 1/24 s) and notes which sprite is shown.
    void Frame() {
        engine_.Step(0.05f);
        int shown = -1;
        for (std::size_t i = 0; i < sprites_.size(); ++i)
            if (image_->sprite() == sprites_[i])
                shown = static_cast<int>(i);
        // Written after the step, so callbacks raised during a frame stand before that frame's
        // sprite number.
        log_.push_back(std::to_string(shown));
    }

    engine::Engine engine_;
    engine::ui::Image* image_ = nullptr;
    std::vector<engine::ui::SpritePtr> sprites_;
    std::vector<std::string> log_;
};

TEST_F(SpriteAnimationTest, OneShotClipShowsSpritesOneToFourThenEndsOnFour) {
    auto* anim = Make({SpriteAnimationClip{Sprites(5), "cast", false, 24, false}}, "cast");
    for (int i = 0; i < 6; ++i)
        Frame();
    // The first frame already advances to sprite 1. The fifth finds no further sprite, raises
    // "end" and leaves sprite 4 in place; the sixth changes nothing.
    EXPECT_EQ(log_, (std::vector<std::string>{"start", "1", "2", "3", "4", "end", "4", "4"}));
    EXPECT_EQ(anim->currentClip(), nullptr);
}

TEST_F(SpriteAnimationTest, LoopingClipWrapsToSpriteZeroAndStartsAgain) {
    Make({SpriteAnimationClip{Sprites(3), "idle", true, 24, false}}, "idle");
    for (int i = 0; i < 6; ++i)
        Frame();
    // "end" belongs to the frame that wraps to sprite 0, while the next "start" comes one frame
    // later, together with sprite 1.
    EXPECT_EQ(log_, (std::vector<std::string>{"start", "1", "2", "end", "0", "start", "1", "2", "end", "0"}));
}

TEST_F(SpriteAnimationTest, DoubleFrameStepsTwoSprites) {
    Make({SpriteAnimationClip{Sprites(5), "fast", true, 24, true}}, "fast");
    for (int i = 0; i < 3; ++i)
        Frame();
    // From sprite 4 a double step passes the end of the five sprites. The clip goes back to 0 and
    // does not carry the surplus over to 1.
    EXPECT_EQ(log_, (std::vector<std::string>{"start", "2", "4", "end", "0"}));
}

TEST_F(SpriteAnimationTest, UnknownNameLeavesTheCurrentClipAndRateGovernsFrames) {
    auto* anim = Make({SpriteAnimationClip{Sprites(5), "slow", true, 10, false}}, "slow");
    Frame();
    anim->PlayAnimation("missing");
    Frame();  // 0.05 s later: the 10 per second clip is not due yet
    Frame();
    // At 10 sprites per second a sprite lasts 0.1 s, two of these frames. The single "start" shows
    // that the unknown name did not restart the clip.
    EXPECT_EQ(log_, (std::vector<std::string>{"start", "1", "1", "2"}));
    EXPECT_EQ(anim->currentClip()->ClipName, "slow");
}

TEST_F(SpriteAnimationTest, ClipsWithoutSpritesOrRateDoNotBreak) {
    auto* anim = Make({SpriteAnimationClip{{}, "empty", true, 24, false},
                       SpriteAnimationClip{Sprites(3), "stuck", true, 0, false}},
                      "empty");
    Frame();
    Frame();
    anim->PlayAnimation("stuck");
    engine_.Step(0.05f);
    engine_.Step(0.05f);
    // With rate 0 the clip takes its first step and then stands still, so two frames give index 1
    // and not 2.
    EXPECT_EQ(anim->frameIndex(), 1);
}

TEST(FpsCounter, WritesItsFirstValueAfterTheRefreshTime) {
    engine::Engine eng;
    engine::ui::Text* text = nullptr;
    {
        engine::Engine::BuildScope scope;
        GameObject* object = GameObject::Create("Fps");
        text = object->AddComponent<engine::ui::Text>();
        auto* counter = object->AddComponent<game::FpsCounter>();
        counter->_fpsText = engine::Handle<engine::ui::Text>(text);
    }
    engine::Time::SetTimeScale(0.f);  // the readout counts real time
    // Seven frames make 0.875 s, still short of the one-second refresh; the eighth completes it,
    // giving 8 frames in 1 s. Steps of 0.125 and 0.25 are exact in binary, so the sum reaches 1
    // without a rounding error.
    for (int i = 0; i < 7; ++i)
        eng.Step(0.125f);
    EXPECT_EQ(text->text(), "");
    eng.Step(0.125f);
    EXPECT_EQ(text->text(), "FPS: 8");
    for (int i = 0; i < 4; ++i)
        eng.Step(0.25f);
    EXPECT_EQ(text->text(), "FPS: 4");
}

class TweenEffectTest : public ::testing::Test {
protected:
    void Run(float seconds, float frame = 0.05f) {
        // The 0.5 rounds to the nearest frame count; plain truncation could lose a frame when a
        // quotient such as 0.9 / 0.05 falls just under 18.
        for (int i = 0; i < static_cast<int>(seconds / frame + 0.5f); ++i)
            engine_.Step(frame);
    }
    engine::Engine engine_;
};

TEST_F(TweenEffectTest, MovingWithoutTurnOnlyMovesBackAndForth) {
    GameObject* object = nullptr;
    {
        engine::Engine::BuildScope scope;
        object = GameObject::Create("Crystal");
        auto* mover = object->AddComponent<game::MovingAndRotation>();
        mover->_targetPos = {10.f, 0.f, 0.f};
        // Acts as the seconds for one way, so a larger value is slower: 10 units in 2 s give 5
        // after one second, 10 after two and 5 again on the way back. The tolerance of 0.3 covers
        // one frame of travel, 0.25.
        mover->_moveSpeed = 2.f;
    }
    Run(1.0f);
    EXPECT_NEAR(object->transform().localPosition().x, 5.f, 0.3f);
    Run(1.0f);
    EXPECT_NEAR(object->transform().localPosition().x, 10.f, 0.3f);
    Run(1.0f);
    EXPECT_NEAR(object->transform().localPosition().x, 5.f, 0.3f);
    EXPECT_LT(AngleBetween(object->transform().localRotation(), Quaternion::identity()), 0.01f);
}

TEST_F(TweenEffectTest, TurningAddsDegreesAroundTheLocalAxes) {
    GameObject* object = nullptr;
    {
        engine::Engine::BuildScope scope;
        object = GameObject::Create("Fan");
        object->transform().SetLocalRotation(Quaternion::Euler(0.f, 0.f, 30.f));
        auto* mover = object->AddComponent<game::MovingAndRotation>();
        mover->_targetRot = {0.f, 90.f, 0.f};
        mover->_rotSpeed = 1.f;
    }
    Run(0.5f);
    // The turn is multiplied on the right to act around the object's own tilted axis; the other
    // order would turn it around the parent's axis. Half of the 1 s duration gives 45 of the 90
    // degrees.
    const Quaternion expected = Quaternion::Euler(0.f, 0.f, 30.f) * Quaternion::Euler(0.f, 45.f, 0.f);
    EXPECT_LT(AngleBetween(object->transform().localRotation(), expected), 3.f);
    EXPECT_EQ(object->transform().localPosition(), Vector3::zero());
}

TEST_F(TweenEffectTest, ZeroDurationsPlaceAtOnceInsteadOfLoopingForEver) {
    GameObject* object = nullptr;
    {
        engine::Engine::BuildScope scope;
        object = GameObject::Create("Stone");
        auto* mover = object->AddComponent<game::MovingAndRotation>();
        mover->_targetPos = {1.f, 2.f, 3.f};
        // A back-and-forth loop of zero length could never use up any time, so the object has to
        // be placed at its target and stay there.
        mover->_moveSpeed = 0.f;
        mover->_targetRot = {0.f, 90.f, 0.f};
    }
    Run(0.1f);
    EXPECT_EQ(object->transform().localPosition(), (Vector3{1.f, 2.f, 3.f}));
    EXPECT_LT(AngleBetween(object->transform().localRotation(), Quaternion::Euler(0.f, 90.f, 0.f)), 0.1f);
}

TEST_F(TweenEffectTest, DecalSpinsAndFadesAfterItsDelay) {
    GameObject* object = nullptr;
    engine::Renderer* renderer = nullptr;
    {
        engine::Engine::BuildScope scope;
        object = GameObject::Create("Decal");
        renderer = object->AddComponent<engine::MeshRenderer>();
        auto* decal = object->AddComponent<game::RotationForDecal>();
        decal->_decalRenderer = engine::Handle<engine::Renderer>(renderer);
        decal->_rotationSpeed = 0.25f;  // a quarter turn per second
    }
    // A frame of zero length lets the components start, so the times below count from the start of
    // the effect.
    engine_.Step(0.f);
    Run(1.0f);
    EXPECT_LT(AngleBetween(object->transform().localRotation(), Quaternion::Euler(0.f, 0.f, 90.f)), 0.5f);
    Run(0.9f);
    // At 1.9 s the decal is still opaque and by 2.7 s it is gone, so the delay and the whole fade
    // must fit between these times.
    EXPECT_FLOAT_EQ(renderer->material().alpha(), 1.f);
    Run(0.8f);
    EXPECT_NEAR(renderer->material().alpha(), 0.f, 1e-4f);
}

TEST_F(TweenEffectTest, DecalPulseRepeatsFromZeroWhenLoopsAreOn) {
    GameObject* object = nullptr;
    engine::Renderer* renderer = nullptr;
    {
        engine::Engine::BuildScope scope;
        object = GameObject::Create("Pulse");
        renderer = object->AddComponent<engine::MeshRenderer>();
        auto* decal = object->AddComponent<game::RotationForDecal>();
        decal->_decalRenderer = engine::Handle<engine::Renderer>(renderer);
        decal->_fadeAfterSeconds = 0.f;
        decal->_rotationSpeed = 0.f;
        decal->_playScaleAnimation = true;
        decal->_startScale = {1.f, 1.f, 1.f};
        decal->_targetScale = {3.f, 3.f, 3.f};
        decal->_scaleDuration = 1.f;
        decal->_scaleLoops = 1;
    }
    engine_.Step(0.f);
    EXPECT_EQ(object->transform().localScale(), (Vector3{1.f, 1.f, 1.f}));
    Run(0.5f);
    // Halfway through the first pulse: 1 + 0.5 * (3 - 1) = 2.
    EXPECT_NEAR(object->transform().localScale().x, 2.f, 0.15f);
    EXPECT_NEAR(renderer->material().alpha(), 0.55f, 0.05f);
    // Brings the time to 1.25 s, a quarter into the second pulse: 0.25 * 3 = 0.75. Growing from
    // _startScale again would give 1.5.
    Run(0.75f);
    // The second pulse grows from zero.
    EXPECT_NEAR(object->transform().localScale().x, 0.75f, 0.2f);
    // The alpha is high again because the fade starts over with the pulse; a single fade would
    // have gone on falling from the 0.55 seen earlier.
    EXPECT_GT(renderer->material().alpha(), 0.5f);
}

TEST(RotateTowardsCamera, LiesFlatAndFollowsTheCameraYawLessTheParentYaw) {
    engine::Engine eng;
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<engine::Camera>();
    // The pitch of 20 must not reach the marker; it is there to show that the yaw alone is taken
    // over.
    cameraObject->transform().SetRotation(Quaternion::Euler(20.f, 50.f, 0.f));
    GameObject* parent = GameObject::Create("Unit");
    parent->transform().SetRotation(Quaternion::Euler(0.f, 20.f, 0.f));
    GameObject* marker = GameObject::Create("Marker", parent);
    marker->AddComponent<game::RotateTowardsCamera>();
    eng.Step(0.016f);
    // The 90 degrees lay the marker flat, and the yaw is the camera's 50 less the parent's 20, so
    // the marker's world yaw matches the camera.
    EXPECT_LT(AngleBetween(marker->transform().localRotation(), Quaternion::Euler(90.f, 30.f, 0.f)), 0.1f);
}

TEST(UIAnimatedLoaderBGController, PlaysOneSpatialSourceAtTheCameraMutedWithTheStartScreen) {
    for (bool muted : {false, true}) {
        engine::Engine eng;
        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->AddComponent<engine::Camera>();
        cameraObject->transform().SetPosition({1.f, 2.f, 3.f});
        // The hook is static and outlives the engine of each round, so it is set before the
        // controller exists and cleared at the end of the test. The lambda holds its own copy of
        // the loop variable.
        game::UIAnimatedLoaderBGController::StartScreenMuted() = [muted] { return muted; };
        GameObject* loader = GameObject::Create("Loader");
        auto* bg = loader->AddComponent<game::UIAnimatedLoaderBGController>();
        bg->_audioClip = engine::MakeAudioClip("loader_bg", 30.f);
        eng.Step(0.016f);

        GameObject* holder = loader->Find("One shot audio");
        ASSERT_NE(holder, nullptr);
        // The holder is a child of the loader but stands at the camera's world position, so the
        // spatial sound is heard without distance.
        EXPECT_EQ(holder->transform().position(), (Vector3{1.f, 2.f, 3.f}));
        engine::AudioSource* source = bg->AudioSource.get();
        ASSERT_NE(source, nullptr);
        EXPECT_TRUE(source->spatial);
        EXPECT_FLOAT_EQ(source->volume, 1.f);
        EXPECT_EQ(source->mute, muted);
        EXPECT_TRUE(source->isPlaying());
        EXPECT_FALSE(source->loop);
    }
    game::UIAnimatedLoaderBGController::StartScreenMuted() = nullptr;
}

TEST(UIDamageNumberController, TakesDamagePacketsWithoutReadingThem) {
    engine::Engine eng;
    auto* controller = GameObject::Create("Damage")->AddComponent<game::UIDamageNumberController>();
    const std::vector<uint8_t> payload{180, 0, 1, 2, 3, 4};
    vnet::PacketReader reader(payload, true);
    controller->ReceivedDamageNumberPackets(reader);
    // Position 2 of 6 means that the four bytes after the first two were left unread.
    EXPECT_EQ(reader.Position(), 2u);
}

}  // namespace
