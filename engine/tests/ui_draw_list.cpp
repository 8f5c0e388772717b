/*
 * Builds small UI trees, turns them into a draw list and checks what a renderer would be handed:
 * the order of the commands, their colours, geometry, clips, text runs and sprites. The usual path
 * is a panel or label from the fixture, a few setters, BuildDrawList(), then From() to pick out
 * one component's commands by id. The list is a snapshot, so a test that changes a component has
 * to build it again. World y points up, so a rectangle's top edge is y plus height.
 */
#include <string>
#include <vector>

#include "engine/tests/ui_fixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"

namespace engine::ui {
namespace {

using testing::UiTest;

class DrawListTest : public UiTest {
protected:
    // Commands of the list made by `source`.
    static std::vector<DrawCommand> From(const DrawList& list, const Component* source) {
        // Copies are returned because callers often pass a temporary list, as in
        // From(BuildDrawList(), img). The commands keep their list order, and a component that
        // drew nothing gives an empty vector.
        std::vector<DrawCommand> out;
        for (const auto& c : list.commands) {
            if (c.source == source->id()) {
                out.push_back(c);
            }
        }
        return out;
    }
    static void ExpectRect(const Rect& r, Rect expected) {
        EXPECT_NEAR(r.x, expected.x, 1e-3f);
        EXPECT_NEAR(r.y, expected.y, 1e-3f);
        EXPECT_NEAR(r.width, expected.width, 1e-3f);
        EXPECT_NEAR(r.height, expected.height, 1e-3f);
    }
};

// The canvases are made in the reverse of their sorting order, so creation order cannot pass for
// the right result. Within a canvas the walk goes parent, children, next sibling, which puts Child
// before Second.
TEST_F(DrawListTest, BackToFrontAcrossCanvasesAndSiblings) {
    GameObject* front = MakeCanvas(2, "Front");
    GameObject* back = MakeCanvas(1, "Back");
    Image* top = MakePanel(front, "Top", {0, 0, 10, 10});
    Image* first = MakePanel(back, "First", {0, 0, 10, 10});
    Image* child = MakePanel(&first->gameObject(), "Child", {0, 0, 5, 5});
    Image* second = MakePanel(back, "Second", {0, 0, 10, 10});
    MakePanel(back, "Hidden", {0, 0, 10, 10})->gameObject().SetActive(false);
    // A nested canvas that sorts itself above everything.
    GameObject* popup = GameObject::Create("Popup", back);
    popup->AddComponent<RectTransform>()->StretchToParent();
    auto* popupCanvas = popup->AddComponent<Canvas>();
    // With the override on, the popup's order 9 counts against the root orders 1 and 2, so its
    // panel comes after Top although its parent canvas is the rearmost.
    popupCanvas->SetOverrideSorting(true);
    popupCanvas->SetSortingOrder(9);
    Image* popupPanel = MakePanel(popup, "PopupPanel", {0, 0, 10, 10});

    DrawList list = BuildDrawList();
    std::vector<ObjectId> order;
    for (const auto& c : list.commands) {
        order.push_back(c.source);
    }
    // An exact match of the whole list also shows that the inactive Hidden panel gives no command.
    // The extra parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(order,
              (std::vector<ObjectId>{first->id(), child->id(), second->id(), top->id(), popupPanel->id()}));
    EXPECT_EQ(list.screenSize, Vector2(800, 600));
}

// Group alphas multiply down the tree, while a graphic's own colour alpha applies to itself alone.
// Panel gets 0.8 * 0.5 = 0.4 and Inner 1 * 0.5 * 0.5 = 0.25; had Inner taken Panel's colour alpha
// too, it would be 0.2.
TEST_F(DrawListTest, AlphaMultipliesGroupsAndColour) {
    GameObject* canvas = MakeCanvas();
    Image* panel = MakePanel(canvas, "Panel", {0, 0, 100, 100}, Color(1, 0, 0, 0.8f));
    panel->gameObject().AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Image* inner = MakePanel(&panel->gameObject(), "Inner", {0, 0, 10, 10}, Color(0, 1, 0, 1));
    auto* innerGroup = inner->gameObject().AddComponent<CanvasGroup>();
    innerGroup->SetAlpha(0.5f);
    DrawList list = BuildDrawList();
    ASSERT_EQ(From(list, panel).size(), 1u);
    EXPECT_NEAR(From(list, panel)[0].color.a, 0.4f, 1e-5f);
    EXPECT_NEAR(From(list, inner)[0].color.a, 0.25f, 1e-5f);

    innerGroup->SetIgnoreParentGroups(true);
    // Cut off from the parent group, Inner keeps just its own group's 0.5.
    list = BuildDrawList();
    EXPECT_NEAR(From(list, inner)[0].color.a, 0.5f, 1e-5f);

    // Fully transparent graphics are left out.
    panel->gameObject().GetComponent<CanvasGroup>()->SetAlpha(0.f);
    // Inner has to follow the parent group again, or it would still be drawn at 0.5 and the list
    // would not be empty.
    innerGroup->SetIgnoreParentGroups(false);
    EXPECT_TRUE(BuildDrawList().commands.empty());
}

// One row of the fill table: the settings for the image and the box its filled part should span.
// Zero-width bounds mean that no command is expected.
struct FillCase {
    const char* name;
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    Rect bounds;  // of the filled geometry, for a 100 x 100 image at (100, 100)
};

class ImageFill : public DrawListTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFill, CoversThePartItShould) {
    const FillCase& c = GetParam();
    Image* img = MakePanel(MakeCanvas(), "Gauge", {100, 100, 100, 100});
    img->SetType(Image::Type::Filled);
    img->SetFillMethod(c.method);
    img->SetFillOrigin(c.origin);
    img->SetFillClockwise(c.clockwise);
    img->SetFillAmount(c.amount);
    auto cmds = From(BuildDrawList(), img);
    if (c.bounds.width == 0.f) {
        EXPECT_TRUE(cmds.empty());
        return;
    }
    ASSERT_EQ(cmds.size(), 1u);
    ExpectRect(cmds[0].bounds, c.bounds);
}

// The image spans 100 to 200 on both axes, so a quarter from the right starts at 200 - 25 = 175
// and 0.3 from the top at 200 - 30 = 170. A clockwise quarter from the top sweeps the upper right,
// so its box starts at the centre (150, 150). Bounds are boxes, not areas: three quarters of a
// circle touch all four sides, and half of a Radial90 sweep is a triangle along the diagonal whose
// box is the full square.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageFill,
    ::testing::Values(
        FillCase{
            "horizontal_left", Image::FillMethod::Horizontal, Image::Left, true, 0.25f, {100, 100, 25, 100}},
        FillCase{"horizontal_right",
                 Image::FillMethod::Horizontal,
                 Image::Right,
                 true,
                 0.25f,
                 {175, 100, 25, 100}},
        FillCase{
            "vertical_bottom", Image::FillMethod::Vertical, Image::Bottom, true, 0.5f, {100, 100, 100, 50}},
        FillCase{"vertical_top", Image::FillMethod::Vertical, Image::Top, true, 0.3f, {100, 170, 100, 30}},
        FillCase{"radial_quarter_from_top",
                 Image::FillMethod::Radial360,
                 Image::Top360,
                 true,
                 0.25f,
                 {150, 150, 50, 50}},
        FillCase{"radial_half_from_bottom",
                 Image::FillMethod::Radial360,
                 Image::Bottom360,
                 true,
                 0.5f,
                 {100, 100, 50, 100}},
        FillCase{"radial_half_counter_clockwise",
                 Image::FillMethod::Radial360,
                 Image::Bottom360,
                 false,
                 0.5f,
                 {150, 100, 50, 100}},
        FillCase{"radial_three_quarters",
                 Image::FillMethod::Radial360,
                 Image::Top360,
                 true,
                 0.75f,
                 {100, 100, 100, 100}},
        FillCase{"radial90_half",
                 Image::FillMethod::Radial90,
                 Image::BottomLeft,
                 true,
                 0.5f,
                 {100, 100, 100, 100}},
        FillCase{"radial180_half",
                 Image::FillMethod::Radial180,
                 Image::Bottom180,
                 true,
                 0.5f,
                 {100, 100, 50, 100}},
        FillCase{"empty", Image::FillMethod::Radial360, Image::Top360, true, 0.f, {0, 0, 0, 0}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(DrawListTest, PreserveAspectAndNineSlicing) {
    auto wide = Sprite::FromPixels("wide", 4, 2, std::vector<std::uint8_t>(32, 255));
    Image* img = MakePanel(MakeCanvas(), "Icon", {100, 100, 100, 100});
    img->SetSprite(wide);
    img->SetPreserveAspect(true);
    auto cmds = From(BuildDrawList(), img);
    ASSERT_EQ(cmds.size(), 1u);
    // Fitted at 2:1 into a 100 unit square, the sprite is 100 wide and 50 high. The spare 50 is
    // split above and below, giving y = 100 + 25.
    ExpectRect(cmds[0].bounds, {100, 125, 100, 50});

    // Borders of 1 pixel on a 4 x 4 sprite: nine cells, the corners keep their size.
    auto framed =
        Sprite::FromPixels("frame", 4, 4, std::vector<std::uint8_t>(64, 255), RectOffset{1, 1, 1, 1});
    img->SetSprite(framed);
    img->SetPreserveAspect(false);
    img->SetType(Image::Type::Sliced);
    cmds = From(BuildDrawList(), img);
    ASSERT_EQ(cmds.size(), 1u);
    // Vertices are not shared between triangles: nine cells of two triangles with three vertices
    // each make 54, so a cell takes six entries in a row.
    ASSERT_EQ(cmds[0].vertices.size(), 54u);
    ExpectRect(cmds[0].bounds, {100, 100, 100, 100});
    // The first cell is the top-left corner: one pixel square, texture from 0 to a quarter.
    ExpectRect(BoundsOf(std::vector<DrawVertex>(cmds[0].vertices.begin(), cmds[0].vertices.begin() + 6)),
               {100, 199, 1, 1});
    // Vertex 2 lies on the cell's right edge, where one border pixel out of four gives u = 0.25.
    EXPECT_FLOAT_EQ(cmds[0].vertices[2].uv.x, 0.25f);
}

// The fill cuts the quad and its texture at the same place. If just the quad were narrowed, u
// would still reach 1 and the picture would be squeezed.
TEST_F(DrawListTest, HorizontalFillCropsTextureCoordinates) {
    Image* img = MakePanel(MakeCanvas(), "Bar", {0, 0, 200, 20});
    img->SetType(Image::Type::Filled);
    img->SetFillMethod(Image::FillMethod::Horizontal);
    img->SetFillAmount(0.5f);
    auto cmds = From(BuildDrawList(), img);
    ASSERT_EQ(cmds.size(), 1u);
    float maxU = 0.f;
    for (const auto& v : cmds[0].vertices) {
        maxU = std::max(maxU, v.uv.x);
    }
    EXPECT_FLOAT_EQ(maxU, 0.5f);
    img->SetFillAmount(7.f);
    EXPECT_FLOAT_EQ(img->fillAmount(), 1.f);
}

TEST_F(DrawListTest, MaskClipsDrawingAndHits) {
    GameObject* canvas = MakeCanvas();
    Image* view = MakePanel(canvas, "View", {100, 100, 200, 100});
    view->gameObject().AddComponent<RectMask2D>();
    // In world coordinates Item spans y 180 to 240 while the view ends at 200, so its upper 40
    // units stick out of the mask.
    Image* item = MakePanel(&view->gameObject(), "Item", {0, 80, 200, 60});
    DrawList list = BuildDrawList();
    auto cmds = From(list, item);
    ASSERT_EQ(cmds.size(), 1u);
    ASSERT_TRUE(cmds[0].clip.has_value());
    ExpectRect(*cmds[0].clip, {100, 100, 200, 100});
    // The mask clips what lies below it in the tree, not the graphic on its own object.
    EXPECT_FALSE(From(list, view)[0].clip.has_value());
    // The part of the item outside the view cannot be hit.
    EXPECT_EQ(events.RaycastAll({150, 210}).size(), 0u);
    EXPECT_EQ(events.RaycastAll({150, 190}).front().gameObject, &item->gameObject());
}

TEST_F(DrawListTest, WhatAMaskHidesWhollyIsLeftOut) {
    GameObject* canvas = MakeCanvas();
    Image* view = MakePanel(canvas, "View", {100, 100, 200, 100});
    view->gameObject().AddComponent<RectMask2D>();
    // Positions are relative to the view, which spans x 100 to 300 and y 100 to 200. Across covers
    // x 290 to 330, so 10 of its 40 units show. Below ends at y 70, Far starts at y 500 and Shelf
    // at x 400, which puts each wholly outside.
    Image* inside = MakePanel(&view->gameObject(), "Inside", {10, 10, 20, 20});
    Image* across = MakePanel(&view->gameObject(), "Across", {190, 10, 40, 20});
    Image* below = MakePanel(&view->gameObject(), "Below", {10, -50, 20, 20});
    Text* far = MakeLabel(&view->gameObject(), "Far", {10, 400, 100, 30}, "hidden");
    // A nested mask that lies outside the outer one hides everything under it.
    Image* shelf = MakePanel(&view->gameObject(), "Shelf", {300, 10, 50, 50});
    shelf->gameObject().AddComponent<RectMask2D>();
    Image* onShelf = MakePanel(&shelf->gameObject(), "OnShelf", {0, 0, 10, 10});
    DrawList list = BuildDrawList();
    EXPECT_EQ(From(list, inside).size(), 1u);
    ASSERT_EQ(From(list, across).size(), 1u) << "partly shown: drawn whole, cut by the clip";
    ExpectRect(From(list, across)[0].bounds, {290, 110, 40, 20});
    for (const Component* hidden : std::initializer_list<const Component*>{below, far, shelf, onShelf}) {
        EXPECT_TRUE(From(list, hidden).empty()) << hidden->name();
    }
}

// The text is split where the style changes, so the tags vanish and three runs come out in reading
// order.
TEST_F(DrawListTest, TextRunsKeepTheirStyles) {
    Text* t =
        MakeLabel(MakeCanvas(), "Label", {100, 100, 400, 50}, "a<color=#ff0000>b</color><b><u>c</u></b>");
    t->SetFontSize(20);
    t->SetColor(Color::white());
    auto cmds = From(BuildDrawList(), t);
    ASSERT_EQ(cmds.size(), 3u);
    EXPECT_EQ(cmds[0].text, "a");
    EXPECT_EQ(cmds[1].color, Color(1, 0, 0, 1));
    EXPECT_TRUE(cmds[2].bold);
    EXPECT_TRUE(cmds[2].underline);
    // Upper-left alignment: the first run starts at the left edge, its baseline 0.9 sizes below the top.
    EXPECT_NEAR(cmds[0].origin.x, 100.f, 1e-3f);
    EXPECT_NEAR(cmds[0].origin.y, 150.f - 18.f, 1e-3f);
    EXPECT_NEAR(cmds[1].origin.x, 110.f, 1e-3f);
    EXPECT_FLOAT_EQ(cmds[0].fontSize, 20.f);
}

TEST_F(DrawListTest, SpritesTravelWithTheirCommands) {
    auto sprite = Sprite::FromPixels("dot", 1, 1, {255, 0, 0, 255});
    ASSERT_TRUE(sprite);
    Image* img = MakePanel(MakeCanvas(), "Icon", {0, 0, 32, 32});
    img->SetSprite(sprite);
    auto cmds = From(BuildDrawList(), img);
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].sprite, sprite);
    EXPECT_EQ(cmds[0].vertices.size(), 6u);
}

struct SpriteCase {
    const char* name;
    std::vector<std::uint8_t> png;
    bool accepted;
    int width, height;
};

TEST(SpriteTest, PngHeaderGivesTheSizeAndBadBytesAreRefused) {
    // The width sits big-endian in bytes 16 to 19 and the height in bytes 20 to 23, here 40 and
    // 20. No pixel data follows, so acceptance rests on the header alone. The truncated case stops
    // after byte 19, with the width present but no height.
    std::vector<std::uint8_t> header = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13,
                                        'I',  'H', 'D', 'R', 0,    0,    0,    40,   0, 0, 0, 20};
    std::vector<std::uint8_t> huge = header;
    // Sets the top byte of the width, making it 0x7F000028, over two billion pixels.
    huge[16] = 0x7F;
    std::vector<std::uint8_t> notPng = header;
    notPng[1] = 'Q';
    std::vector<std::uint8_t> zero = header;
    zero[19] = 0;
    const SpriteCase cases[] = {
        {"valid", header, true, 40, 20},
        {"truncated", std::vector<std::uint8_t>(header.begin(), header.begin() + 20), false, 0, 0},
        {"not a png", notPng, false, 0, 0},
        {"huge", huge, false, 0, 0},
        {"zero width", zero, false, 0, 0},
    };
    for (const auto& c : cases) {
        auto s = Sprite::FromPng("s", c.png);
        EXPECT_EQ(static_cast<bool>(s), c.accepted) << c.name;
        if (s) {
            EXPECT_EQ(s->width(), c.width);
            EXPECT_EQ(s->height(), c.height);
        }
    }
    EXPECT_FALSE(Sprite::FromPixels("short", 2, 2, std::vector<std::uint8_t>(15)));
    EXPECT_FALSE(Sprite::FromPixels("negative", -1, 2, {}));
}

}  // namespace
}  // namespace engine::ui
