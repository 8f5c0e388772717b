// The orbit camera around the local player and the on-screen sticks that steer it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/UiDriver.h"
#include "engine/world/Camera.h"
#include "engine/world/Physics.h"
#include "world/camera/Billboards.h"
#include "world/camera/Joystick.h"
#include "world/camera/JoystickController.h"
#include "world/camera/KeyboardSticks.h"
#include "world/camera/SmoothLookAt.h"

namespace game {
namespace {

using engine::Vector2;
using engine::Vector3;

// A fixed frame time lets the smoothing of a single step be worked out by hand in the tests below.
constexpr float kFrame = 0.02f;

class OrbitCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        player = engine::GameObject::Create("Player");
        // The tag has to be set before the first step, because the camera looks for its target by
        // tag when it starts.
        player->SetTag(SmoothLookAt::kTargetTag);
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->AddComponent<engine::Camera>();
        look = cam->AddComponent<SmoothLookAt>();
        engine.Step(kFrame);  // starts, finds the target by its tag
    }
    // The camera aims at a point targetHeight above the player's position, so distances are
    // measured from there and not from the feet.
    Vector3 LookPoint() const { return player->transform().position() + Vector3{0, look->targetHeight, 0}; }
    float CameraDistance() const { return (look->transform().position() - LookPoint()).magnitude(); }

    engine::Engine engine;
    engine::GameObject* player = nullptr;
    SmoothLookAt* look = nullptr;
};

TEST_F(OrbitCameraTest, OrbitsItsTargetAtTheStartingDistanceAndPitch) {
    ASSERT_TRUE(look->target);
    EXPECT_EQ(look->target.get(), player);
    EXPECT_FLOAT_EQ(look->yDeg, 30.0f);
    EXPECT_NEAR(CameraDistance(), 12.0f, 1e-3f);
    // Above and behind, looking down at the player.
    EXPECT_GT(look->transform().position().y, LookPoint().y);
    const Vector3 toPlayer = (LookPoint() - look->transform().position()).normalized();
    // The dot product of two unit vectors is 1 only when they point the same way, so this shows
    // that the camera looks straight at the look point.
    EXPECT_NEAR(Vector3::Dot(toPlayer, look->transform().forward()), 1.0f, 1e-4f);

    // One frame after a jump the distance must be 12 again: following the target is not smoothed
    // the way letting go of a wall is.
    player->transform().SetPosition({10, 0, 5});
    engine.Step(kFrame);
    EXPECT_NEAR(CameraDistance(), 12.0f, 1e-3f) << "it follows the target";
}

TEST_F(OrbitCameraTest, PitchWrapsThenStopsAtItsLimits) {
    struct Case {
        float set;
        float expected;
    };
    // Wrapping comes before the limit. -400 becomes -40 and is within range, while 500 becomes 140
    // and is then cut to 80. Limiting first would turn -400 into -80.
    const Case cases[] = {
        {85.0f, 80.0f}, {-400.0f, -40.0f}, {500.0f, 80.0f}, {-85.0f, -80.0f}, {10.0f, 10.0f}};
    for (const Case& c : cases) {
        look->yDeg = c.set;
        engine.Step(kFrame);
        EXPECT_FLOAT_EQ(look->yDeg, c.expected) << c.set;
    }
}

TEST_F(OrbitCameraTest, WallsPullInAtOnceAndLetGoGently) {
    // A wall across the view line 3 units behind the look point.
    const Vector3 back = -look->transform().forward();
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    // The wall is 1 thick and centred 3.5 back, so its near face is 3 from the look point.
    wall->transform().SetPosition(LookPoint() + back * 3.5f);
    // Turned like the camera, so that the thin side lies along the view line and the face is
    // square to it.
    wall->transform().SetRotation(look->transform().rotation());
    wall->AddComponent<engine::BoxCollider>()->size = {10, 10, 1};
    engine.Step(kFrame);
    // The camera stops 0.1 short of the face, at 2.9, and gets there within a single frame.
    EXPECT_NEAR(CameraDistance(), 3.0f - 0.1f, 1e-3f);

    wall->SetActive(false);
    engine.Step(kFrame);
    // The gap is 9.1. At a rate of 5 per second a 0.02 s frame closes a tenth of it, so the camera
    // moves out from 2.9 to 3.81 and does not jump back to 12.
    const float gap = 12.0f - 2.9f;
    EXPECT_NEAR(CameraDistance(), 2.9f + gap * 5.0f * kFrame, 1e-3f);
}

TEST_F(OrbitCameraTest, WheelZoomsWithinTheLimits) {
    engine.Step(kFrame);
    EXPECT_FLOAT_EQ(look->desiredDistance, 12.0f) << "a wheel at rest changes nothing";
    // The scroll is large enough to run from 12 past the lower limit in one frame, so the result
    // shows the limit and not the zoom speed.
    engine::Input::Feed(engine::ui::InputEvent::MouseScroll({0, 0}, {0, 1000}));
    engine.Step(kFrame);  // the event system is absent, so nothing clears the wheel between frames
    EXPECT_FLOAT_EQ(look->desiredDistance, 0.6f);
    engine.Step(kFrame);
    EXPECT_FLOAT_EQ(look->desiredDistance, 0.6f) << "no closer than the minimum";
    // Input is reached through static calls, so the wheel is cleared here to keep it from reaching
    // later tests.
    engine::Input::BeginFrame();
}

TEST_F(OrbitCameraTest, TurnsAndBillboardsFollowTheCamera) {
    engine::GameObject* sign = engine::GameObject::Create("Sign");
    sign->AddComponent<LookCam>();
    look->RotateAngleX(90.0f);
    // Read after the call but before any frame. The turn is spread over time, so this is still the
    // angle it starts from.
    const float start = look->xDeg;
    look->RotateAngleX(45.0f);  // ignored while the first turn runs
    // Forty frames are 0.8 s, enough for the turn to finish. Had the second request been added,
    // the angle would end at 135 and not 90.
    for (int i = 0; i < 40; ++i) {
        engine.Step(kFrame);
    }
    EXPECT_NEAR(look->xDeg, start + 90.0f, 1e-3f);
    EXPECT_FALSE(look->rotating);
    const engine::Quaternion a = sign->transform().rotation();
    const engine::Quaternion b = look->transform().rotation();
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // dropped before it is compared with 1.
    EXPECT_NEAR(std::fabs(engine::Quaternion::Dot(a, b)), 1.0f, 1e-5f);
    look->yDeg = 70.0f;
    // With a duration of 0 the pitch returns to its default inside the call, so no step follows.
    look->YToDefault(0.0f);
    EXPECT_FLOAT_EQ(look->yDeg, 30.0f);
}

class JoystickTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::ui::RectTransform>();
        canvas->AddComponent<engine::ui::Canvas>();
        engine::GameObject* root = engine::GameObject::Create("Stick", canvas);
        auto* rect = root->AddComponent<engine::ui::RectTransform>();
        // Anchored to the canvas corner with a central pivot, the stick has its centre at (200,
        // 200). Its size of 200 gives a radius of 100, on which the drag positions in the tests
        // rely.
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetSizeDelta({200, 200});
        rect->SetAnchoredPosition({200, 200});
        root->AddComponent<engine::ui::Image>();
        engine::GameObject* knob = engine::GameObject::Create("Handle", root);
        auto* knobRect = knob->AddComponent<engine::ui::RectTransform>();
        knobRect->SetSizeDelta({60, 60});
        stick = root->AddComponent<Joystick>();
        // The stick is put together by hand here, so its parts have to be assigned before the
        // first step.
        stick->background = rect;
        stick->handle = knobRect;
        stick->deadZone = 0.1f;
        engine.Step(kFrame);
    }
    // Presses at the centre of the stick and then moves, both within one frame, so the direction
    // depends only on where the drag ends.
    void Drag(Vector2 to) {
        events.queue().Push(engine::ui::InputEvent::MouseDown({200, 200}));
        events.queue().Push(engine::ui::InputEvent::MouseMove(to));
        engine.Step(kFrame);
    }
    void Release(Vector2 at) {
        events.queue().Push(engine::ui::InputEvent::MouseUp(at));
        engine.Step(kFrame);
    }
    engine::Engine engine;
    // Takes the engine in its constructor, so it must stay declared after it: members are built in
    // the order of their declaration.
    engine::ui::EventSystem events{engine};
    Joystick* stick = nullptr;
};

TEST_F(JoystickTest, DirectionFromTheDrag) {
    struct Case {
        Vector2 to;
        Vector2 expected;
    };
    // Offsets are divided by the radius of 100. A drag of 5 gives 0.05, below the dead zone of
    // 0.1; 50 gives 0.5; 300 is cut to length 1. The diagonal (100, 100) is 1.414 long and is
    // scaled back to 0.7071 on each axis.
    const Case cases[] = {
        {{205, 200}, {0, 0}},     // inside the dead zone
        {{250, 200}, {0.5f, 0}},  // half way to the rim
        {{200, 500}, {0, 1}},     // beyond the rim: one long
        {{300, 300}, {0.7071f, 0.7071f}},
    };
    for (const Case& c : cases) {
        Drag(c.to);
        EXPECT_NEAR(stick->Direction().x, c.expected.x, 1e-3f) << c.to.x << "," << c.to.y;
        EXPECT_NEAR(stick->Direction().y, c.expected.y, 1e-3f) << c.to.x << "," << c.to.y;
        // Letting go returns the stick to rest, so the next case begins with a fresh press.
        Release(c.to);
        EXPECT_EQ(stick->Direction(), Vector2(0, 0));
    }
}

TEST_F(JoystickTest, LockKeepsTheDirectionAndCloseIgnoresDragsUntilTheNextTouch) {
    int downs = 0;
    stick->OnPointerDownEvent.Add([&] { ++downs; });
    Drag({300, 200});
    EXPECT_EQ(downs, 1);
    // Locked before the release. The release is still recorded, but it no longer sets the
    // direction back to zero.
    stick->SetLocked(true);
    Release({300, 200});
    EXPECT_TRUE(stick->PointerUpped());
    EXPECT_NEAR(stick->Direction().x, 1.0f, 1e-4f) << "a locked stick keeps running";

    stick->Close();
    EXPECT_EQ(stick->Direction(), Vector2(0, 0));
    EXPECT_FALSE(stick->IsLocked());
    // Calls OnDrag directly, with no press before it. This is how a drag still in progress looks
    // to a stick that has just been closed.
    engine::ui::PointerEventData drag;
    drag.position = {300, 300};
    stick->OnDrag(drag);
    EXPECT_EQ(stick->Direction(), Vector2(0, 0));
    // This drag starts with a press, and it is the press that makes the stick listen again.
    Drag({200, 300});
    EXPECT_NEAR(stick->Direction().y, 1.0f, 1e-4f) << "a new touch opens it again";
}

TEST_F(JoystickTest, SnapsToTheAxes) {
    struct Case {
        AxisOptions axes;
        Vector2 input;
        Vector2 snapped;
    };
    const Case cases[] = {
        {AxisOptions::Both, {0.3f, 0.9f}, {0, 1}},    // near straight up: x drops out
        {AxisOptions::Both, {0.9f, 0.2f}, {1, 0}},    // near level: y drops out
        {AxisOptions::Both, {0.6f, -0.6f}, {1, -1}},  // diagonal keeps both
        {AxisOptions::Horizontal, {-0.4f, 0.9f}, {-1, 0}}, {AxisOptions::Vertical, {0.9f, -0.2f}, {0, -1}},
    };
    // With snapping on, each axis becomes -1, 0 or 1. The axis option is applied as well, so a
    // horizontal stick drops y even where y is the larger part, as in (-0.4, 0.9).
    stick->snapX = stick->snapY = true;
    for (const Case& c : cases) {
        stick->axisOptions = c.axes;
        stick->SetInput(c.input);
        EXPECT_EQ(stick->Direction(), c.snapped) << c.input.x << "," << c.input.y;
    }
}

TEST(KeyboardSticksTest, KeysPushTheSticksUntilReleasedAndAFingerWins) {
    engine::Engine engine;
    engine::ui::EventSystem events{engine};
    engine::GameObject* hud = engine::GameObject::Create("Hud");
    JoystickController* sticks = JoystickController::Build(*hud);
    hud->AddComponent<KeyboardSticks>();
    engine.Step(kFrame);
    Joystick* move = sticks->MovementJoystick();
    Joystick* turn = sticks->CameraJoystick();
    ASSERT_TRUE(move && turn);

    engine::Input::SetKey(engine::KeyCode::W, true);
    engine::Input::SetKey(engine::KeyCode::D, true);
    engine::Input::SetKey(engine::KeyCode::E, true);
    engine.Step(kFrame);
    // W and D together would give (1, 1). The result is brought to length 1, so running diagonally
    // is no faster than running straight.
    EXPECT_NEAR(move->Direction().x, 0.7071f, 1e-3f);
    EXPECT_NEAR(move->Direction().y, 0.7071f, 1e-3f);
    EXPECT_EQ(turn->Direction(), Vector2(1, 0));
    engine::Input::SetKey(engine::KeyCode::W, false);
    engine::Input::SetKey(engine::KeyCode::D, false);
    engine::Input::SetKey(engine::KeyCode::E, false);
    // The keys must put the sticks back to zero themselves, since there is no pointer release here
    // to do it.
    engine.Step(kFrame);
    EXPECT_EQ(move->Direction(), Vector2(0, 0));
    EXPECT_EQ(turn->Direction(), Vector2(0, 0));

    // A finger on the stick: the keys wait.
    const engine::ui::Rect r = move->background->worldRect();
    const Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
    events.queue().Push(engine::ui::InputEvent::MouseDown(centre));
    // A whole height downward is twice the radius, so the finger holds the stick at its lower rim.
    // W pulls the other way, and a result of -1 shows that the finger wins.
    events.queue().Push(engine::ui::InputEvent::MouseMove(centre + Vector2{0, -r.height}));
    engine::Input::SetKey(engine::KeyCode::W, true);
    engine.Step(kFrame);
    EXPECT_NEAR(move->Direction().y, -1.0f, 1e-3f);
    // Releases the key so that it does not stay pressed beyond this test.
    engine::Input::SetKey(engine::KeyCode::W, false);
}

}  // namespace
}  // namespace game
