// The items fixture with the pointer: an event system over the screen, a driver that taps and
// drags where a player would, and the bag window open on the character's items.
#pragma once

#include <memory>

#include "core/ui/window/UIWindow.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/UiDriver.h"
#include "items/tests/ItemsFixture.h"
#include "items/widgets/UIItemBasev2.h"

namespace game::testing {

class WindowTest : public ItemsTest {
protected:
    void SetUp() override {
        ItemsTest::SetUp();
        events = std::make_unique<engine::ui::EventSystem>(engine);
        driver = std::make_unique<engine::ui::UiDriver>(*events);
    }
    void TearDown() override {
        driver.reset();
        events.reset();
        ItemsTest::TearDown();
    }
    void Open(const std::vector<std::pair<int32_t, int32_t>>& slots) {
        GiveItems(slots);
        bag->gameObject().GetComponent<UIWindow>()->Open();
        Frames(3);
    }
    void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) {
            Step(dt);
        }
    }
    engine::GameObject& SlotObject(int32_t slot) {
        return bag->_itemList[static_cast<std::size_t>(slot)]->gameObject();
    }
    engine::Vector2 Center(engine::GameObject& object) { return engine::ui::UiDriver::CenterOf(object); }
    void Tap(int32_t slot) {
        driver->Tap(Center(SlotObject(slot)));
        Step();
    }
    void DragTo(int32_t from, engine::Vector2 to) {
        driver->Drag(SlotObject(from), to - Center(SlotObject(from)), 6);
        Step();
    }
    void DragSlot(int32_t from, int32_t to) { DragTo(from, Center(SlotObject(to))); }

    std::unique_ptr<engine::ui::EventSystem> events;
    std::unique_ptr<engine::ui::UiDriver> driver;
};

}  // namespace game::testing
