/*
 * Tests a panel that can be dragged, is kept within the screen and remembers its place in the
 * preferences under its object name. MakePanel() builds an element with a UIMoveRectTransform. The
 * tests then drag it by direct calls or through the event system and compare the screen position,
 * the anchored position and the stored values. Preferences and screen size live outside the
 * fixture, so they are reset around each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/prefs/PrefsBackend.h"
#include "core/ui/widgets/UIMoveRectTransform.h"
#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/events/EventSystem.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using engine::ui::RectTransform;
using game::UIMoveRectTransform;

// Plain pointers into the engine's objects; they must not be used once the object has been
// destroyed and the engine stepped.
struct Panel {
    RectTransform* rect = nullptr;
    UIMoveRectTransform* mover = nullptr;
};

// A 200 x 100 element centred on the screen, anchored in the middle.
Panel MakePanel(const std::string& name = "PartyPanel", Vector2 size = {200.f, 100.f},
                Vector3 scale = {1, 1, 1}, Vector2 pivot = {0.5f, 0.5f}, bool updateOnEnable = true,
                GameObject* parent = nullptr) {
    // The mover's fields are filled in after AddComponent, so its start has to wait until this
    // scope closes. Started earlier, it would have no rect to move and would not see the requested
    // _updateOnEnable.
    engine::Engine::BuildScope scope;
    GameObject* object = GameObject::Create(name, parent);
    Panel p;
    p.rect = object->AddComponent<RectTransform>();
    p.rect->SetSizeDelta(size);
    p.rect->SetPivot(pivot);
    p.rect->SetLocalScale(scale);
    object->AddComponent<engine::ui::Image>();
    p.mover = object->AddComponent<UIMoveRectTransform>();
    p.mover->_moveRectTransform = engine::Handle<RectTransform>(p.rect);
    p.mover->_updateOnEnable = updateOnEnable;
    return p;
}

class DragPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Panels with the same name share their keys, so a position left by one test would become
        // the start position in the next.
        game::prefs::DeleteAll();
        engine::ui::Screen::SetSize(1920.f, 1080.f);
    }
    void TearDown() override {
        game::prefs::DeleteAll();
        engine::ui::Screen::SetSize(1920.f, 1080.f);
    }
    engine::Engine engine_;
};

TEST_F(DragPanelTest, FirstStartKeepsTheLayoutPositionAndStoresIt) {
    EXPECT_FALSE(game::prefs::Has("PartyPanel_x"));
    Panel p = MakePanel();
    EXPECT_EQ(p.rect->anchoredPosition(), (Vector2{0.f, 0.f}));
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(game::prefs::ReadFloat("PartyPanel_x", -1.f), 0.f);
    EXPECT_EQ(game::prefs::ReadFloat("PartyPanel_y", -1.f), 0.f);
    EXPECT_EQ(p.mover->defaultPosition(), (Vector3{0.f, 0.f, 0.f}));
}

TEST_F(DragPanelTest, WithoutUpdateOnEnableNothingIsStoredAtFirstStart) {
    MakePanel("PartyPanel", {200.f, 100.f}, {1, 1, 1}, {0.5f, 0.5f}, false);
    EXPECT_FALSE(game::prefs::Has("PartyPanel_x"));
}

struct ClampCase {
    const char* name;
    Vector2 screen;
    Vector2 size;
    Vector3 scale;
    Vector2 pivot;
    Vector3 delta;
    Vector2 expected;  // pivot in screen pixels after the drag
};

class DragClamp : public DragPanelTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(DragClamp, KeepsTheElementInsideTheScreen) {
    const ClampCase& c = GetParam();
    engine::ui::Screen::SetSize(c.screen.x, c.screen.y);
    Panel p = MakePanel("Panel", c.size, c.scale, c.pivot);
    p.mover->Dragging(c.delta);
    // Two coordinate systems are checked: position() is in screen pixels, the store holds the
    // anchored position. In the first case the panel stands at (1060, 490) and (100, -50) is
    // stored, its offset from the centre (960, 540).
    const Vector3 now = p.rect->position();
    EXPECT_NEAR(now.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(now.y, c.expected.y, 1e-3f);
    const Vector2 anchored = p.rect->anchoredPosition();
    EXPECT_EQ(game::prefs::ReadFloat("Panel_x", -1.f), anchored.x);
    EXPECT_EQ(game::prefs::ReadFloat("Panel_y", -1.f), anchored.y);
    EXPECT_EQ(p.mover->lastPosition(), (Vector3{anchored.x, anchored.y, 0.f}));
}

// The upper bound is the screen size less the scaled part of the element beyond its pivot: 1920 -
// 200 * 2 * 0.5 = 1720, or 1920 - 200 = 1720 with the pivot at the left. The lower bound is the
// part before the pivot, shrunk by the screen's share of 1920 x 1080: 200 * 0.5 * 960 / 1920 = 50,
// while the upper bound there stays 960 - 100 = 860. For the element 4000 wide the bounds are 2000
// and 1920 - 2000 = -80, and the lower bound wins.
INSTANTIATE_TEST_SUITE_P(
    Cases, DragClamp,
    ::testing::Values(
        ClampCase{"InsideMovesFreely",
                  {1920, 1080},
                  {200, 100},
                  {1, 1, 1},
                  {0.5f, 0.5f},
                  {100, -50, 0},
                  {1060, 490}},
        ClampCase{
            "PastTheRightEdge", {1920, 1080}, {200, 100}, {1, 1, 1}, {0.5f, 0.5f}, {5000, 0, 0}, {1820, 540}},
        ClampCase{
            "PastTheTopEdge", {1920, 1080}, {200, 100}, {1, 1, 1}, {0.5f, 0.5f}, {0, 900, 0}, {960, 1030}},
        ClampCase{
            "PastTheLeftEdge", {1920, 1080}, {200, 100}, {1, 1, 1}, {0.5f, 0.5f}, {-5000, 0, 0}, {100, 540}},
        ClampCase{"ScaledPastTheRightEdge",
                  {1920, 1080},
                  {200, 100},
                  {2, 2, 1},
                  {0.5f, 0.5f},
                  {5000, 0, 0},
                  {1720, 540}},
        ClampCase{"LowerBoundFollowsTheReferenceLayout",
                  {960, 540},
                  {200, 100},
                  {1, 1, 1},
                  {0.5f, 0.5f},
                  {-5000, -5000, 0},
                  {50, 25}},
        ClampCase{"UpperBoundIgnoresTheReferenceLayout",
                  {960, 540},
                  {200, 100},
                  {1, 1, 1},
                  {0.5f, 0.5f},
                  {5000, 5000, 0},
                  {860, 490}},
        ClampCase{
            "PivotAtTheLeft", {1920, 1080}, {200, 100}, {1, 1, 1}, {0.f, 0.f}, {5000, 5000, 0}, {1720, 980}},
        ClampCase{"CrossedBoundsTakeTheLowerOne",
                  {1920, 1080},
                  {4000, 100},
                  {1, 1, 1},
                  {0.5f, 0.5f},
                  {0, 0, 0},
                  {2000, 540}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(DragPanelTest, DefaultPositionWithAndWithoutSaving) {
    {
        Panel p = MakePanel();
        p.mover->Dragging({300.f, 0.f, 0.f});
        // Without saving, the panel moves to its default but the last position stays at 300, which
        // is why SetLastPos() can bring it back.
        p.mover->SetDefaultPos(false);
        EXPECT_EQ(p.rect->anchoredPosition(), (Vector2{0.f, 0.f}));
        p.mover->SetLastPos();
        EXPECT_EQ(p.rect->anchoredPosition(), (Vector2{300.f, 0.f}));
        engine::Destroy(&p.rect->gameObject());
        // The step lets the destruction take effect before another panel with the same name is
        // built.
        engine_.Step(0.f);
    }
    {
        // The next start restores the stored place, not the layout one.
        Panel p = MakePanel();
        EXPECT_EQ(p.rect->anchoredPosition(), (Vector2{300.f, 0.f}));
        // The default is still the layout position, although the panel itself started from the
        // stored 300.
        EXPECT_EQ(p.mover->defaultPosition(), (Vector3{0.f, 0.f, 0.f}));
        p.mover->SetDefaultPos(true);
        engine::Destroy(&p.rect->gameObject());
        engine_.Step(0.f);
    }
    Panel p = MakePanel();
    EXPECT_EQ(p.rect->anchoredPosition(), (Vector2{0.f, 0.f}));
}

TEST_F(DragPanelTest, SecondInitializeDoesNotRereadTheStore) {
    Panel p = MakePanel();
    // Changes the store behind the panel's back; an Initialize() that read it again would move the
    // panel to 77.
    game::prefs::WriteFloat("PartyPanel_x", 77.f);
    p.mover->Initialize();
    EXPECT_EQ(p.rect->anchoredPosition(), (Vector2{0.f, 0.f}));
}

TEST_F(DragPanelTest, ReactivationPullsAnElementBackInsideAfterTheScreenShrank) {
    Panel p = MakePanel();
    p.mover->Dragging({800.f, 0.f, 0.f});
    EXPECT_NEAR(p.rect->position().x, 1760.f, 1e-3f);
    // The offset of 800 now puts the pivot at 640 + 800 = 1440, beyond the new upper bound of 1280
    // - 100 = 1180. The panel is not corrected until it is enabled again.
    engine::ui::Screen::SetSize(1280.f, 720.f);
    p.rect->gameObject().SetActive(false);
    p.rect->gameObject().SetActive(true);
    EXPECT_NEAR(p.rect->position().x, 1180.f, 1e-3f);
}

TEST_F(DragPanelTest, MouseDragThroughTheEventSystemMovesThePanel) {
    engine::ui::EventSystem events(engine_);
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    canvas->AddComponent<RectTransform>()->StretchToParent();
    Panel p = MakePanel("PartyPanel", {200.f, 100.f}, {1, 1, 1}, {0.5f, 0.5f}, true, canvas);
    auto& q = events.queue();
    // The press lands on the panel's centre. Each event gets its own frame, so the moves are
    // handled one after the other.
    q.Push(engine::ui::InputEvent::MouseDown({960.f, 540.f}));
    engine_.Step(0.016f);
    q.Push(engine::ui::InputEvent::MouseMove({990.f, 540.f}));
    engine_.Step(0.016f);
    q.Push(engine::ui::InputEvent::MouseMove({1020.f, 560.f}));
    engine_.Step(0.016f);
    q.Push(engine::ui::InputEvent::MouseUp({1020.f, 560.f}));
    engine_.Step(0.016f);
    const Vector3 now = p.rect->position();
    // The panel follows the pointer from the press to the release.
    EXPECT_NEAR(now.x, 1020.f, 1e-3f);
    // The two moves add up to (60, 20) from (960, 540). If the first were lost in detecting the
    // drag, x would end at 990.
    EXPECT_NEAR(now.y, 560.f, 1e-3f);
    EXPECT_EQ(game::prefs::ReadFloat("PartyPanel_x", -1.f), p.rect->anchoredPosition().x);
}

}  // namespace
