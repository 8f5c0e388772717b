/*
 * Checks that UiDriver acts on controls the way a player's pointer and keys would. The driver
 * shares the fixture's event system; a test lets it click, type or drag, runs a frame and then
 * reads what the controls reported. Those effects are checked after Frame(), so a new test should
 * step before asserting too.
 */
#include <string>

#include "engine/tests/ui_fixture.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/events/UiDriver.h"

namespace engine::ui {
namespace {

using testing::UiTest;

class Dragged : public Component, public IDragHandler {
public:
    // Sums the movement, so the total can be checked however the drag is divided into events.
    void OnDrag(PointerEventData& e) override { moved += e.delta; }
    Vector2 moved;
};

class UiDriverTest : public UiTest {
protected:
    UiDriver driver{events};
};

TEST_F(UiDriverTest, ClicksWhatAPlayerCouldReach) {
    GameObject* canvas = MakeCanvas();
    Button* button = MakeButton(canvas, "Ok", {100, 100, 100, 40});
    MakeLabel(&button->gameObject(), "Label", {0, 0, 100, 40}, "OK");
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    EXPECT_TRUE(driver.IsReachable(button->gameObject()));
    driver.Click(button->gameObject());
    Frame();
    EXPECT_EQ(clicks, 1);

    // A full-screen background in front takes the press instead.
    Image* blocker = MakePanel(MakeCanvas(5, "Front"), "Blocker", {0, 0, 800, 600}, Color::clear());
    // Order 5 puts the blocker in front, and its clear colour does not stop it from catching the
    // pointer.
    EXPECT_FALSE(driver.IsReachable(button->gameObject()));
    driver.Click(button->gameObject());
    Frame();
    EXPECT_EQ(clicks, 1);
    blocker->gameObject().SetActive(false);
    driver.Click(button->gameObject());
    Frame();
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiDriverTest, TypesIntoTheFocusedFieldAndDrags) {
    GameObject* canvas = MakeCanvas();
    Image* box = MakePanel(canvas, "Field", {100, 300, 200, 30});
    auto* field = box->gameObject().AddComponent<InputField>();
    std::string submitted;
    field->onSubmit.AddListener([&](const std::string& t) { submitted = t; });
    // The click gives the field the focus that the typed text and Enter rely on.
    driver.Click(box->gameObject());
    driver.Type("player1");
    driver.Press(Key::Enter);
    Frame();
    EXPECT_EQ(submitted, "player1");

    Image* panel = MakePanel(canvas, "Panel", {400, 100, 100, 100});
    auto* dragged = panel->gameObject().AddComponent<Dragged>();
    driver.Drag(panel->gameObject(), {60, -30}, 3);
    Frame();
    EXPECT_NEAR(dragged->moved.x, 60.f, 1e-3f);
    EXPECT_NEAR(dragged->moved.y, -30.f, 1e-3f);
}

}  // namespace
}  // namespace engine::ui
