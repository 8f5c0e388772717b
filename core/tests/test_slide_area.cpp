// The slide area hands each drag's movement to every listener still subscribed.
#include <gtest/gtest.h>

#include <vector>

#include "core/ui/widgets/UISlideArea.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/events/EventSystem.h"

namespace {

using engine::GameObject;
using engine::Vector2;

TEST(SlideAreaTest, ADragReachesEveryListenerUntilItLeaves) {
    engine::Engine engine;
    engine::ui::Screen::SetSize(1920.f, 1080.f);
    // Input pushed to this queue is handled during the engine's step, so each push in this test is
    // followed by one.
    engine::ui::EventSystem events(engine);
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    canvas->AddComponent<engine::ui::RectTransform>()->StretchToParent();
    GameObject* object = GameObject::Create("SlideArea", canvas);
    object->AddComponent<engine::ui::RectTransform>()->SetSizeDelta({400.f, 400.f});
    object->AddComponent<engine::ui::Image>();
    auto* area = object->AddComponent<game::UISlideArea>();
    std::vector<Vector2> first;
    std::vector<Vector2> second;
    area->OnDragging.Add([&](Vector2 d) { first.push_back(d); });
    // The returned value identifies this listener and is what Remove needs later.
    const std::size_t leaving = area->OnDragging.Add([&](Vector2 d) { second.push_back(d); });

    // Stepping after each single move keeps the moves in separate frames, so they are reported one
    // by one.
    const auto drag = [&](Vector2 to) {
        events.queue().Push(engine::ui::InputEvent::MouseMove(to));
        engine.Step(0.016f);
    };
    events.queue().Push(engine::ui::InputEvent::MouseDown({960.f, 540.f}));
    engine.Step(0.016f);
    drag({1000.f, 540.f});
    drag({1030.f, 550.f});
    // Leaves after the second move, so this listener misses just the move back to x 1010.
    area->OnDragging.Remove(leaving);
    drag({1010.f, 550.f});
    events.queue().Push(engine::ui::InputEvent::MouseUp({1010.f, 550.f}));
    engine.Step(0.016f);

    // Each report is the movement since the one before, not since the press.
    ASSERT_FALSE(first.empty());
    // The last move runs from x 1030 to 1010, hence -20. Measured from the press at 960 it would
    // be 50.
    EXPECT_NEAR(first.back().x, -20.f, 1e-3f);
    EXPECT_NEAR(first.back().y, 0.f, 1e-3f);
    Vector2 total{};
    for (const Vector2& d : first) {
        total = total + d;
    }
    // The steps 40, 30 and -20 add up to 50 across, and 0, 10 and 0 to 10 down: the last point
    // minus the press point.
    EXPECT_NEAR(total.x, 50.f, 1e-3f);
    EXPECT_NEAR(total.y, 10.f, 1e-3f);
    EXPECT_EQ(second.size() + 1, first.size()) << "the one who left hears nothing more";
}

}  // namespace
