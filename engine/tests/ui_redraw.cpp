// The UI keeps what it worked out for the last frame (spaces, geometry, text runs, what a mask
// hides). These cases change an element after a frame has been drawn and hit-tested, and check
// that the next frame draws it, and hits it, where it now is.
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "engine/tests/ui_fixture.h"
#include "engine/ui/RectMask2D.h"

namespace engine::ui {
namespace {

using testing::UiTest;

// A masked view at (100, 100) of 400 x 300, somewhere to keep elements out of it, and the
// fixture's element makers.
struct World {
    // Parent of the view and the shelf; both are placed on it in screen pixels.
    GameObject* canvas = nullptr;
    RectTransform* view = nullptr;
    RectTransform* shelf = nullptr;  // outside the view, also masked
    // The case builders are captureless lambdas outside the fixture, so the test body fills these
    // two with lambdas that hold its this pointer and forward to the fixture's makers.
    std::function<Image*(GameObject*, Rect)> panel;
    std::function<Text*(GameObject*, Rect, const std::string&)> label;
};

// One element, one change to it, and where it must end up. build runs before any frame and only
// stores the change in its second argument; the test body decides when to run it.
struct RedrawCase {
    const char* name;
    // Builds the element and the change; returns how to find the graphic whose commands are
    // checked once the change is made.
    std::function<std::function<Graphic*()>(World&, std::function<void()>&)> build;
    // Its centre is also the point that is raycast, so with hitTest on it has to lie where the
    // graphic is the front hit. The bounds are not cut to the mask: the text case expects an xMin
    // of -100 although the view starts at 100.
    Rect expected;  // where the graphic is drawn after the change, in screen pixels
    // Off for the text case, whose expected centre is at x = -100 + 125 = 25, left of the view's
    // edge at 100 and so hidden by the mask.
    bool hitTest = true;
};

// WithParamInterface adds only the parameter, which leaves UiTest as the one fixture base;
// TestWithParam would bring in a second ::testing::Test.
class RedrawTest : public UiTest, public ::testing::WithParamInterface<RedrawCase> {};

// Matches by component id and keeps the list's order. An empty result means the graphic was not
// drawn at all, which the test reports separately from being drawn in the wrong place.
std::vector<DrawCommand> CommandsOf(const DrawList& list, const Component& source) {
    std::vector<DrawCommand> out;
    for (const auto& c : list.commands) {
        if (c.source == source.id()) {
            out.push_back(c);
        }
    }
    return out;
}

// Smallest rectangle around all the commands, since one graphic may be drawn with several. It
// grows from the first command's bounds so that no other point can stretch it, which means the
// list must not be empty; the caller asserts that first.
Rect Union(const std::vector<DrawCommand>& commands) {
    Rect r = commands.front().bounds;
    for (const auto& c : commands) {
        r = Rect::MinMax(std::min(r.xMin(), c.bounds.xMin()), std::min(r.yMin(), c.bounds.yMin()),
                         std::max(r.xMax(), c.bounds.xMax()), std::max(r.yMax(), c.bounds.yMax()));
    }
    return r;
}

TEST_P(RedrawTest, ChangedElementIsDrawnAndHitWhereItNowIs) {
    const RedrawCase& c = GetParam();
    World w;
    w.canvas = MakeCanvas();
    w.view = MakeRect(w.canvas, "View", {100, 100, 400, 300});
    w.view->gameObject().AddComponent<RectMask2D>();
    w.shelf = MakeRect(w.canvas, "Shelf", {600, 100, 100, 100});
    w.shelf->gameObject().AddComponent<RectMask2D>();
    w.panel = [this](GameObject* parent, Rect r) { return MakePanel(parent, "Item", r); };
    w.label = [this](GameObject* parent, Rect r, const std::string& text) {
        return MakeLabel(parent, "Label", r, text);
    };
    std::function<void()> change;
    // build receives change by reference and fills it in; what it returns is a way to look the
    // graphic up, not the graphic itself, which may not exist yet.
    const auto graphic = c.build(w, change);

    // Two frames before the change, so whatever is kept from one frame to the next is in use.
    Frame();
    Frame();
    (void)events.RaycastAll(c.expected.center());
    // Runs only after two frames and a raycast at the target point, so both drawing and hit
    // testing have already worked with the old state when it changes.
    change();
    Frame();
    // Looked up after the change, because one case adds its Image only in the change.
    Graphic* g = graphic();
    ASSERT_NE(g, nullptr) << c.name;

    const auto cmds = CommandsOf(BuildDrawList(), *g);
    ASSERT_FALSE(cmds.empty()) << c.name << ": not drawn after the change";
    const Rect drawn = Union(cmds);
    EXPECT_NEAR(drawn.xMin(), c.expected.xMin(), 1e-3f) << c.name;
    EXPECT_NEAR(drawn.yMin(), c.expected.yMin(), 1e-3f) << c.name;
    EXPECT_NEAR(drawn.xMax(), c.expected.xMax(), 1e-3f) << c.name;
    EXPECT_NEAR(drawn.yMax(), c.expected.yMax(), 1e-3f) << c.name;
    if (c.hitTest) {
        // The graphic must be the front hit, not merely one of the hits.
        const auto hits = events.RaycastAll(c.expected.center());
        ASSERT_FALSE(hits.empty()) << c.name << ": not hit after the change";
        EXPECT_EQ(hits.front().gameObject, &g->gameObject()) << c.name;
    }
}

// Most cases end with a panel of 50 x 50 at (50, 50) inside the view, that is at (150, 150) on
// the screen, and start with it somewhere it cannot be seen.
INSTANTIATE_TEST_SUITE_P(
    Changes, RedrawTest,
    ::testing::Values(
        RedrawCase{"moved into the view by its anchored position",
                   [](World& w, std::function<void()>& change) {
                       // The view covers y 100 to 400 on the screen; this panel starts at 100 +
                       // 900 = 1000, well above it.
                       Image* item = w.panel(&w.view->gameObject(), {50, 900, 50, 50});
                       change = [item] { item->rectTransform()->SetAnchoredPosition({50, 50}); };
                       return [item] { return item; };
                   },
                   {150, 150, 50, 50}},
        RedrawCase{"moved out of the view and back",
                   [](World& w, std::function<void()>& change) {
                       Image* item = w.panel(&w.view->gameObject(), {50, 50, 50, 50});
                       change = [item] {
                           // Puts the panel at y = 100 - 900 = -800, below the view. The draw list
                           // built next, with no frame in between, is worked out while the panel
                           // is hidden.
                           item->rectTransform()->SetAnchoredPosition({50, -900});
                           (void)BuildDrawList();
                           // Comes back to x = 60 rather than the original 50, so a result kept
                           // from before the trip would show up as 150 instead of the expected
                           // 160.
                           item->rectTransform()->SetAnchoredPosition({60, 50});
                       };
                       return [item] { return item; };
                   },
                   {160, 150, 50, 50}},
        RedrawCase{"moved through its Transform, as a tween does",
                   [](World& w, std::function<void()>& change) {
                       Image* item = w.panel(&w.view->gameObject(), {50, 900, 50, 50});
                       // Goes through the Transform and not SetAnchoredPosition, so the change has
                       // to be noticed there too. Expected at 100 + 80 and 100 + 70.
                       change = [item] { item->transform().SetLocalPosition({80, 70, 0}); };
                       return [item] { return item; };
                   },
                   {180, 170, 50, 50}},
        RedrawCase{"scaled up through its Transform",
                   [](World& w, std::function<void()>& change) {
                       Image* item = w.panel(&w.view->gameObject(), {50, 50, 50, 50});
                       // At scale zero the panel covers no area during the first frames. Scaling
                       // to 2 then gives 100 x 100 with the lower left corner still at (150, 150).
                       item->transform().SetLocalScale({0, 0, 1});
                       change = [item] { item->transform().SetLocalScale({2, 2, 1}); };
                       return [item] { return item; };
                   },
                   {150, 150, 100, 100}},
        RedrawCase{"resized",
                   [](World& w, std::function<void()>& change) {
                       // Starts with no area at all, in the right place; only the size changes.
                       Image* item = w.panel(&w.view->gameObject(), {50, 50, 0, 0});
                       change = [item] { item->rectTransform()->SetSizeDelta({120, 30}); };
                       return [item] { return item; };
                   },
                   {150, 150, 120, 30}},
        RedrawCase{"its parent moved, as scrolled content does",
                   [](World& w, std::function<void()>& change) {
                       GameObject* content = GameObject::Create("Content", &w.view->gameObject());
                       auto* rt = content->AddComponent<RectTransform>();
                       rt->StretchToParent();
                       // Carries the content, and the panel in it, far above the view.
                       rt->SetAnchoredPosition({0, 2000});
                       Image* item = w.panel(content, {50, 50, 50, 50});
                       // Only the parent is touched; the panel's own position stays (50, 50). It
                       // must still follow: y = 100 + 10 + 50 = 160.
                       change = [rt] { rt->SetAnchoredPosition({0, 10}); };
                       return [item] { return item; };
                   },
                   {150, 160, 50, 50}},
        RedrawCase{"re-parented from outside the view",
                   [](World& w, std::function<void()>& change) {
                       // Starts at (650, 150), visible inside the shelf, so what was kept for it
                       // belongs to a different mask.
                       Image* item = w.panel(&w.shelf->gameObject(), {50, 50, 50, 50});
                       GameObject* view = &w.view->gameObject();
                       // The offset from the parent is kept, not the place on the screen: (50, 50)
                       // in the shelf becomes (50, 50) in the view, hence (150, 150).
                       change = [item, view] { item->rectTransform()->SetParent(view); };
                       return [item] { return item; };
                   },
                   {150, 150, 50, 50}},
        RedrawCase{"re-parented as a plain object",
                   [](World& w, std::function<void()>& change) {
                       Image* item = w.panel(&w.shelf->gameObject(), {20, 20, 50, 50});
                       GameObject* view = &w.view->gameObject();
                       // Moves the GameObject rather than its RectTransform. The offset (20, 20)
                       // carries over to the new parent, giving (120, 120).
                       change = [item, view] { item->gameObject().SetParent(view, false); };
                       return [item] { return item; };
                   },
                   {120, 120, 50, 50}},
        RedrawCase{"re-activated",
                   [](World& w, std::function<void()>& change) {
                       Image* item = w.panel(&w.view->gameObject(), {50, 50, 50, 50});
                       // Inactive before the first frame, so nothing has been drawn for it until
                       // the change.
                       item->gameObject().SetActive(false);
                       change = [item] { item->gameObject().SetActive(true); };
                       return [item] { return item; };
                   },
                   {150, 150, 50, 50}},
        RedrawCase{"its parent re-activated",
                   [](World& w, std::function<void()>& change) {
                       GameObject* group = GameObject::Create("Group", &w.view->gameObject());
                       // The group is switched off before the panel is put in it, so the panel
                       // itself is never switched; only its parent's state changes.
                       group->SetActive(false);
                       Image* item = w.panel(group, {50, 50, 50, 50});
                       change = [group] { group->SetActive(true); };
                       return [item] { return item; };
                   },
                   {150, 150, 50, 50}},
        RedrawCase{"re-enabled",
                   [](World& w, std::function<void()>& change) {
                       Image* item = w.panel(&w.view->gameObject(), {50, 50, 50, 50});
                       // Switches off the component alone; its GameObject stays active, unlike in
                       // the two cases above.
                       item->SetEnabled(false);
                       change = [item] { item->SetEnabled(true); };
                       return [item] { return item; };
                   },
                   {150, 150, 50, 50}},
        RedrawCase{"added beside an element out of view",
                   [](World& w, std::function<void()>& change) {
                       GameObject* row = GameObject::Create("Row", &w.view->gameObject());
                       row->AddComponent<RectTransform>()->StretchToParent();
                       // A sibling that stays hidden at y = 1000, so the row holds nothing visible
                       // before the change.
                       w.panel(row, {50, 900, 50, 50});
                       // Goes through the first frames with neither a RectTransform nor an Image
                       // added here; the change adds both.
                       auto* fresh = GameObject::Create("Fresh", row);
                       change = [fresh] {
                           auto* rt = fresh->AddComponent<RectTransform>();
                           // With anchors and pivot at the lower left corner, the position counts
                           // from the row's corner, which is the view's: 100 + 10 = 110.
                           rt->SetAnchors({0, 0}, {0, 0});
                           rt->SetPivot({0, 0});
                           rt->SetSizeDelta({40, 40});
                           rt->SetAnchoredPosition({10, 10});
                           fresh->AddComponent<Image>();
                       };
                       // Searches when called, since there is no Image to capture while the case
                       // is being built.
                       return [fresh]() -> Graphic* { return fresh->GetComponent<Image>(); };
                   },
                   {110, 110, 40, 40}},
        RedrawCase{"re-texted so that its words run into the view",
                   [](World& w, std::function<void()>& change) {
                       // Left of the view, one line of 20-pixel text (10 pixels a letter).
                       Text* label = w.label(&w.view->gameObject(), {-200, 50, 150, 24}, "x");
                       label->SetFontSize(20);
                       // Lets the line run on past its 150-pixel box instead of wrapping.
                       label->SetHorizontalOverflow(Text::HorizontalOverflow::Overflow);
                       // 25 letters of 10 pixels make 250, so the line runs from x = -100 to 150
                       // and reaches 50 pixels into the view. The box still ends at x = 50,
                       // outside it, so the text's own extent has to decide whether it is drawn.
                       change = [label] { label->SetText("abcdefghijklmnopqrstuvwxy"); };
                       return [label] { return label; };
                   },
                   {-100, 150, 250, 24},
                   false}),
    [](const ::testing::TestParamInfo<RedrawCase>& p) {
        // GoogleTest accepts only letters, digits and underscores in these names, and they must be
        // unique, so two case names may not differ in punctuation alone.
        std::string name;
        for (char ch : std::string(p.param.name)) {
            // The cast matters because isalnum is undefined for negative char values.
            name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        }
        return name;
    });

}  // namespace
}  // namespace engine::ui
