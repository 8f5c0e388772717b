/*
 * Checks windows that open and close, groups that track one active window, panels that slide a
 * window in and out, and the registry that looks up the window of an object. Tests build windows
 * with MakeWindow, may join them with MakeGroup, and then call Open or Close. A group follows the
 * events of its members and raises its own state event, which the fixture counts in
 * `stateChanges`. Plain windows show and hide within the call, while sliding ones need engine
 * steps to finish.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/ui/window/UIAnimatedPanel.h"
#include "core/ui/window/UIWindow.h"
#include "core/ui/window/UIWindowRegistry.h"
#include "core/ui/window/UIWindowsBehaviour.h"
#include "engine/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/controls/Button.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::ui::RectTransform;
using game::UIAnimatedPanel;
using game::UIWindow;
using game::UIWindowRegistry;
using game::UIWindowsBehaviour;

// Step length in seconds. In these tests a slide is still under way after two frames and finished
// after six, which is 0.3 seconds.
constexpr float kFrame = 0.05f;
const Vector2 kOpenAt{0.f, 0.f};
// The closed place lies 800 to the left, so a larger x is nearer to the open end, and an x above 0
// is beyond it.
const Vector2 kClosedAt{-800.f, 0.f};

class WindowTest : public ::testing::Test {
protected:
    // The size is set through a static call, so each test sets it anew and does not depend on what
    // ran earlier.
    void SetUp() override { engine::ui::Screen::SetSize(1920.f, 1080.f); }

    // A hidden window under `parent`, optionally sliding in through a panel on its own object.
    UIWindow* MakeWindow(const std::string& name, GameObject* parent, bool toggle = false,
                         bool animated = false, bool startShown = false) {
        // The scope lasts until the function returns, so it covers the setting of every field and
        // of the active state. A panel starts its slide on waking and needs its rect and both
        // positions by then.
        engine::Engine::BuildScope scope;
        GameObject* object = GameObject::Create(name, parent);
        auto* rect = object->AddComponent<RectTransform>();
        rect->SetSizeDelta({400.f, 300.f});
        auto* window = object->AddComponent<UIWindow>();
        window->_useToggle = toggle;
        if (animated) {
            auto* panel = object->AddComponent<UIAnimatedPanel>();
            panel->_rectTransform = rect;
            panel->_openPosition = kOpenAt;
            panel->_closePosition = kClosedAt;
            window->_animatedPanel = panel;
        }
        // With `startShown` false the panel has not woken when the window is returned; it wakes
        // when the window is first shown.
        object->SetActive(startShown);
        return window;
    }

    // A group on an always-shown root holding the windows made so far under it.
    UIWindowsBehaviour* MakeGroup(GameObject* root, const std::vector<UIWindow*>& members) {
        engine::Engine::BuildScope scope;
        auto* group = root->AddComponent<UIWindowsBehaviour>();
        for (UIWindow* w : members)
            group->_windows.emplace_back(w);
        // Counts every state event of the group. Tests set the counter back to 0 just before the
        // action they measure.
        group->OnWindowsStateChanged.Add([this] { ++stateChanges; });
        return group;
    }

    void Run(float seconds) {
        // The small slack keeps float rounding from adding a frame. Run(0.1f) steps at t = 0 and
        // 0.05 and then stops, because 0.1 is not below 0.0999.
        for (float t = 0.f; t < seconds - 1e-4f; t += kFrame)
            engine_.Step(kFrame);
    }

    static Vector2 PositionOf(UIWindow* w) { return RectTransform::Of(w->gameObject())->anchoredPosition(); }

    engine::Engine engine_;
    int stateChanges = 0;
};

// Members A and B of one group, driven through the rows of the group's state table.
enum class Step { OpenA, OpenB, CloseA, CloseB };

// One row of the table: a starting state, a single action, and what must hold after it.
struct GroupCase {
    const char* name;
    bool aOnlyManualClose;
    std::vector<Step> before;  // brings the group into its starting state (not counted)
    Step action;
    const char* activeAfter;  // "A", "B" or ""
    int stateEvents;
    bool aShown;
    bool bShown;
};

class WindowGroupTable : public WindowTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(WindowGroupTable, FollowsTheStateTable) {
    const GroupCase& c = GetParam();
    GameObject* root = GameObject::Create("Windows");
    root->AddComponent<RectTransform>();
    UIWindow* a = MakeWindow("A", root);
    UIWindow* b = MakeWindow("B", root);
    a->OnlyManuelClose = c.aOnlyManualClose;
    UIWindowsBehaviour* group = MakeGroup(root, {a, b});
    // Joining a group also sets the member's link back to it. Without that link the rest of the
    // test would mean little, so a failure ends it here.
    ASSERT_EQ(a->CurrentWindowsBehaviour.get(), group);

    auto apply = [&](Step s) {
        switch (s) {
            case Step::OpenA:
                a->Open();
                break;
            case Step::OpenB:
                b->Open();
                break;
            case Step::CloseA:
                a->Close();
                break;
            case Step::CloseB:
                b->Close();
                break;
        }
    };
    for (Step s : c.before)
        apply(s);
    // Drops the events raised while reaching the starting state, so that only those of the action
    // are counted.
    stateChanges = 0;
    apply(c.action);

    // Built as a std::string so that the comparison below is by text and not by pointer. An empty
    // string means that no member is active.
    const std::string active = group->ActiveWindow() == a ? "A" : group->ActiveWindow() == b ? "B" : "";
    EXPECT_EQ(active, c.activeAfter);
    EXPECT_EQ(stateChanges, c.stateEvents);
    EXPECT_EQ(a->IsShown(), c.aShown);
    EXPECT_EQ(b->IsShown(), c.bShown);
}

// Opening B while A is active gives two state events, one for A closing and one for B becoming
// active. When A may only be closed by hand, B's Open is refused and gives none. The names in the
// rows become test names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, WindowGroupTable,
    ::testing::Values(
        GroupCase{"FirstOpenBecomesActive", false, {}, Step::OpenA, "A", 1, true, false},
        GroupCase{"OpeningAnotherClosesTheActive", false, {Step::OpenA}, Step::OpenB, "B", 2, false, true},
        GroupCase{"ManualCloseActiveRefusesOthers", true, {Step::OpenA}, Step::OpenB, "A", 0, true, false},
        GroupCase{"ActiveClosing", false, {Step::OpenA}, Step::CloseA, "", 1, false, false},
        GroupCase{
            "ManualCloseWindowStillClosesOnRequest", true, {Step::OpenA}, Step::CloseA, "", 1, false, false},
        GroupCase{"HiddenMemberClosingChangesNothing",
                  false,
                  {Step::OpenA, Step::OpenB, Step::OpenA},
                  Step::CloseB,
                  "A",
                  0,
                  true,
                  false},
        GroupCase{"ReopeningTheActiveDoesNothing", false, {Step::OpenA}, Step::OpenA, "A", 0, true, false}),
    [](const ::testing::TestParamInfo<GroupCase>& p) { return std::string(p.param.name); });

TEST_F(WindowTest, ClosingAShownNonActiveMemberRaisesOneStateEvent) {
    GameObject* root = GameObject::Create("Windows");
    UIWindow* a = MakeWindow("A", root);
    // The group never heard this window open, so it does not count as active, and opening A does
    // not close it. Closing it later still raises a state event, although A stays active
    // throughout.
    UIWindow* b = MakeWindow("B", root, false, false, true);  // shown by the layout, never opened
    UIWindowsBehaviour* group = MakeGroup(root, {a, b});
    a->Open();
    stateChanges = 0;
    b->Close();
    EXPECT_EQ(group->ActiveWindow(), a);
    EXPECT_EQ(stateChanges, 1);
    EXPECT_FALSE(b->IsShown());
}

TEST_F(WindowTest, OpeningTwiceWithoutToggleRaisesOneEvent) {
    UIWindow* w = MakeWindow("Inventory", nullptr);
    int opened = 0;
    w->OnWindowOpening.Add([&](UIWindow& sender) {
        EXPECT_EQ(&sender, w);
        ++opened;
    });
    w->Open();
    // On a window that is already shown and has no toggle, a second Open is ignored and raises no
    // event.
    w->Open();
    EXPECT_TRUE(w->IsShown());
    EXPECT_EQ(opened, 1);
}

TEST_F(WindowTest, ToggleOpenOnAShownWindowClosesItAndClearsTheGroup) {
    GameObject* root = GameObject::Create("Windows");
    UIWindow* w = MakeWindow("Map", root, true);
    UIWindowsBehaviour* group = MakeGroup(root, {w});
    int closed = 0;
    w->OnWindowClosing.Add([&](UIWindow&) { ++closed; });
    w->Open();
    ASSERT_EQ(group->ActiveWindow(), w);
    // With toggle set, Open on a shown window acts as Close: the closing event is raised, and the
    // group gives up its active window.
    w->Open();
    EXPECT_FALSE(w->IsShown());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(group->ActiveWindow(), nullptr);
}

TEST_F(WindowTest, CloseOnAHiddenToggleWindowShowsItQuietly) {
    GameObject* root = GameObject::Create("Windows");
    UIWindow* a = MakeWindow("A", root);
    UIWindow* t = MakeWindow("T", root, true);
    UIWindowsBehaviour* group = MakeGroup(root, {a, t});
    a->Open();
    stateChanges = 0;
    int events = 0;
    t->OnWindowOpening.Add([&](UIWindow&) { ++events; });
    t->OnWindowClosing.Add([&](UIWindow&) { ++events; });
    // Toggle also works the other way, so Close on a hidden window shows it. Neither window event
    // is raised, so the group does not learn of it and A remains the active one.
    t->Close();
    EXPECT_TRUE(t->IsShown());
    EXPECT_EQ(events, 0);
    EXPECT_EQ(stateChanges, 0);
    EXPECT_EQ(group->ActiveWindow(), a);
}

TEST_F(WindowTest, CloseOnAHiddenPlainWindowDoesNothing) {
    UIWindow* w = MakeWindow("Plain", nullptr);
    int closed = 0;
    w->OnWindowClosing.Add([&](UIWindow&) { ++closed; });
    w->Close();
    EXPECT_FALSE(w->IsShown());
    EXPECT_EQ(closed, 0);
}

TEST_F(WindowTest, HiddenParentMeansHiddenWindow) {
    GameObject* screen = GameObject::Create("Screen");
    UIWindow* w = MakeWindow("Warehouse", screen, false, false, true);
    EXPECT_TRUE(w->IsShown());
    // Only the parent is hidden here. IsShown has to take the parents into account, not just the
    // window's own active flag.
    screen->SetActive(false);
    EXPECT_FALSE(w->IsShown());
}

TEST_F(WindowTest, CloseButtonClosesTheWindow) {
    engine::ui::Button* button = nullptr;
    UIWindow* w = nullptr;
    {
        // This outer scope is still open when the one inside MakeWindow ends, which leaves time to
        // add the button and assign `_btnClose` before building is over.
        engine::Engine::BuildScope scope;
        w = MakeWindow("Trade", nullptr);
        GameObject* closeObject = GameObject::Create("Close", &w->gameObject());
        closeObject->AddComponent<RectTransform>();
        button = closeObject->AddComponent<engine::ui::Button>();
        w->_btnClose = button;
    }
    w->Open();
    button->Click();
    EXPECT_FALSE(w->IsShown());
    // A second round shows that the button still works after the window has been hidden and shown
    // again.
    w->Open();
    button->Click();
    EXPECT_FALSE(w->IsShown());
}

TEST_F(WindowTest, GroupRefusesTheOpeningEventWhileAManualCloseWindowIsActive) {
    GameObject* root = GameObject::Create("Windows");
    UIWindow* a = MakeWindow("A", root);
    UIWindow* b = MakeWindow("B", root, false, false, true);
    a->OnlyManuelClose = true;
    UIWindowsBehaviour* group = MakeGroup(root, {a, b});
    a->Open();
    stateChanges = 0;
    // While A is active and closes only by hand, other members may not open, but A itself still
    // passes the check.
    EXPECT_FALSE(group->CanOpen(*b));
    EXPECT_TRUE(group->CanOpen(*a));
    // Calls the group's handler directly, skipping the window's own Open. The handler must refuse
    // by itself, and it leaves B shown as it was instead of hiding it.
    group->HandleWindowOpening(*b);
    EXPECT_EQ(group->ActiveWindow(), a);
    EXPECT_EQ(stateChanges, 0);
    EXPECT_TRUE(a->IsShown());
    EXPECT_TRUE(b->IsShown());
}

TEST_F(WindowTest, ADestroyedGroupNoLongerHearsItsMembers) {
    GameObject* root = GameObject::Create("Windows");
    UIWindow* a = MakeWindow("A", root);
    // The group gets an object of its own, so that destroying it leaves window A alive.
    GameObject* groupObject = GameObject::Create("Group");
    UIWindowsBehaviour* group = MakeGroup(groupObject, {a});
    engine::Destroy(groupObject);
    // Destroy takes effect during a step, so the link and the subscriptions are checked only after
    // this.
    engine_.Step(kFrame);
    EXPECT_EQ(a->CurrentWindowsBehaviour.get(), nullptr);
    EXPECT_EQ(a->OnWindowOpening.size(), 0u);
    a->Open();  // must not reach the freed group
    EXPECT_TRUE(a->IsShown());
    (void)group;
}

// Sliding windows.

TEST_F(WindowTest, PanelWithCloseOnAwakeSlidesClosedOnceAtCreation) {
    // The window starts shown, so its panel wakes during creation and begins its closing slide
    // from the open position.
    UIWindow* w = MakeWindow("Settings", nullptr, false, true, true);
    auto* panel = w->_animatedPanel.get();
    EXPECT_TRUE(panel->IsAniming());
    EXPECT_EQ(PositionOf(w), kOpenAt);
    // Two frames in, the slide is still running. The window counts as shown until the slide ends,
    // and only then is it hidden.
    Run(0.1f);
    EXPECT_TRUE(w->IsShown());
    Run(0.2f);
    EXPECT_FALSE(panel->IsAniming());
    EXPECT_FALSE(w->IsShown());
    EXPECT_EQ(PositionOf(w), kClosedAt);
}

TEST_F(WindowTest, SlidingOpenOvershootsAndEndsAtTheOpenPosition) {
    UIWindow* w = MakeWindow("Clan", nullptr, false, true);
    int opened = 0;
    w->OnWindowOpening.Add([&](UIWindow&) { ++opened; });
    w->Open();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(w->IsShown());
    EXPECT_TRUE(w->IsAniming());
    // Open puts the panel at the closed end at once, before any frame has run.
    EXPECT_EQ(PositionOf(w), kClosedAt);
    float furthest = kClosedAt.x;
    // Steps one frame at a time instead of using Run, so that the position can be sampled after
    // each frame and the overshoot is seen.
    for (int i = 0; i < 6; ++i) {
        engine_.Step(kFrame);
        furthest = std::max(furthest, PositionOf(w).x);
    }
    EXPECT_GT(furthest, kOpenAt.x);  // out-back passes the end before settling
    EXPECT_FALSE(w->IsAniming());
    EXPECT_EQ(PositionOf(w), kOpenAt);
}

TEST_F(WindowTest, OpenWhileSlidingDoesNothing) {
    UIWindow* w = MakeWindow("Merchant", nullptr, true, true);
    int events = 0;
    w->OnWindowOpening.Add([&](UIWindow&) { ++events; });
    w->OnWindowClosing.Add([&](UIWindow&) { ++events; });
    w->Open();
    engine_.Step(kFrame);
    const Vector2 mid = PositionOf(w);
    w->Open();  // toggle would close, but the panel is still sliding
    EXPECT_EQ(events, 1);
    engine_.Step(kFrame);
    // The position has moved on since `mid`, so the ignored Open did not halt the slide. In total
    // 0.05 + 0.05 + 0.2 gives the 0.3 seconds it needs.
    EXPECT_NE(PositionOf(w), mid);
    Run(0.2f);
    EXPECT_TRUE(w->IsShown());
    EXPECT_EQ(PositionOf(w), kOpenAt);
}

TEST_F(WindowTest, CloseWhileSlidingOpenRestartsTheCloseFromTheOpenPosition) {
    UIWindow* w = MakeWindow("Warp", nullptr, false, true);
    bool onOpenedRan = false;
    // Opens through the panel and not the window, to attach an action that would run at the end of
    // the opening slide.
    w->_animatedPanel->Open([&] { onOpenedRan = true; });
    engine_.Step(kFrame);
    int closed = 0;
    w->OnWindowClosing.Add([&](UIWindow&) { ++closed; });
    bool onClosedRan = false;
    // Close takes over from the running slide. It jumps to the open position instead of going on
    // from the current one, raises the closing event immediately, and holds back its own action
    // until the slide is done.
    w->Close([&] { onClosedRan = true; });
    EXPECT_EQ(closed, 1);  // raised at once
    EXPECT_FALSE(onClosedRan);
    EXPECT_EQ(PositionOf(w), kOpenAt);
    EXPECT_TRUE(w->IsAniming());
    Run(0.3f);
    EXPECT_TRUE(onClosedRan);
    EXPECT_FALSE(onOpenedRan);  // the interrupted slide never finishes
    EXPECT_FALSE(w->IsShown());
    EXPECT_EQ(PositionOf(w), kClosedAt);
}

TEST_F(WindowTest, CloseOnAHiddenSlidingWindowRunsTheActionAtOnce) {
    UIWindow* w = MakeWindow("Event", nullptr, false, true);
    int closed = 0;
    w->OnWindowClosing.Add([&](UIWindow&) { ++closed; });
    int ran = 0;
    // A hidden window has nothing to slide, so the action runs inside the call, without a closing
    // event. A caller that waits for the action is thus never left hanging.
    w->Close([&] { ++ran; });
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(closed, 0);
    EXPECT_FALSE(w->IsAniming());
}

TEST_F(WindowTest, FirstOpenOfAPanelThatWakesHiddenStillOpens) {
    // The window starts hidden, so its panel wakes (and runs its close-on-awake slide) inside Open.
    UIWindow* w = MakeWindow("Quest", nullptr, false, true);
    // The slide started on waking would end by hiding the window, so Open has to replace it. The
    // 0.5 seconds that follow are long enough for a leftover closing slide to show up.
    w->Open();
    Run(0.5f);
    EXPECT_TRUE(w->IsShown());
    EXPECT_EQ(PositionOf(w), kOpenAt);
}

TEST_F(WindowTest, PanelSlidesAlwaysStartFromTheFarEnd) {
    UIWindow* w = MakeWindow("Vip", nullptr, false, true);
    UIAnimatedPanel* panel = w->_animatedPanel.get();
    w->Open();
    Run(0.5f);
    // Puts the panel somewhere between the two ends. Open must still start from the closed
    // position, not from here.
    RectTransform::Of(w->gameObject())->SetAnchoredPosition({-100.f, 0.f});
    panel->Open();
    EXPECT_EQ(PositionOf(w), kClosedAt);
    Run(0.5f);
    panel->Close(false);
    EXPECT_EQ(PositionOf(w), kOpenAt);
    Run(0.5f);
    EXPECT_TRUE(w->IsShown());  // setVisible false keeps the object shown
    EXPECT_EQ(PositionOf(w), kClosedAt);
}

TEST_F(WindowTest, EditorAidsCaptureAndRestorePositions) {
    UIWindow* w = MakeWindow("Aid", nullptr, false, true);
    UIAnimatedPanel* panel = w->_animatedPanel.get();
    RectTransform* rect = RectTransform::Of(w->gameObject());
    // These values differ from both default positions and on both axes, so a position that was not
    // captured, or a swapped pair, would be noticed.
    rect->SetAnchoredPosition({12.f, 34.f});
    panel->CaptureOpenPosition();
    rect->SetAnchoredPosition({-56.f, 78.f});
    panel->CaptureClosePosition();
    panel->MoveToOpenPosition();
    EXPECT_EQ(rect->anchoredPosition(), (Vector2{12.f, 34.f}));
    panel->MoveToClosePosition();
    EXPECT_EQ(rect->anchoredPosition(), (Vector2{-56.f, 78.f}));
}

// Registry.

TEST_F(WindowTest, RegistryFindsOnlyTheWindowOnTheComponentsOwnObject) {
    UIWindow* w = MakeWindow("Storage", nullptr);
    GameObject* child = GameObject::Create("Child", &w->gameObject());
    auto* childRect = child->AddComponent<RectTransform>();
    auto* ownRect = RectTransform::Of(w->gameObject());
    EXPECT_EQ(UIWindowRegistry::GetWindow(ownRect), w);
    EXPECT_EQ(UIWindowRegistry::GetWindow(childRect), nullptr);  // parents are not searched
    EXPECT_EQ(UIWindowRegistry::GetWindow(static_cast<engine::Component*>(nullptr)), nullptr);
}

// The first lookup finds no window, and that answer is kept for the object. Adding a window
// afterwards does not change it, so code has to add the window before the first lookup.
TEST_F(WindowTest, RegistryRemembersAnAbsentWindow) {
    GameObject* object = GameObject::Create("Controller");
    auto* rect = object->AddComponent<RectTransform>();
    EXPECT_EQ(UIWindowRegistry::GetWindow(rect), nullptr);
    object->AddComponent<UIWindow>();
    EXPECT_EQ(UIWindowRegistry::GetWindow(rect), nullptr);
}

TEST_F(WindowTest, RegistryNeverHandsOutADestroyedWindow) {
    UIWindow* w = MakeWindow("Gone", nullptr);
    GameObject* object = &w->gameObject();
    // This lookup makes the registry remember the window, which is what could go stale once the
    // object is destroyed.
    ASSERT_EQ(UIWindowRegistry::GetWindow(object), w);
    engine::Destroy(object);
    engine_.Step(kFrame);
    // New objects may reuse the freed slot; they get answers of their own.
    for (int i = 0; i < 8; ++i) {
        // Several objects are created to make reuse of the freed slot more likely. If an old
        // answer were matched by slot alone, it would appear here as a window that is not null.
        GameObject* fresh = GameObject::Create("Fresh");
        EXPECT_EQ(UIWindowRegistry::GetWindow(fresh), nullptr);
    }
    UIWindow* other = MakeWindow("Other", nullptr);
    EXPECT_EQ(UIWindowRegistry::GetWindow(&other->gameObject()), other);
}

TEST_F(WindowTest, RegistryAnswerGoesEmptyWhenOnlyTheWindowIsDestroyed) {
    UIWindow* w = MakeWindow("Partial", nullptr);
    GameObject* object = &w->gameObject();
    ASSERT_EQ(UIWindowRegistry::GetWindow(object), w);
    // Destroys just the component, so the object used for the lookup stays valid. The remembered
    // answer must turn null by itself instead of pointing at the dead window.
    engine::Destroy(w);
    engine_.Step(kFrame);
    EXPECT_EQ(UIWindowRegistry::GetWindow(object), nullptr);
}

}  // namespace
