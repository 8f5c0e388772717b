/*
 * Checks how anchors, pivot, size and position combine into screen rectangles, first through a
 * table of parameterised cases and then through single tests. The table builds a fresh canvas,
 * parent and child for each case and compares the child's rectangle and pivot with numbers worked
 * out by hand. The single tests add what the table leaves out: canvas scaling, rotation and scale,
 * direct writes to the Transform, edge insets, plain objects in between and collapsed elements.
 * Coordinates grow to the right and upwards, and the screen is 800 x 600 unless a test resizes it.
 */
#include <cmath>

#include "engine/tests/ui_fixture.h"

namespace engine::ui {
namespace {

using testing::UiTest;

// The size is the anchor span times the parent's size, plus sizeDelta. The pivot lies between the
// anchors in proportion to its own value, moved by anchoredPosition. For "centre anchors, offset"
// that is (300 + 10, 200 - 20) = (310, 180), and half of 100 x 50 taken off gives (260, 155).
struct RectCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;  // screen pixels, inside a 400 x 300 parent whose bottom-left is at (100, 50)
};

// A negative sizeDelta shrinks a stretched element: in "stretch with inset", 400 - 20 = 380 wide,
// with 10 left free on either side because the pivot is central. In the case with the pivot on the
// right, the pivot is at x = 100 + 50 = 150 and the width of 50 reaches back to 100.
const RectCase kRectCases[] = {
    {"centre anchors, centre pivot",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {100, 50},
     {250, 175, 100, 50}},
    {"centre anchors, offset",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {10, -20},
     {100, 50},
     {260, 155, 100, 50}},
    {"bottom-left pivot at centre",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {0, 0},
     {100, 50},
     {300, 200, 100, 50}},
    {"top-right pivot at centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 1}, {0, 0}, {100, 50}, {200, 150, 100, 50}},
    {"anchored top-left corner", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {40, 20}, {105, 325, 40, 20}},
    {"anchored bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {0, 0}, {40, 20}, {460, 50, 40, 20}},
    {"stretch full", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50, 400, 300}},
    {"stretch with inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {110, 55, 380, 290}},
    {"stretch horizontally along the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}, {100, 320, 400, 30}},
    {"stretch vertically at the left, pivot right",
     {0, 0},
     {0, 1},
     {1, 0.5f},
     {50, 0},
     {50, 0},
     {100, 50, 50, 300}},
    {"anchors span a quarter",
     {0.25f, 0.25f},
     {0.75f, 0.75f},
     {0.5f, 0.5f},
     {0, 0},
     {0, 0},
     {200, 125, 200, 150}},
};

class RectTransformWorldRect : public UiTest, public ::testing::WithParamInterface<RectCase> {};

TEST_P(RectTransformWorldRect, MatchesAnchorsAndPivot) {
    const RectCase& c = GetParam();
    GameObject* canvas = MakeCanvas();
    RectTransform* parent = MakeRect(canvas, "Parent", {100, 50, 400, 300});
    GameObject* child = GameObject::Create("Child", &parent->gameObject());
    auto* rt = child->AddComponent<RectTransform>();
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetSizeDelta(c.sizeDelta);
    rt->SetAnchoredPosition(c.anchoredPosition);
    Rect r = rt->worldRect();
    EXPECT_NEAR(r.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(r.y, c.expected.y, 1e-3f);
    EXPECT_NEAR(r.width, c.expected.width, 1e-3f);
    EXPECT_NEAR(r.height, c.expected.height, 1e-3f);
    // The pivot is where the element says it is.
    Vector3 p = rt->position();
    // Ties position() to the rectangle: it is the pivot's screen point, not the corner or the
    // centre. With pivot (1, 1) it is the top-right corner.
    EXPECT_NEAR(p.x, r.x + r.width * c.pivot.x, 1e-3f);
    EXPECT_NEAR(p.y, r.y + r.height * c.pivot.y, 1e-3f);
}

// Test names may hold only letters, digits and underscores, so other characters are replaced:
// "stretch full" becomes "stretch_full". Names must also stay unique after this, so two cases may
// not differ in punctuation alone. The cast to unsigned char is needed because isalnum is
// undefined for negative values.
INSTANTIATE_TEST_SUITE_P(Cases, RectTransformWorldRect, ::testing::ValuesIn(kRectCases),
                         [](const auto& param_info) {
                             std::string n = param_info.param.name;
                             for (char& ch : n) {
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             }
                             return n;
                         });

class RectTransformTest : public UiTest {};

TEST_F(RectTransformTest, CanvasCoversTheScreenAndScales) {
    GameObject* canvasObject = MakeCanvas();
    auto* canvas = canvasObject->GetComponent<Canvas>();
    canvas->SetScaleMode(Canvas::ScaleMode::ScaleWithScreenSize);
    canvas->SetReferenceResolution({1600, 1200});
    RectTransform* root = RectTransform::Of(*canvasObject);
    // The screen is half the reference in both directions, 800 / 1600 and 600 / 1200, so the
    // factor is 0.5 whichever side is matched. worldRect is in screen pixels, while rect() stays
    // in layout units and so still reports 1600.
    EXPECT_FLOAT_EQ(canvas->EffectiveScaleFactor(), 0.5f);
    EXPECT_EQ(root->worldRect(), Rect(0, 0, 800, 600));
    EXPECT_FLOAT_EQ(root->rect().width, 1600.f);
    // A 200 x 100 reference-layout box at the centre takes 100 x 50 screen pixels.
    GameObject* box = GameObject::Create("Box", canvasObject);
    auto* rt = box->AddComponent<RectTransform>();
    rt->SetSizeDelta({200, 100});
    EXPECT_EQ(rt->worldRect(), Rect(350, 275, 100, 50));
}

TEST_F(RectTransformTest, CanvasWithoutRectTransformGetsOne) {
    GameObject* go = GameObject::Create("Bare");
    auto* canvas = go->AddComponent<Canvas>();
    canvas->SetScaleFactor(2.f);
    ASSERT_NE(RectTransform::Of(*go), nullptr);
    RectTransform* child = MakeRect(go, "Child", {10, 10, 20, 20});
    // A scale factor of 2 doubles both the offset and the size, so (10, 10, 20, 20) in canvas
    // units becomes (20, 20, 40, 40) on screen.
    EXPECT_EQ(child->worldRect(), Rect(20, 20, 40, 40));
}

TEST_F(RectTransformTest, ScalerMatchesWidthOrHeight) {
    auto* canvas = MakeCanvas()->GetComponent<Canvas>();
    canvas->SetScaleMode(Canvas::ScaleMode::ScaleWithScreenSize);
    canvas->SetReferenceResolution({1920, 1080});
    Screen::SetSize(960, 1080);  // half the width, the full height
    canvas->SetMatchWidthOrHeight(0.f);
    EXPECT_NEAR(canvas->EffectiveScaleFactor(), 0.5f, 1e-5f);
    canvas->SetMatchWidthOrHeight(1.f);
    EXPECT_NEAR(canvas->EffectiveScaleFactor(), 1.f, 1e-5f);
    canvas->SetMatchWidthOrHeight(0.5f);
    // Half way between width and height is a geometric blend of the ratios 0.5 and 1, about 0.707;
    // a plain average would give 0.75 and fail.
    EXPECT_NEAR(canvas->EffectiveScaleFactor(), std::sqrt(0.5f), 1e-5f);
    canvas->SetScaleMode(Canvas::ScaleMode::ConstantPixelSize);
    canvas->SetScaleFactor(2.f);
    // In constant pixel size the reference resolution no longer counts: 960 x 1080 divided by 2 is
    // 480 x 540. The rectangle is relative to the canvas pivot in its centre, hence the negative
    // corner.
    EXPECT_EQ(RectTransform::Of(canvas->gameObject())->rect(), Rect(-240, -270, 480, 540));
}

TEST_F(RectTransformTest, ScaleAndRotationComeFromTheTransform) {
    GameObject* canvas = MakeCanvas();
    GameObject* go = GameObject::Create("Box", canvas);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetSizeDelta({100, 40});
    go->transform().SetLocalScale({2, 2, 1});
    // Scaling works about the pivot, here the centre (400, 300), so the box grows evenly to 200 x
    // 80 around it.
    EXPECT_EQ(rt->worldRect(), Rect(300, 260, 200, 80));
    rt->SetLocalScale({1, 1, 1});
    rt->SetRotation(90.f);
    Rect r = rt->worldRect();
    EXPECT_NEAR(r.width, 40.f, 1e-3f);
    EXPECT_NEAR(r.height, 100.f, 1e-3f);
    EXPECT_NEAR(rt->rotation(), 90.f, 1e-3f);
    // Bottom-left corner of the element is carried to the bottom-right on screen.
    auto corners = rt->GetWorldCorners();
    // From the centre, the bottom-left corner is at (-50, -20). A quarter turn anticlockwise takes
    // it to (20, -50), which is (420, 250) on screen.
    EXPECT_NEAR(corners[0].x, 420.f, 1e-3f);
    EXPECT_NEAR(corners[0].y, 250.f, 1e-3f);
    // Both points would give the opposite answer without the rotation: (410, 340) is 40 above the
    // centre, outside the unrotated half height of 20, and (440, 300) is 40 to the side, within
    // the unrotated half width of 50.
    EXPECT_TRUE(rt->ContainsScreenPoint({410, 340}));
    EXPECT_FALSE(rt->ContainsScreenPoint({440, 300}));
}

TEST_F(RectTransformTest, SetPositionMovesThePivotToAScreenPoint) {
    GameObject* canvas = MakeCanvas();
    RectTransform* parent = MakeRect(canvas, "Parent", {100, 100, 200, 200});
    parent->gameObject().transform().SetLocalScale({2, 2, 1});
    RectTransform* child = MakeRect(&parent->gameObject(), "Child", {0, 0, 10, 10});
    child->SetPosition({500, 450, 0});
    EXPECT_NEAR(child->position().x, 500.f, 1e-3f);
    EXPECT_NEAR(child->position().y, 450.f, 1e-3f);
    // Converts back through the parent, whose corner is at (100, 100) and whose scale is 2: (500 -
    // 100) / 2 = 200 and (450 - 100) / 2 = 175.
    EXPECT_NEAR(child->anchoredPosition().x, 200.f, 1e-3f);
    EXPECT_NEAR(child->anchoredPosition().y, 175.f, 1e-3f);
}

TEST_F(RectTransformTest, OutsideMovesOfTheTransformBecomeTheAnchoredPosition) {
    GameObject* canvas = MakeCanvas();
    RectTransform* rt = MakeRect(canvas, "Box", {10, 20, 50, 50});
    ASSERT_NEAR(rt->position().x, 10.f, 1e-3f);
    // A tween or a drag that writes the Transform directly.
    rt->gameObject().transform().SetPosition({300, 200, 0});
    EXPECT_NEAR(rt->worldRect().x, 300.f, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition().x, 300.f, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition().y, 200.f, 1e-3f);
    // And an anchored position set afterwards wins again.
    rt->SetAnchoredPosition({5, 5});
    EXPECT_NEAR(rt->worldRect().x, 5.f, 1e-3f);
}

TEST_F(RectTransformTest, OffsetsAndEdgeInsets) {
    GameObject* canvas = MakeCanvas();
    RectTransform* parent = MakeRect(canvas, "Parent", {0, 0, 400, 200});
    GameObject* go = GameObject::Create("Child", &parent->gameObject());
    auto* rt = go->AddComponent<RectTransform>();
    rt->StretchToParent();
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    // The offsets are measured from the parent's bottom-left and top-right corners, so x runs from
    // 10 to 370 and y from 20 to 160.
    EXPECT_EQ(rt->worldRect(), Rect(10, 20, 360, 140));
    // Each call fixes one axis and replaces the stretch there, so both are needed before the
    // rectangle is checked. The top edge lies at 200 - 5 = 195 and the bottom at 145; the right
    // edge lies at 400 - 15 = 385 and the left at 285.
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 5, 50);
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 15, 100);
    EXPECT_EQ(rt->worldRect(), Rect(285, 145, 100, 50));
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 60);
    EXPECT_NEAR(rt->worldRect().width, 60.f, 1e-3f);
}

TEST_F(RectTransformTest, PlainObjectsBetweenRectsAddNothing) {
    GameObject* canvas = MakeCanvas();
    RectTransform* parent = MakeRect(canvas, "Parent", {100, 100, 200, 200});
    GameObject* plain = GameObject::Create("Group", &parent->gameObject());
    RectTransform* child = MakeRect(plain, "Child", {10, 10, 20, 20});
    // The search for a parent rectangle passes over objects that have none, so the child is laid
    // out against Parent and lands at 100 + 10 on both axes.
    EXPECT_EQ(child->parentRect(), parent);
    EXPECT_EQ(child->worldRect(), Rect(110, 110, 20, 20));
}

TEST_F(RectTransformTest, CollapsedElementContainsNothing) {
    GameObject* canvas = MakeCanvas();
    RectTransform* rt = MakeRect(canvas, "Box", {10, 10, 50, 50});
    // A zero scale cannot be inverted, so no screen point maps back into the element. The point
    // tested is the very spot it has shrunk to, and the answer still has to be false, without a
    // division by zero giving a chance hit.
    rt->SetLocalScale({0, 0, 1});
    EXPECT_FALSE(rt->ContainsScreenPoint({10, 10}));
    Vector2 local;
    EXPECT_FALSE(rt->ScreenToLocal({10, 10}, local));
}

}  // namespace
}  // namespace engine::ui
