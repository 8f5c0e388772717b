#include <vector>

#include "engine/tests/ui_fixture.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/controls/ScrollRect.h"

namespace engine::ui {
namespace {

using testing::UiTest;

// A 200 x 100 view at (100, 100) over a 200 x 400 list whose top starts at the view's top.
class ScrollRectTest : public UiTest {
protected:
    void SetUp() override {
        GameObject* canvas = MakeCanvas();
        Image* view = MakePanel(canvas, "View", {100, 100, 200, 100});
        view->gameObject().AddComponent<RectMask2D>();
        scroll = view->gameObject().AddComponent<ScrollRect>();
        GameObject* go = GameObject::Create("Content", &view->gameObject());
        content = go->AddComponent<RectTransform>();
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 400});
        scroll->SetContent(content);
        scroll->horizontal = false;
        scroll->onValueChanged.AddListener([this](Vector2 p) { seen.push_back(p.y); });
    }
    float Top() const { return content->worldRect().yMax(); }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<float> seen;
};

TEST_F(ScrollRectTest, NormalizedPositionRunsFromBottomToTop) {
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.f, 1e-4f);  // showing the top
    scroll->SetVerticalNormalizedPosition(0.f);
    EXPECT_NEAR(content->worldRect().yMin(), 100.f, 1e-3f);  // the bottom of the list at the view's bottom
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(Top(), 200.f + 150.f, 1e-3f);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen.back(), 0.5f, 1e-4f);
}

TEST_F(ScrollRectTest, DragIsClampedToTheContent) {
    Push(InputEvent::MouseDown({150, 150}));
    Push(InputEvent::MouseMove({150, 250}));  // drag up by 100: shows further down
    Frame();
    EXPECT_NEAR(Top(), 300.f, 1e-3f);
    Push(InputEvent::MouseMove({150, 900}));  // far past the end
    Push(InputEvent::MouseUp({150, 900}));
    Frame();
    EXPECT_NEAR(content->worldRect().yMin(), 100.f, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.f, 1e-4f);
    // Dragging down past the top stops at the top.
    Push(InputEvent::MouseDown({150, 150}));
    Push(InputEvent::MouseMove({150, -800}));
    Push(InputEvent::MouseUp({150, -800}));
    Frame();
    EXPECT_NEAR(Top(), 200.f, 1e-3f);
}

TEST_F(ScrollRectTest, WheelScrollsBySensitivity) {
    scroll->scrollSensitivity = 20.f;
    Push(InputEvent::MouseScroll({150, 150}, {0, -2}));  // wheel towards the player: further down
    Frame();
    EXPECT_NEAR(Top(), 240.f, 1e-3f);
    Push(InputEvent::MouseScroll({150, 150}, {0, 5}));
    Frame();
    EXPECT_NEAR(Top(), 200.f, 1e-3f);
    // A wheel outside the view does nothing.
    Push(InputEvent::MouseScroll({500, 500}, {0, -2}));
    Frame();
    EXPECT_NEAR(Top(), 200.f, 1e-3f);
}

TEST_F(ScrollRectTest, ContentSmallerThanTheViewStaysAtItsPivot) {
    content->SetSizeDelta({0, 60});
    scroll->SetVerticalNormalizedPosition(0.f);
    Frame();
    EXPECT_NEAR(Top(), 200.f, 1e-3f);
    Push(InputEvent::MouseScroll({150, 150}, {0, -3}));
    Frame();
    EXPECT_NEAR(Top(), 200.f, 1e-3f);
}

TEST_F(ScrollRectTest, ReleasedDragGlidesOnAndStopsAtTheEnd) {
    // Two frames of dragging up by 10 pixels a frame, then the finger lets go.
    Push(InputEvent::MouseDown({150, 150}));
    Push(InputEvent::MouseMove({150, 165}));
    Frame();
    Push(InputEvent::MouseMove({150, 175}));
    Frame();
    Push(InputEvent::MouseUp({150, 175}));
    Frame();
    float released = Top();
    EXPECT_GT(scroll->velocity().y, 0.f);
    std::vector<float> steps;
    for (int i = 0; i < 10; ++i) {
        float before = Top();
        Frame();
        steps.push_back(Top() - before);
    }
    EXPECT_GT(Top(), released);              // it went on
    EXPECT_GT(steps.front(), steps.back());  // slowing down
    for (int i = 0; i < 600; ++i) {
        Frame();
    }
    EXPECT_EQ(scroll->velocity(), Vector2(0, 0));
    EXPECT_LE(content->worldRect().yMin(), 100.f + 1e-3f);  // never past the end

    // Without inertia the content stops with the finger.
    scroll->inertia = false;
    scroll->SetVerticalNormalizedPosition(1.f);
    Push(InputEvent::MouseDown({150, 150}));
    Push(InputEvent::MouseMove({150, 165}));
    Frame();
    Push(InputEvent::MouseMove({150, 175}));
    Frame();
    Push(InputEvent::MouseUp({150, 175}));
    Frame();
    float stopped = Top();
    Frame();
    EXPECT_FLOAT_EQ(Top(), stopped);
}

TEST_F(ScrollRectTest, GlideIntoTheEndStopsThere) {
    scroll->SetVerticalNormalizedPosition(0.1f);
    Push(InputEvent::MouseDown({150, 150}));
    Push(InputEvent::MouseMove({150, 165}));
    Frame();
    Push(InputEvent::MouseMove({150, 185}));
    Frame();
    Push(InputEvent::MouseUp({150, 185}));
    for (int i = 0; i < 120; ++i) {
        Frame();
    }
    EXPECT_NEAR(content->worldRect().yMin(), 100.f, 1e-3f);
    EXPECT_EQ(scroll->velocity(), Vector2(0, 0));
}

TEST_F(ScrollRectTest, UnrestrictedMovementIsNotClamped) {
    scroll->movementType = ScrollRect::MovementType::Unrestricted;
    Push(InputEvent::MouseScroll({150, 150}, {0, 10}));
    Frame();
    EXPECT_NEAR(Top(), 0.f, 1e-3f);
}

}  // namespace
}  // namespace engine::ui
