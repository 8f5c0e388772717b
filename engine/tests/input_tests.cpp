#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/ui/events/EventSystem.h"

namespace engine {
namespace {

using ui::InputEvent;

class InputTest : public ::testing::Test {
protected:
    Engine engine;
    ui::EventSystem events{engine};
};

TEST_F(InputTest, ButtonsBelongToTheFrameTheyHappenIn) {
    events.queue().Push(InputEvent::MouseDown({90, 200}));
    events.queue().Push(InputEvent::MouseUp({100, 200}));
    engine.Step(0.016f);
    EXPECT_EQ(Input::mouseDownPosition(0), (Vector2{90, 200}));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), (Vector2{100, 200}));
    engine.Step(0.016f);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, FirstFingerStandsInForTheMouseOthersDoNot) {
    struct Step {
        InputEvent event;
        bool held;
        int fingers;
    };
    const Step steps[] = {
        {InputEvent::TouchDown(0, {10, 10}), true, 1}, {InputEvent::TouchDown(1, {50, 50}), true, 2},
        {InputEvent::TouchMove(1, {60, 60}), true, 2}, {InputEvent::TouchUp(1, {60, 60}), true, 1},
        {InputEvent::TouchUp(0, {12, 10}), false, 0},
    };
    for (const Step& s : steps) {
        Input::Feed(s.event);
        EXPECT_EQ(Input::GetMouseButton(0), s.held);
        EXPECT_EQ(Input::touchCount(), s.fingers);
    }
    EXPECT_EQ(Input::mousePosition(), (Vector2{12, 10})) << "the second finger never moved the pointer";
}

TEST_F(InputTest, KeysWheelAndRightButton) {
    Input::SetKey(KeyCode::W, true);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    Input::Feed(InputEvent::MouseScroll({0, 0}, {0, 2}));
    Input::Feed(InputEvent::MouseDown({5, 5}, ui::PointerButton::Right));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.2f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Sideways"), 0.0f);
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
    EXPECT_TRUE(Input::GetMouseButton(1));
    Input::SetKey(KeyCode::W, false);
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
}

}  // namespace
}  // namespace engine
