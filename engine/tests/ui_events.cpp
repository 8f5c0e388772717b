/*
 * Feeds pointer input through the event system and checks which controls react, in which order,
 * and who holds the selection. Tests queue events with Push() and deliver them with Frame(), or
 * use Click() for a move, press and release in one frame. Recorder components write their
 * callbacks into the fixture's log, which TakeLog() reads and empties. Because the log is shared,
 * it shows the order of callbacks across objects as well as within one.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/tests/ui_fixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/controls/ScrollRect.h"

namespace engine::ui {
namespace {

using testing::UiTest;

// Writes every pointer callback it receives into a shared log as "name:event".
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IDropHandler {
public:
    explicit Recorder(std::vector<std::string>* log) : log_(log) {}
    void OnPointerDown(PointerEventData&) override { Add("down"); }
    void OnPointerUp(PointerEventData&) override { Add("up"); }
    void OnPointerClick(PointerEventData&) override { Add("click"); }
    void OnPointerEnter(PointerEventData&) override { Add("enter"); }
    void OnPointerExit(PointerEventData&) override { Add("exit"); }
    void OnBeginDrag(PointerEventData&) override { Add("begin"); }
    // The delta is cut to whole numbers for the log, so tests that read it should move by whole
    // units.
    void OnDrag(PointerEventData& e) override {
        Add("drag(" + std::to_string(static_cast<int>(e.delta.x)) + "," +
            std::to_string(static_cast<int>(e.delta.y)) + ")");
    }
    void OnEndDrag(PointerEventData&) override { Add("end"); }
    void OnDrop(PointerEventData&) override { Add("drop"); }

private:
    void Add(const std::string& what) { log_->push_back(name() + ":" + what); }
    std::vector<std::string>* log_;
};

class EventSystemTest : public UiTest {
protected:
    Recorder* Record(Image* target) { return target->gameObject().AddComponent<Recorder>(&log); }
    // Swapping empties the shared log, so the next check sees just what happened after this one.
    std::vector<std::string> TakeLog() {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(EventSystemTest, ClickOnlyWhenReleasedOverThePressedControl) {
    GameObject* canvas = MakeCanvas();
    Record(MakePanel(canvas, "A", {0, 0, 100, 100}));
    Record(MakePanel(canvas, "B", {200, 0, 100, 100}));

    Click({50, 50});
    EXPECT_EQ(TakeLog(), (Log{"A:enter", "A:down", "A:up", "A:click"}));

    // Pressed on A, released on B: A hears the release, nobody clicks.
    Push(InputEvent::MouseDown({50, 50}));
    Push(InputEvent::MouseMove({250, 50}));
    Push(InputEvent::MouseUp({250, 50}));
    Frame();
    Log got = TakeLog();
    EXPECT_EQ(std::count(got.begin(), got.end(), "A:click"), 0);
    EXPECT_EQ(std::count(got.begin(), got.end(), "B:click"), 0);
    EXPECT_EQ(std::count(got.begin(), got.end(), "A:up"), 1);
    EXPECT_EQ(std::count(got.begin(), got.end(), "B:down"), 0);

    // Leaving and coming back before the release still clicks.
    Push(InputEvent::MouseDown({250, 50}));
    Push(InputEvent::MouseMove({500, 500}));
    Push(InputEvent::MouseMove({250, 50}));
    Push(InputEvent::MouseUp({250, 50}));
    Frame();
    got = TakeLog();
    EXPECT_EQ(std::count(got.begin(), got.end(), "B:click"), 1);
}

TEST_F(EventSystemTest, ButtonClicksThroughItsLabelButNotWhenLocked) {
    GameObject* canvas = MakeCanvas();
    Button* button = MakeButton(canvas, "Button", {100, 100, 200, 60});
    MakeLabel(&button->gameObject(), "Label", {0, 0, 200, 60}, "OK");
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // The label lies over the whole button, yet the click reaches the button behind it.
    Click({150, 130});
    EXPECT_EQ(clicks, 1);

    button->SetInteractable(false);
    Click({150, 130});
    EXPECT_EQ(clicks, 1);

    button->SetInteractable(true);
    // The button's own flag is back on, so the lock now comes from the group on the canvas above
    // it.
    canvas->AddComponent<CanvasGroup>()->SetInteractable(false);
    Click({150, 130});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->IsInteractable());
}

TEST_F(EventSystemTest, CanvasGroupsLockAndUnlockBelowThem) {
    GameObject* canvas = MakeCanvas();
    Image* panel = MakePanel(canvas, "Panel", {0, 0, 300, 300});
    auto* outer = panel->gameObject().AddComponent<CanvasGroup>();
    Button* plain = MakeButton(&panel->gameObject(), "Plain", {0, 0, 50, 50});
    Image* island = MakePanel(&panel->gameObject(), "Island", {100, 0, 100, 100});
    auto* inner = island->gameObject().AddComponent<CanvasGroup>();
    Button* own = MakeButton(&island->gameObject(), "Own", {0, 0, 50, 50});
    outer->SetInteractable(false);
    EXPECT_FALSE(plain->IsInteractable());
    EXPECT_FALSE(own->IsInteractable());
    inner->SetIgnoreParentGroups(true);
    EXPECT_TRUE(own->IsInteractable());
    inner->SetEnabled(false);  // a disabled group has no say
    // Switching the inner group off also drops its ignore flag, so the outer lock reaches Own
    // again.
    EXPECT_FALSE(own->IsInteractable());
    outer->SetInteractable(true);
    EXPECT_TRUE(plain->IsInteractable());
}

TEST_F(EventSystemTest, DragReportsDeltasAndEnterExitWhileDragging) {
    GameObject* canvas = MakeCanvas();
    Record(MakePanel(canvas, "Handle", {0, 0, 100, 100}));
    Record(MakePanel(canvas, "Target", {300, 0, 100, 100}));

    Push(InputEvent::MouseMove({50, 50}));
    Push(InputEvent::MouseDown({50, 50}));
    Push(InputEvent::MouseMove({53, 50}));   // under the threshold: no drag yet
    Push(InputEvent::MouseMove({70, 60}));   // begins, with the movement since the last event
    Push(InputEvent::MouseMove({350, 60}));  // over the target while dragging
    Push(InputEvent::MouseMove({350, 40}));
    Push(InputEvent::MouseUp({350, 40}));
    Frame();
    // The first drag reports (70, 60) - (53, 50) = (17, 10); the 3 units moved below the threshold
    // stay unreported. Over the target, exit and enter come before the drag of the same move. On
    // release the order is up, drop, end, with no click since the pointer has left Handle.
    EXPECT_EQ(TakeLog(), (Log{"Handle:enter", "Handle:down", "Handle:begin", "Handle:drag(17,10)",
                              "Handle:exit", "Target:enter", "Handle:drag(280,0)", "Handle:drag(0,-20)",
                              "Handle:up", "Target:drop", "Handle:end"}));
}

TEST_F(EventSystemTest, EnterAndExitFollowTheHierarchy) {
    GameObject* canvas = MakeCanvas();
    Image* outer = MakePanel(canvas, "Outer", {0, 0, 300, 300});
    Record(outer);
    Record(MakePanel(&outer->gameObject(), "Inner", {100, 100, 50, 50}));
    Push(InputEvent::MouseMove({10, 10}));
    Push(InputEvent::MouseMove({120, 120}));
    Push(InputEvent::MouseMove({10, 10}));
    Push(InputEvent::MouseMove({700, 500}));
    Frame();
    // Inner lies within Outer, so reaching it adds an enter without an Outer exit, and coming back
    // gives no second Outer enter. The moves queued in one frame are handled one after another,
    // not merged.
    EXPECT_EQ(TakeLog(), (Log{"Outer:enter", "Inner:enter", "Inner:exit", "Outer:exit"}));
}

TEST_F(EventSystemTest, RestingMouseSeesWhatAppearsAndVanishesUnderIt) {
    GameObject* canvas = MakeCanvas();
    Image* popup = MakePanel(canvas, "Popup", {0, 0, 100, 100});
    Record(popup);
    popup->gameObject().SetActive(false);
    // This is the one mouse event of the test. The later enter and exit come from frames without
    // input, so hover has to be worked out again even when the mouse rests.
    Push(InputEvent::MouseMove({50, 50}));
    Frame();
    EXPECT_TRUE(TakeLog().empty());
    popup->gameObject().SetActive(true);
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"Popup:enter"}));
    popup->rectTransform()->SetAnchoredPosition({300, 300});
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"Popup:exit"}));
}

TEST_F(EventSystemTest, LiftedFingerLeavesEverything) {
    GameObject* canvas = MakeCanvas();
    Record(MakePanel(canvas, "A", {0, 0, 100, 100}));
    Push(InputEvent::TouchDown(0, {10, 10}));
    Push(InputEvent::TouchUp(0, {10, 10}));
    Frame();
    // A touch ends with an exit because a lifted finger hovers over nothing, while the mouse click
    // in the first test leaves A entered. The pointer's record goes too, so pointer(0) is null
    // afterwards.
    EXPECT_EQ(TakeLog(), (Log{"A:enter", "A:down", "A:up", "A:click", "A:exit"}));
    EXPECT_EQ(events.pointer(0), nullptr);
}

TEST_F(EventSystemTest, TwoFingersPressTwoControls) {
    GameObject* canvas = MakeCanvas();
    Button* a = MakeButton(canvas, "A", {0, 0, 100, 100});
    Button* b = MakeButton(canvas, "B", {200, 0, 100, 100});
    int ca = 0, cb = 0;
    a->onClick.AddListener([&] { ++ca; });
    b->onClick.AddListener([&] { ++cb; });
    // The second finger lifts first, so each release must find the press of its own pointer id.
    // With one shared press, a button would miss its click.
    Push(InputEvent::TouchDown(0, {10, 10}));
    Push(InputEvent::TouchDown(1, {210, 10}));
    Push(InputEvent::TouchUp(1, {210, 10}));
    Push(InputEvent::TouchUp(0, {10, 10}));
    Frame();
    EXPECT_EQ(ca, 1);
    EXPECT_EQ(cb, 1);
}

TEST_F(EventSystemTest, RaycastAllIsFrontToBack) {
    GameObject* back = MakeCanvas(0, "Back");
    GameObject* front = MakeCanvas(5, "Front");
    MakePanel(back, "BackPanel", {0, 0, 200, 200});
    Image* first = MakePanel(back, "First", {0, 0, 100, 100});
    MakePanel(&first->gameObject(), "FirstChild", {0, 0, 50, 50});
    MakePanel(back, "Second", {0, 0, 100, 100});
    MakePanel(front, "Overlay", {0, 0, 300, 300});
    // The panels from here on contain (10, 10) and are later siblings than Second, so they would
    // be hit before it if their settings did not rule them out. BlockedChild has no setting of its
    // own and is left out through its parent's group.
    MakePanel(back, "NoTarget", {0, 0, 100, 100})->SetRaycastTarget(false);
    MakePanel(back, "Hidden", {0, 0, 100, 100})->gameObject().SetActive(false);
    MakePanel(back, "Disabled", {0, 0, 100, 100})->SetEnabled(false);
    Image* blocked = MakePanel(back, "Blocked", {0, 0, 100, 100});
    blocked->gameObject().AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    MakePanel(&blocked->gameObject(), "BlockedChild", {0, 0, 100, 100});
    Frame();

    std::vector<std::string> names;
    for (const auto& hit : events.RaycastAll({10, 10})) {
        names.push_back(hit.gameObject->name());
    }
    // Front canvas first, then within Back the later sibling before the earlier and a child before
    // its parent: the reverse of the drawing order.
    EXPECT_EQ(names, (Log{"Overlay", "Second", "FirstChild", "First", "BackPanel"}));

    // Raising the back canvas above the front one puts its elements first.
    back->GetComponent<Canvas>()->SetSortingOrder(10);
    names.clear();
    for (const auto& hit : events.RaycastAll({10, 10})) {
        names.push_back(hit.gameObject->name());
    }
    EXPECT_EQ(names.front(), "Second");
    EXPECT_EQ(names.back(), "Overlay");

    // Sibling order decides within a parent.
    first->rectTransform()->SetAsLastSibling();
    EXPECT_EQ(events.RaycastAll({10, 10}).front().gameObject->name(), "FirstChild");
}

TEST_F(EventSystemTest, DraggingAScrollViewCancelsTheButtonInside) {
    GameObject* canvas = MakeCanvas();
    Image* view = MakePanel(canvas, "View", {0, 0, 200, 200});
    auto* scroll = view->gameObject().AddComponent<ScrollRect>();
    // Content is 400 high in a view of 200 and starts at y -200, so its top edge meets the view's
    // and 200 units can be scrolled. Item, at 250 within it, covers y 50 to 100 in the view, where
    // the press at (100, 70) hits it.
    RectTransform* content = MakeRect(&view->gameObject(), "Content", {0, -200, 200, 400});
    scroll->SetContent(content);
    scroll->horizontal = false;
    // Without inertia the content stays where the drag left it, which the check after the release
    // relies on.
    scroll->inertia = false;
    Button* button = MakeButton(&content->gameObject(), "Item", {0, 250, 200, 50});
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    Push(InputEvent::MouseDown({100, 70}));
    Frame();
    // Pointer -1 is the mouse. One press picks two targets: the button for the click and the view,
    // further up the tree, for the drag.
    ASSERT_NE(events.pointer(-1), nullptr);
    EXPECT_EQ(events.pointer(-1)->pointerDrag.get(), &view->gameObject());
    EXPECT_EQ(events.pointer(-1)->pointerPress.get(), &button->gameObject());
    Push(InputEvent::MouseMove({100, 100}));
    Frame();
    EXPECT_TRUE(scroll->isDragging());
    // Moving up by 30 takes the content from -200 to -170. With 200 units to scroll, 170 / 200 =
    // 0.85, where 1 is the top.
    EXPECT_NEAR(content->anchoredPosition().y, -170.f, 1e-3f) << "during";
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.85f, 1e-3f);
    Push(InputEvent::MouseUp({100, 100}));
    Frame();
    // The content moved along with the pointer, so the release still lands on Item; it is the drag
    // that cancels the click.
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(content->anchoredPosition().y, -170.f, 1e-3f);
    EXPECT_FALSE(button->isPointerDown());

    // A tap without movement still clicks.
    Click({100, 100});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, EventsQueuedBeforeAFrameWaitForIt) {
    GameObject* canvas = MakeCanvas();
    Button* button = MakeButton(canvas, "B", {0, 0, 100, 100});
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Push(InputEvent::MouseDown({10, 10}));
    Push(InputEvent::MouseUp({10, 10}));
    EXPECT_EQ(clicks, 0);
    Frame();
    EXPECT_EQ(clicks, 1);
}

// Logs selection changes; on deselect it can hand the selection to another object.
class SelectionProbe : public Component, public ISelectHandler, public IDeselectHandler {
public:
    explicit SelectionProbe(std::vector<std::string>* log) : log_(log) {}
    void OnSelect() override { log_->push_back(name() + ":select"); }
    void OnDeselect() override {
        log_->push_back(name() + ":deselect");
        // Clears the target before using it, so the hand-off happens once even though
        // SetSelectedGameObject is entered again from within its own call.
        if (GameObject* next = std::exchange(handOffTo, nullptr)) {
            EventSystem::current()->SetSelectedGameObject(next);
        }
    }
    GameObject* handOffTo = nullptr;

private:
    std::vector<std::string>* log_;
};

TEST_F(EventSystemTest, SelectionChosenByADeselectHandlerWins) {
    GameObject* canvas = MakeCanvas();
    auto probe = [&](const char* name) {
        return MakePanel(canvas, name, {0, 0, 10, 10})->gameObject().AddComponent<SelectionProbe>(&log);
    };
    SelectionProbe* first = probe("First");
    SelectionProbe* asked = probe("Asked");
    SelectionProbe* chosen = probe("Chosen");
    events.SetSelectedGameObject(&first->gameObject());
    first->handOffTo = &chosen->gameObject();
    TakeLog();
    // First's deselect handler selects Chosen while this request for Asked is still running. The
    // nested choice stands, and the outer call must not select Asked afterwards, so Asked logs
    // nothing.
    events.SetSelectedGameObject(&asked->gameObject());
    EXPECT_EQ(TakeLog(), (Log{"First:deselect", "Chosen:select"}));
    EXPECT_EQ(events.currentSelectedGameObject(), &chosen->gameObject());
    events.SetSelectedGameObject(nullptr);
    EXPECT_EQ(TakeLog(), (Log{"Chosen:deselect"}));
}

// Uses plain TEST because the fixture creates an event system of its own, which would take part in
// what current() returns.
TEST(EventSystemCurrentTest, EventSystemsEndingOutOfOrderLeaveTheLiveOneCurrent) {
    Engine engine;
    auto first = std::make_unique<EventSystem>(engine);
    auto second = std::make_unique<EventSystem>(engine);
    EXPECT_EQ(EventSystem::current(), second.get());
    // Ending the older system must leave current() alone; a destructor that reset it
    // unconditionally would fail here.
    first.reset();
    EXPECT_EQ(EventSystem::current(), second.get());
    second.reset();
    EXPECT_EQ(EventSystem::current(), nullptr);
}

}  // namespace
}  // namespace engine::ui
