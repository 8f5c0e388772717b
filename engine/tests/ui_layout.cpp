/*
 * Runs the layout groups, the content size fitter and the rebuilder on small trees and compares
 * the resulting rectangles. A typical test makes a parent, adds a group and children, calls
 * LayoutRebuilder::ForceRebuild() and reads where the children ended up. Settings are written as
 * plain fields or setters first, and a later change needs another layout before its result is
 * read. World y points up, so stacking from the top means subtracting heights from the parent's
 * top edge.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/tests/ui_fixture.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "engine/ui/layout/LayoutRebuilder.h"

namespace engine::ui {
namespace {

using testing::UiTest;

class LayoutTest : public UiTest {
protected:
    // Children start at the parent's bottom-left corner, so a position other than that has to come
    // from the layout.
    RectTransform* Child(RectTransform* parent, const std::string& name, Vector2 size) {
        return MakeRect(&parent->gameObject(), name, {0, 0, size.x, size.y});
    }
    static void ExpectRect(const RectTransform* rt, Rect expected) {
        Rect r = rt->worldRect();
        EXPECT_NEAR(r.x, expected.x, 1e-3f) << rt->name();
        EXPECT_NEAR(r.y, expected.y, 1e-3f) << rt->name();
        EXPECT_NEAR(r.width, expected.width, 1e-3f) << rt->name();
        EXPECT_NEAR(r.height, expected.height, 1e-3f) << rt->name();
    }
};

TEST_F(LayoutTest, VerticalGroupStacksFromTheTop) {
    GameObject* canvas = MakeCanvas();
    RectTransform* list = MakeRect(canvas, "List", {0, 0, 200, 300});
    auto* group = list->gameObject().AddComponent<VerticalLayoutGroup>();
    group->SetPadding({10, 10, 10, 10});
    group->SetSpacing(5);
    // The group controls the width but not the height: children take 200 - 10 - 10 = 180 across
    // and keep their own 40 and 30.
    group->childControlWidth = true;
    group->childForceExpandHeight = false;
    RectTransform* a = Child(list, "A", {50, 40});
    RectTransform* b = Child(list, "B", {60, 30});
    LayoutRebuilder::ForceRebuild(*list);
    // From the top edge at 300, A lies at 300 - 10 - 40 = 250 and B at 250 - 5 - 30 = 215.
    ExpectRect(a, {10, 250, 180, 40});
    ExpectRect(b, {10, 215, 180, 30});

    group->SetChildAlignment(TextAnchor::MiddleCenter);
    LayoutRebuilder::ForceRebuild(*list);
    // The children and their gap need 40 + 5 + 30 = 75 of the 280 units inside the padding. Half
    // of the spare 205 goes above, so A lies at 290 - 102.5 - 40 = 147.5.
    ExpectRect(a, {10, 147.5f, 180, 40});
}

TEST_F(LayoutTest, HorizontalGroupSharesSurplusByFlexibility) {
    GameObject* canvas = MakeCanvas();
    RectTransform* row = MakeRect(canvas, "Row", {100, 100, 300, 100});
    auto* group = row->gameObject().AddComponent<HorizontalLayoutGroup>();
    group->SetSpacing(10);
    group->childControlWidth = true;
    group->childControlHeight = true;
    group->childForceExpandWidth = false;
    RectTransform* fixed = Child(row, "Fixed", {0, 0});
    auto* e1 = fixed->gameObject().AddComponent<LayoutElement>();
    e1->preferredWidth = 50;
    RectTransform* stretchy = Child(row, "Stretchy", {0, 0});
    auto* e2 = stretchy->gameObject().AddComponent<LayoutElement>();
    e2->preferredWidth = 100;
    e2->flexibleWidth = 1;
    RectTransform* ignored = Child(row, "Ignored", {20, 20});
    // An ignored child takes neither space nor spacing and keeps its own rectangle.
    ignored->gameObject().AddComponent<LayoutElement>()->ignoreLayout = true;
    LayoutRebuilder::ForceRebuild(*row);
    ExpectRect(fixed, {100, 100, 50, 100});
    // The surplus is 300 - 10 - 50 - 100 = 140. Stretchy is the one child given a flexible width,
    // so it grows to 240 and starts at 100 + 50 + 10 = 160.
    ExpectRect(stretchy, {160, 100, 240, 100});
    ExpectRect(ignored, {100, 100, 20, 20});
}

TEST_F(LayoutTest, HorizontalGroupShrinksTowardsMinimumSizes) {
    GameObject* canvas = MakeCanvas();
    RectTransform* row = MakeRect(canvas, "Row", {0, 0, 150, 50});
    auto* group = row->gameObject().AddComponent<HorizontalLayoutGroup>();
    group->childControlWidth = true;
    group->childForceExpandWidth = false;
    std::vector<RectTransform*> kids;
    for (int i = 0; i < 2; ++i) {
        kids.push_back(Child(row, "K" + std::to_string(i), {0, 0}));
        auto* e = kids.back()->gameObject().AddComponent<LayoutElement>();
        // There is too little room for the preferred widths, so each child gets its minimum plus
        // the same share of the way to its preferred width: 50 + 0.5 * (100 - 50) = 75.
        e->minWidth = 50;
        e->preferredWidth = 100;
    }
    LayoutRebuilder::ForceRebuild(*row);
    // 150 lies halfway between the minimum total (100) and the preferred one (200).
    EXPECT_NEAR(kids[0]->worldRect().width, 75.f, 1e-3f);
    EXPECT_NEAR(kids[1]->worldRect().x, 75.f, 1e-3f);
}

struct GridCase {
    const char* name;
    GridLayoutGroup::Constraint constraint;
    int count;
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::Axis axis;
    int index;
    Vector2 topLeft;  // of child `index`, in the grid's top-left based pixels (x right, y down)
};

class GridLayout : public LayoutTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridLayout, PlacesCells) {
    const GridCase& c = GetParam();
    GameObject* canvas = MakeCanvas();
    // Exactly three columns fit, 3 * 100 + 2 * 10 = 320, and the flexible cases rely on that.
    RectTransform* grid = MakeRect(canvas, "Grid", {0, 0, 320, 200});
    auto* g = grid->gameObject().AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 50};
    g->spacing = {10, 10};
    g->constraint = c.constraint;
    // Set for the flexible cases too, which still get three columns, so the count has no effect
    // there.
    g->constraintCount = 2;
    g->startCorner = c.corner;
    g->startAxis = c.axis;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < c.count; ++i) {
        cells.push_back(Child(grid, "C" + std::to_string(i), {1, 1}));
    }
    LayoutRebuilder::ForceRebuild(*grid);
    // Turns the top-down position into a world y: for {0, 60}, 200 - 60 - 50 = 90 is the cell's
    // bottom edge.
    ExpectRect(cells[static_cast<size_t>(c.index)], {c.topLeft.x, 200 - c.topLeft.y - 50, 100, 50});
}

// Cells are 110 apart across and 60 apart down. With three columns index 3 opens the second row at
// {0, 60}; with two, index 4 opens the third at {0, 120}. From the upper right, index 0 goes to
// the right of two columns at x = 110, not to the grid's far edge, since the block of cells stays
// at the left. On the vertical axis the order runs down first, so index 1 lies below index 0.
INSTANTIATE_TEST_SUITE_P(Cases, GridLayout,
                         ::testing::Values(GridCase{"flexible_fills_rows_of_three",
                                                    GridLayoutGroup::Constraint::Flexible,
                                                    5,
                                                    GridLayoutGroup::Corner::UpperLeft,
                                                    GridLayoutGroup::Axis::Horizontal,
                                                    3,
                                                    {0, 60}},
                                           GridCase{"flexible_second_in_row",
                                                    GridLayoutGroup::Constraint::Flexible,
                                                    5,
                                                    GridLayoutGroup::Corner::UpperLeft,
                                                    GridLayoutGroup::Axis::Horizontal,
                                                    1,
                                                    {110, 0}},
                                           GridCase{"two_columns",
                                                    GridLayoutGroup::Constraint::FixedColumnCount,
                                                    5,
                                                    GridLayoutGroup::Corner::UpperLeft,
                                                    GridLayoutGroup::Axis::Horizontal,
                                                    4,
                                                    {0, 120}},
                                           GridCase{"upper_right_start",
                                                    GridLayoutGroup::Constraint::FixedColumnCount,
                                                    4,
                                                    GridLayoutGroup::Corner::UpperRight,
                                                    GridLayoutGroup::Axis::Horizontal,
                                                    0,
                                                    {110, 0}},
                                           GridCase{"vertical_axis",
                                                    GridLayoutGroup::Constraint::FixedRowCount,
                                                    4,
                                                    GridLayoutGroup::Corner::UpperLeft,
                                                    GridLayoutGroup::Axis::Vertical,
                                                    1,
                                                    {0, 60}}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(LayoutTest, DegenerateGridsStayFinite) {
    GameObject* canvas = MakeCanvas();
    RectTransform* grid = MakeRect(canvas, "Grid", {0, 0, 1e30f, 100});
    auto* g = grid->gameObject().AddComponent<GridLayoutGroup>();
    for (int i = 0; i < 3; ++i) {
        Child(grid, "C" + std::to_string(i), {1, 1});
    }
    // Each size strains the column count in its own way: zero cells with no spacing leave nothing
    // to divide the width by, cells of 100 fit about 1e28 times into 1e30, far beyond an int, and
    // negative cells turn the sign. The positions must come out finite all the same.
    const Vector2 cells[] = {{0, 0}, {100, 50}, {-10, -10}};
    for (Vector2 cell : cells) {
        g->cellSize = cell;
        LayoutRebuilder::ForceRebuild(*grid);
        for (RectTransform* c : g->rectChildren()) {
            EXPECT_TRUE(std::isfinite(c->anchoredPosition().x) && std::isfinite(c->anchoredPosition().y));
        }
    }
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 0;  // counts as one column
    g->cellSize = {10, 10};
    LayoutRebuilder::ForceRebuild(*grid);
    // In one column of 10 unit cells the third ends at 100 - 30 = 70. Three cells in a row would
    // give 90 instead.
    EXPECT_NEAR(g->rectChildren()[2]->worldRect().y, 70.f, 1e-3f);
}

TEST_F(LayoutTest, ContentSizeFitterTakesTheTextsPreferredSize) {
    GameObject* canvas = MakeCanvas();
    Text* label = MakeLabel(canvas, "Label", {0, 0, 10, 10}, "abcd");
    label->SetFontSize(20);
    auto* fitter = label->gameObject().AddComponent<ContentSizeFitter>();
    fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    LayoutRebuilder::ForceRebuild(*label->rectTransform());
    // Headless metrics: half the size per character, 1.2 times the size per line.
    EXPECT_NEAR(label->rectTransform()->sizeDelta().x, 40.f, 1e-3f);
    EXPECT_NEAR(label->rectTransform()->sizeDelta().y, 24.f, 1e-3f);
}

TEST_F(LayoutTest, ListRebuildsItselfWhenChildrenChange) {
    GameObject* canvas = MakeCanvas();
    RectTransform* content = MakeRect(canvas, "Content", {0, 0, 200, 10});
    auto* group = content->gameObject().AddComponent<VerticalLayoutGroup>();
    group->childForceExpandHeight = false;
    // The group supplies the total height of the rows and the fitter applies it to the content.
    // Without the fitter the rows would be placed but the height would stay at 10.
    auto* fitter = content->gameObject().AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Child(content, "Row0", {200, 30});
    Frame();
    EXPECT_NEAR(content->sizeDelta().y, 30.f, 1e-3f);

    // A new row, then one moved in from elsewhere without any layout call.
    Child(content, "Row1", {200, 30});
    // Still a sibling of Content, so its 40 units do not count yet.
    RectTransform* stray = MakeRect(canvas, "Stray", {0, 0, 200, 40});
    (void)events.RaycastAll({1, 1});
    // No frame or rebuild came before this check: RaycastAll brings the layout up to date itself,
    // as BuildDrawList does further down.
    EXPECT_NEAR(content->sizeDelta().y, 60.f, 1e-3f);
    stray->gameObject().SetParent(&content->gameObject(), false);
    (void)BuildDrawList();
    EXPECT_NEAR(content->sizeDelta().y, 100.f, 1e-3f);

    stray->gameObject().SetActive(false);
    (void)BuildDrawList();
    // An inactive row gives up its space, so the height falls from 100 back to 60.
    EXPECT_NEAR(content->sizeDelta().y, 60.f, 1e-3f);
}

TEST_F(LayoutTest, GroupsAndFittersAddedOrRemovedAfterALayoutTakePartInTheNext) {
    GameObject* canvas = MakeCanvas();
    RectTransform* content = MakeRect(canvas, "Content", {0, 0, 200, 10});
    RectTransform* row0 = Child(content, "Row0", {200, 30});
    RectTransform* row1 = Child(content, "Row1", {200, 30});
    LayoutRebuilder::ForceRebuild(*content);
    // With neither group nor fitter the height stays at 10. This early rebuild matters: a
    // rebuilder that remembered finding nothing here would fail the checks that follow.
    EXPECT_NEAR(content->sizeDelta().y, 10.f, 1e-3f);

    auto* group = content->gameObject().AddComponent<VerticalLayoutGroup>();
    group->childForceExpandHeight = false;
    auto* fitter = content->gameObject().AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    LayoutRebuilder::ForceRebuild(*content);
    EXPECT_NEAR(content->sizeDelta().y, 60.f, 1e-3f);
    EXPECT_NEAR(row0->anchoredPosition().y - row1->anchoredPosition().y, 30.f, 1e-3f);

    // Without the fitter the height stays; without the group the rows stay where they were put.
    Destroy(fitter);
    Frame();
    // Set after the frame, as a layout run during it could overwrite the value. The group is still
    // there, so the rebuild places the rows but leaves the content's own height alone.
    content->SetSizeDelta({200, 10});
    LayoutRebuilder::ForceRebuild(*content);
    EXPECT_NEAR(content->sizeDelta().y, 10.f, 1e-3f);
    Destroy(group);
    Frame();
    // Moves the row out of the stack by hand. If the rebuild still used the removed group, Row0
    // would be put back.
    row0->SetAnchoredPosition({0, 0});
    LayoutRebuilder::ForceRebuild(*content);
    EXPECT_NEAR(row0->anchoredPosition().y, 0.f, 1e-3f);
}

}  // namespace
}  // namespace engine::ui
