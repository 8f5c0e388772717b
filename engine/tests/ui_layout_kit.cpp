/*
 * Checks the helpers that build ready-made controls (placed children, labels, buttons, input
 * fields, toggles, panels) by making them under one 400 x 300 panel and reading back their
 * components, children and screen rectangles. The expected numbers rest on that panel's place on
 * screen, which SetUp fixes. Tests with several variants loop over a case table inside one test
 * body, so controls from earlier passes still exist in later ones. Where a pass simulates a click
 * or stacks controls on the same spot, it deactivates its control at the end. The last tests cover
 * sprite states, title bars and click wiring to an owner that may be destroyed.
 */
#include <string>
#include <vector>

#include "engine/tests/ui_fixture.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Toggle.h"

namespace engine::ui {
namespace {

using testing::UiTest;

// Compares channel by channel with the float tolerance of EXPECT_FLOAT_EQ, so a failure names the
// channel that is off. The checks are not fatal: the calling test goes on, and in the looped tests
// the SCOPED_TRACE text tells which case failed.
void ExpectColor(Color actual, Color expected) {
    EXPECT_FLOAT_EQ(actual.r, expected.r);
    EXPECT_FLOAT_EQ(actual.g, expected.g);
    EXPECT_FLOAT_EQ(actual.b, expected.b);
    EXPECT_FLOAT_EQ(actual.a, expected.a);
}

// Takes both anchors at the parent's middle, so sizeDelta is the plain size and anchoredPosition
// is the pivot's offset from that middle. The comparison is exact, which suits the small whole and
// half values used here.
void ExpectCentred(const RectTransform& rect, Vector2 size, Vector2 position) {
    EXPECT_EQ(rect.anchorMin(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(rect.anchorMax(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(rect.sizeDelta(), size);
    EXPECT_EQ(rect.anchoredPosition(), position);
}

// With the anchors on the parent's opposite corners, sizeDelta is what gets added to the parent's
// size. Zero there and in the position means the element matches its parent exactly and follows it
// when it is resized.
void ExpectStretched(const RectTransform& rect) {
    EXPECT_EQ(rect.anchorMin(), Vector2(0.f, 0.f));
    EXPECT_EQ(rect.anchorMax(), Vector2(1.f, 1.f));
    EXPECT_EQ(rect.sizeDelta(), Vector2(0.f, 0.f));
    EXPECT_EQ(rect.anchoredPosition(), Vector2(0.f, 0.f));
}

class LayoutKitTest : public UiTest {
protected:
    // The panel spans x 100 to 500 and y 50 to 350 on screen, so its centre is (300, 200).
    // Expected rectangles below are worked out from these numbers, so moving or resizing the panel
    // here changes the literals in several tests.
    void SetUp() override {
        canvas = MakeCanvas();
        panel = &MakeRect(canvas, "Panel", {100.f, 50.f, 400.f, 300.f})->gameObject();
    }
    GameObject* canvas = nullptr;
    GameObject* panel = nullptr;
};

TEST_F(LayoutKitTest, ChildIsNamedAndPlacedAtTheParentCentre) {
    GameObject* child = MakeChild(*panel, "Box", {120.f, 40.f}, {10.f, -20.f});
    EXPECT_EQ(child->name(), "Box");
    EXPECT_EQ(child->parent(), panel);
    ExpectCentred(*RectTransform::Of(*child), {120.f, 40.f}, {10.f, -20.f});
    // The box centre is the panel centre plus the offset, (300 + 10, 200 - 20) = (310, 180).
    // Taking half of 120 x 40 from it gives the bottom-left corner (250, 160).
    EXPECT_EQ(RectTransform::Of(*child)->worldRect(), Rect(250.f, 160.f, 120.f, 40.f));
}

TEST_F(LayoutKitTest, PlaceRectReusesTheRectTransform) {
    GameObject* child = MakeChild(*panel, "Box", {120.f, 40.f});
    RectTransform* first = RectTransform::Of(*child);
    // Anchors at the top middle differ from the centred ones MakeChild gave, so a PlaceRect that
    // reset the anchors would show up below.
    first->SetAnchors({0.5f, 1.f}, {0.5f, 1.f});
    EXPECT_EQ(PlaceRect(*child, {60.f, 20.f}, {0.f, -30.f}), first);
    std::vector<RectTransform*> rects;
    child->GetComponents(rects);
    // Counting the components catches a second RectTransform being added, which the pointer
    // comparison alone would not rule out.
    EXPECT_EQ(rects.size(), 1u);
    // Anchors set before stay: only the size and the position change.
    EXPECT_EQ(first->anchorMin(), Vector2(0.5f, 1.f));
    EXPECT_EQ(first->sizeDelta(), Vector2(60.f, 20.f));
    EXPECT_EQ(first->anchoredPosition(), Vector2(0.f, -30.f));

    // The other branch: an object made with plain Create has no RectTransform yet, so PlaceRect
    // has to add one. The position is left out here to use its default.
    GameObject* bare = GameObject::Create("Bare", panel);
    ASSERT_NE(PlaceRect(*bare, {5.f, 6.f}), nullptr);
    EXPECT_EQ(RectTransform::Of(*bare)->sizeDelta(), Vector2(5.f, 6.f));
}

TEST_F(LayoutKitTest, StretchedChildAndCanvasFillTheirParent) {
    GameObject* child = MakeStretchedChild(*panel, "Backdrop");
    EXPECT_EQ(child->name(), "Backdrop");
    ExpectStretched(*RectTransform::Of(*child));
    EXPECT_EQ(RectTransform::Of(*child)->worldRect(), Rect(100.f, 50.f, 400.f, 300.f));

    // A placed child can be stretched afterwards; its old size and position go.
    GameObject* placed = MakeChild(*panel, "Placed", {50.f, 50.f}, {20.f, 20.f});
    StretchRect(*placed);
    ExpectStretched(*RectTransform::Of(*placed));

    GameObject* root = GameObject::Create("Screen", canvas);
    // The ui:: prefix selects the helper that takes an object and a sorting order and returns the
    // Canvas. SetUp calls a different MakeCanvas, which takes no arguments and returns the object.
    Canvas* inner = ui::MakeCanvas(*root, 42);
    EXPECT_EQ(root->GetComponent<Canvas>(), inner);
    EXPECT_EQ(inner->sortingOrder(), 42);
    ExpectStretched(*RectTransform::Of(*root));
}

TEST_F(LayoutKitTest, ImageTakesItsColour) {
    Image* image = AddImage(*panel, Color{0.1f, 0.2f, 0.3f, 0.4f});
    EXPECT_EQ(panel->GetComponent<Image>(), image);
    ExpectColor(image->color(), {0.1f, 0.2f, 0.3f, 0.4f});
}

// One label variant. The name serves both as the trace text and as the name of the created object,
// so distinct names keep failures and objects apart.
struct LabelCase {
    const char* name;
    TextStyle style;
    std::string text;
};

// Fields left out of a designated initialiser keep the defaults of TextStyle, and those written
// must follow the order in which the struct declares them. The first case leaves the whole style
// at its defaults and also covers an empty text, for which a label is still made.
const LabelCase kLabelCases[] = {
    {"defaults", {}, ""},
    {"coloured, clicks pass", {.color = {0.9f, 0.5f, 0.5f, 1.f}, .raycastTarget = false}, "Status"},
    {"left, bold", {.alignment = TextAnchor::MiddleLeft, .fontStyle = Text::FontStyle::Bold}, "Name"},
    {"upper left, italic",
     {.color = {0.6f, 0.6f, 0.6f, 1.f},
      .alignment = TextAnchor::UpperLeft,
      .fontStyle = Text::FontStyle::Italic},
     "a\nb"},
};

TEST_F(LayoutKitTest, LabelFollowsItsStyle) {
    for (const LabelCase& c : kLabelCases) {
        SCOPED_TRACE(c.name);
        Text* label = ui::MakeLabel(*panel, c.name, {200.f, 30.f}, {0.f, 40.f}, 18.f, c.style, c.text);
        EXPECT_EQ(label->gameObject().name(), c.name);
        EXPECT_EQ(label->gameObject().parent(), panel);
        ExpectCentred(*RectTransform::Of(label->gameObject()), {200.f, 30.f}, {0.f, 40.f});
        EXPECT_FLOAT_EQ(label->fontSize(), 18.f);
        // Expected values come from the style itself, so this loop proves that the style is
        // carried over, not what its defaults are.
        EXPECT_EQ(label->alignment(), c.style.alignment);
        EXPECT_EQ(label->fontStyle(), c.style.fontStyle);
        EXPECT_EQ(label->raycastTarget(), c.style.raycastTarget);
        EXPECT_EQ(label->text(), c.text);
        ExpectColor(label->color(), c.style.color);
    }
}

TEST_F(LayoutKitTest, StyleVariantsChangeOneThing) {
    // Alignment is deliberately left unset. The check on red further down therefore pins the
    // default, MiddleCenter, as well as showing that Colored leaves alignment alone.
    const TextStyle base{.color = {0.2f, 0.3f, 0.4f, 1.f}, .raycastTarget = false};
    const TextStyle left = base.Aligned(TextAnchor::MiddleLeft);
    EXPECT_EQ(left.alignment, TextAnchor::MiddleLeft);
    ExpectColor(left.color, base.color);
    EXPECT_FALSE(left.raycastTarget);
    const TextStyle red = base.Colored(Color::red());
    ExpectColor(red.color, Color::red());
    EXPECT_EQ(red.alignment, TextAnchor::MiddleCenter);
    EXPECT_FALSE(red.raycastTarget);
}

// A button variant: how the caption's rectangle is fitted, and whether the caption is itself a
// raycast target. The third table row matters most, since there the caption lies over the button
// and can be hit in its place.
struct ButtonCase {
    const char* name;
    InnerFit fit;
    bool captionTakesClicks;
};

const ButtonCase kButtonCases[] = {
    {"stretched caption, clicks pass", InnerFit::Stretch, false},
    {"sized caption, clicks pass", InnerFit::Sized, false},
    {"sized caption that takes clicks", InnerFit::Sized, true},
};

TEST_F(LayoutKitTest, ButtonHasItsImageAndCaption) {
    for (const ButtonCase& c : kButtonCases) {
        SCOPED_TRACE(c.name);
        const ButtonStyle style{
            .background = {0.24f, 0.36f, 0.55f, 1.f},
            .captionSize = 20.f,
            .caption = {.color = {0.9f, 0.9f, 0.9f, 1.f}, .raycastTarget = c.captionTakesClicks},
            .captionFit = c.fit};
        // Reset for each case, so a MakeButton that failed to fill the out pointer would leave it
        // null and be caught by the ASSERT below, not pass with the previous caption.
        Text* caption = nullptr;
        Button* button =
            ui::MakeButton(*panel, "Start", "Start", {180.f, 60.f}, {0.f, -100.f}, style, &caption);
        GameObject& object = button->gameObject();
        EXPECT_EQ(object.name(), "Start");
        ExpectCentred(*RectTransform::Of(object), {180.f, 60.f}, {0.f, -100.f});
        Image* image = object.GetComponent<Image>();
        // Fatal because the image is dereferenced next. An ASSERT returns from the whole test
        // body, so the remaining cases of the loop are not run either.
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(button->targetGraphic(), image);
        ExpectColor(image->color(), style.background);

        ASSERT_EQ(object.childCount(), 1u);
        GameObject* text = object.GetChild(0);
        EXPECT_EQ(text->name(), "Text");
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(text->GetComponent<Text>(), caption);
        EXPECT_EQ(caption->text(), "Start");
        EXPECT_FLOAT_EQ(caption->fontSize(), 20.f);
        EXPECT_EQ(caption->alignment(), TextAnchor::MiddleCenter);
        EXPECT_EQ(caption->raycastTarget(), c.captionTakesClicks);
        ExpectColor(caption->color(), style.caption.color);
        // Both fits end at the same size now but hold it differently: a stretched caption has zero
        // sizeDelta and follows the button, while a sized one carries its own 180 x 60 and would
        // keep it if the button were resized.
        if (c.fit == InnerFit::Stretch) {
            ExpectStretched(*RectTransform::Of(*text));
        } else {
            ExpectCentred(*RectTransform::Of(*text), {180.f, 60.f}, {0.f, 0.f});
        }
        // Either way the caption covers the button, and a click on it reaches the button.
        EXPECT_EQ(RectTransform::Of(*text)->worldRect(), RectTransform::Of(object)->worldRect());
        int clicks = 0;
        // The listener holds a reference to a local of this pass, so the button must not be
        // clicked once the pass has ended.
        button->onClick.AddListener([&clicks] { ++clicks; });
        Frame();
        const Rect r = RectTransform::Of(object)->worldRect();
        // Aims at the middle of the button, (300, 100) on screen: the panel centre (300, 200)
        // moved down by 100. The caption covers that point too, so the click has to reach the
        // button whether or not the caption takes raycasts.
        Click({r.x + r.width / 2.f, r.y + r.height / 2.f});
        EXPECT_EQ(clicks, 1);
        // The next case puts its button on the very same spot. Left active, this one would overlap
        // it and could take part in the next click.
        object.SetActive(false);
    }
}

TEST_F(LayoutKitTest, ButtonCaptionOutIsOptional) {
    // Neither a style nor an out pointer is given, so the caption must be found through the child,
    // and the 22 checked below is the default caption size.
    Button* button = ui::MakeButton(*panel, "Ok", "OK", {100.f, 40.f}, {}, {});
    ASSERT_EQ(button->gameObject().childCount(), 1u);
    EXPECT_EQ(button->gameObject().GetChild(0)->GetComponent<Text>()->text(), "OK");
    EXPECT_FLOAT_EQ(button->gameObject().GetChild(0)->GetComponent<Text>()->fontSize(), 22.f);
}

TEST_F(LayoutKitTest, InputFieldHasPlaceholderAndText) {
    for (InnerFit fit : {InnerFit::Stretch, InnerFit::Sized}) {
        SCOPED_TRACE(fit == InnerFit::Stretch ? "stretched" : "sized");
        const InputFieldStyle style{
            .background = {0.05f, 0.05f, 0.07f, 1.f},
            .fontSize = 20.f,
            .text = {.color = {0.93f, 0.93f, 0.93f, 1.f}, .raycastTarget = false},
            .placeholder = {.color = {0.6f, 0.6f, 0.6f, 1.f},
                            .raycastTarget = false,
                            .fontStyle = Text::FontStyle::Italic},
            .textFit = fit,
        };
        InputField* field = MakeInputField(*panel, "Input", {420.f, 44.f}, {0.f, -60.f}, style, "Account");
        GameObject& object = field->gameObject();
        EXPECT_EQ(object.name(), "Input");
        ExpectCentred(*RectTransform::Of(object), {420.f, 44.f}, {0.f, -60.f});
        EXPECT_EQ(field->targetGraphic(), object.GetComponent<Image>());
        ExpectColor(object.GetComponent<Image>()->color(), style.background);
        EXPECT_EQ(field->characterLimit(), 0);
        EXPECT_EQ(field->contentType(), InputField::ContentType::Standard);

        // The order of the children is part of the contract: the placeholder is child 0 and the
        // typed text child 1. The lookups by index below depend on it.
        ASSERT_EQ(object.childCount(), 2u);
        GameObject* hint = object.GetChild(0);
        GameObject* typed = object.GetChild(1);
        EXPECT_EQ(hint->name(), "Placeholder");
        EXPECT_EQ(typed->name(), "Text");
        ASSERT_NE(field->placeholderText(), nullptr);
        EXPECT_EQ(field->placeholderText(), hint->GetComponent<Text>());
        EXPECT_EQ(field->placeholderText()->text(), "Account");
        EXPECT_EQ(field->placeholderText()->fontStyle(), Text::FontStyle::Italic);
        ExpectColor(field->placeholderText()->color(), style.placeholder.color);
        EXPECT_EQ(field->textComponent(), typed->GetComponent<Text>());
        // Rich text is off for what the user types, so markup characters in the input stay visible
        // as ordinary text. Neither text takes raycasts, because both styles ask for that.
        EXPECT_FALSE(field->textComponent()->supportRichText());
        EXPECT_FALSE(field->textComponent()->raycastTarget());
        EXPECT_FALSE(field->placeholderText()->raycastTarget());
        for (GameObject* inner : {hint, typed}) {
            if (fit == InnerFit::Stretch) {
                ExpectStretched(*RectTransform::Of(*inner));
            } else {
                ExpectCentred(*RectTransform::Of(*inner), {420.f, 44.f}, {0.f, 0.f});
            }
        }
        object.SetActive(false);
    }
}

TEST_F(LayoutKitTest, InputFieldLimitAndSecret) {
    const InputFieldStyle style{.characterLimit = 32, .contentType = InputField::ContentType::Password};
    InputField* field = MakeInputField(*panel, "Password", {420.f, 48.f}, {}, style, "Password");
    EXPECT_EQ(field->characterLimit(), 32);
    EXPECT_EQ(field->contentType(), InputField::ContentType::Password);
    // The mask has one asterisk per character, six for "secret", and concerns only displayText.
    // The limit applies to text set from code as well: of the 40 characters set next, 32 are kept.
    field->SetText("secret");
    EXPECT_EQ(field->displayText(), "******");
    field->SetText(std::string(40, 'a'));
    EXPECT_EQ(field->text().size(), 32u);
}

// Rectangles are given as x, y, width, height from the toggle's centre, so for a 200 x 40 toggle
// the left edge is at -100 and the bottom at -20. The checkbox mark is inset 8 on each side of its
// 40 x 40 box, giving (-92, -12) and 24 x 24. The tab mark is a strip of full width, 6 high, along
// the bottom edge.
struct ToggleCase {
    const char* name;
    ToggleLook look;
    std::string caption;
    // Where the face and the mark sit, relative to the toggle's centre.
    Rect face;
    Rect mark;
};

// A 200 x 40 toggle: a checkbox keeps a square box at its left, a tab is its face all over.
const ToggleCase kToggleCases[] = {
    {"checkbox with caption", ToggleLook::Checkbox, "Remember me", {-100, -20, 40, 40}, {-92, -12, 24, 24}},
    {"checkbox alone", ToggleLook::Checkbox, "", {-100, -20, 40, 40}, {-92, -12, 24, 24}},
    {"tab with caption", ToggleLook::Tab, "Warrior", {-100, -20, 200, 40}, {-100, -20, 200, 6}},
    {"tab alone", ToggleLook::Tab, "", {-100, -20, 200, 40}, {-100, -20, 200, 6}},
};

TEST_F(LayoutKitTest, ToggleFollowsItsLook) {
    auto* group = panel->AddComponent<ToggleGroup>();
    // The toggles of this loop share the group and are expected to start off, so the group has to
    // accept having none switched on.
    group->allowSwitchOff = true;
    const Vector2 centre = RectTransform::Of(*panel)->worldRect().center();
    for (const ToggleCase& c : kToggleCases) {
        SCOPED_TRACE(c.name);
        const ToggleStyle style{.look = c.look,
                                .background = {0.1f, 0.1f, 0.2f, 1.f},
                                .mark = {0.9f, 0.7f, 0.2f, 1.f},
                                .markThickness = 6.f,
                                .captionSize = 18.f,
                                .caption = {.raycastTarget = false}};
        Text* caption = nullptr;
        // Whether a label is made depends on two arguments. With an empty caption and a null out
        // pointer there is none, which is what the "alone" cases check;
        // AddToggleDressesAnExistingLine covers an empty caption with an out pointer, which does
        // get a label.
        Toggle* toggle = ui::MakeToggle(*panel, c.name, c.caption, {200.f, 40.f}, {}, style, group,
                                        c.caption.empty() ? nullptr : &caption);
        EXPECT_EQ(toggle->gameObject().name(), c.name);
        EXPECT_EQ(toggle->group(), group);
        EXPECT_FALSE(toggle->isOn());
        // targetGraphic is reached through a more general graphic type. The cast gives null if it
        // is unset or not an Image, and the ASSERT stops the test before it is used.
        auto* face = dynamic_cast<Image*>(toggle->targetGraphic());
        ASSERT_NE(face, nullptr);
        ExpectColor(face->color(), style.background);
        Rect r = RectTransform::Of(face->gameObject())->worldRect();
        EXPECT_EQ(Rect(r.x - centre.x, r.y - centre.y, r.width, r.height), c.face);
        auto* mark = dynamic_cast<Image*>(toggle->graphic());
        ASSERT_NE(mark, nullptr);
        ExpectColor(mark->color(), style.mark);
        r = RectTransform::Of(mark->gameObject())->worldRect();
        EXPECT_EQ(Rect(r.x - centre.x, r.y - centre.y, r.width, r.height), c.mark);
        if (c.caption.empty()) {
            EXPECT_EQ(caption, nullptr);
            for (std::size_t i = 0; i < toggle->gameObject().childCount(); ++i) {
                EXPECT_NE(toggle->gameObject().GetChild(i)->name(), "Label");
            }
        } else {
            ASSERT_NE(caption, nullptr);
            EXPECT_EQ(caption->text(), c.caption);
            EXPECT_FLOAT_EQ(caption->fontSize(), 18.f);
        }
        // The mark shows only while the toggle is on, and a click on its face turns it on.
        Frame();
        // Visibility is carried by the alpha of the tint, not by the colour. That is why color()
        // could match the style above even though the mark is hidden at this point.
        EXPECT_FLOAT_EQ(mark->tint().a, 0.f);
        // Hits 4 pixels inside the right edge of the face, at mid height. For the checkbox this is
        // x = 300 - 100 + 40 - 4 = 236, within the box and away from the caption; for the tab it
        // is 396, near the far end of the toggle.
        Click({centre.x + c.face.x + c.face.width - 4.f, centre.y});
        EXPECT_TRUE(toggle->isOn());
        EXPECT_FLOAT_EQ(mark->tint().a, 1.f);
        toggle->gameObject().SetActive(false);
    }
}

TEST_F(LayoutKitTest, AddToggleDressesAnExistingLine) {
    GameObject* line = MakeChild(*panel, "Line", {300.f, 44.f});
    Text* name = nullptr;
    // The line writes its name later, so it asks for the label of an empty caption.
    Toggle* toggle = AddToggle(*line, "", {.look = ToggleLook::Tab}, nullptr, &name);
    // AddToggle puts the toggle on the object it is given and does not create a child to hold it.
    // For a tab, the face image sits on that same object.
    EXPECT_EQ(&toggle->gameObject(), line);
    EXPECT_EQ(toggle->targetGraphic(), line->GetComponent<Image>());
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->gameObject().parent(), line);
    EXPECT_EQ(name->text(), "");
    EXPECT_EQ(toggle->group(), nullptr);
}

TEST_F(LayoutKitTest, StyleStateSpritesSwitchTheControlToSpriteSwap) {
    // The buffer is 4 x 4 pixels of 4 bytes, hence 64. The face sprite has a border of 1 on each
    // side and the hover sprite has none, which decides between Sliced and Simple drawing below.
    const SpritePtr face =
        Sprite::FromPixels("face", 4, 4, std::vector<std::uint8_t>(64, 255), RectOffset{1, 1, 1, 1});
    const SpritePtr hover = Sprite::FromPixels("hover", 4, 4, std::vector<std::uint8_t>(64, 255));
    Button* tinted = ui::MakeButton(*panel, "Tinted", "A", {100.f, 40.f}, {}, {.sprite = face});
    EXPECT_EQ(tinted->transition, Selectable::Transition::ColorTint);
    auto* image = tinted->gameObject().GetComponent<Image>();
    EXPECT_EQ(image->sprite(), face);
    // A sprite with a border is drawn nine-sliced.
    EXPECT_EQ(image->type(), Image::Type::Sliced);

    // Naming a single state sprite is enough to change the transition. The image type follows the
    // button's own sprite, which has no border here, and not the bordered sprite used for the
    // highlighted state.
    Button* swapped = ui::MakeButton(*panel, "Swapped", "B", {100.f, 40.f}, {},
                                     {.sprite = hover, .states = {.highlighted = face}});
    EXPECT_EQ(swapped->transition, Selectable::Transition::SpriteSwap);
    EXPECT_EQ(swapped->spriteState.highlighted, face);
    EXPECT_EQ(swapped->gameObject().GetComponent<Image>()->type(), Image::Type::Simple);
}

TEST_F(LayoutKitTest, PanelTitleBarRunsAlongTheTopEdge) {
    const PanelStyle style{.background = {0.1f, 0.1f, 0.15f, 1.f},
                           .titleBar = {0.3f, 0.2f, 0.1f, 1.f},
                           .titleBarHeight = 40.f,
                           .titleSize = 24.f,
                           .title = {.raycastTarget = false}};
    Text* title = nullptr;
    GameObject* box = ui::MakePanel(*panel, "Box", {300.f, 200.f}, {0.f, 20.f}, style, "Settings", &title);
    ExpectColor(box->GetComponent<Image>()->color(), style.background);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Settings");
    EXPECT_FLOAT_EQ(title->fontSize(), 24.f);
    const Rect r = RectTransform::Of(*box)->worldRect();
    GameObject* bar = title->gameObject().parent();
    EXPECT_EQ(bar->name(), "TitleBar");
    // The box centre is (300, 220), so it spans y 120 to 320 and the 40 high bar starts at y 280.
    // The title fills the bar, so its rectangle is the same.
    EXPECT_EQ(RectTransform::Of(*bar)->worldRect(), Rect(r.x, r.yMax() - 40.f, r.width, 40.f));
    EXPECT_EQ(RectTransform::Of(title->gameObject())->worldRect(), RectTransform::Of(*bar)->worldRect());

    // A stretched panel gets its bar over its whole width; without a title there is none.
    GameObject* window = MakeStretchedChild(*panel, "Window");
    AddPanel(*window, style, "Nation Select");
    const Rect w = RectTransform::Of(*window)->worldRect();
    EXPECT_EQ(RectTransform::Of(*window->GetChild(0))->worldRect(),
              Rect(w.x, w.yMax() - 40.f, w.width, 40.f));
    GameObject* bare = ui::MakePanel(*panel, "Bare", {100.f, 100.f}, {}, style);
    EXPECT_EQ(bare->childCount(), 0u);
    // A title to come later still gets its bar.
    Text* later = AddPanel(*MakeChild(*panel, "Later", {200.f, 100.f}), style, "");
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->text(), "");

    // An inset keeps the bar clear of the frame on three sides.
    PanelStyle framed = style;
    framed.titleBarInset = 6.f;
    GameObject* inset = ui::MakePanel(*panel, "Inset", {300.f, 200.f}, {0.f, 20.f}, framed, "Title");
    // With an inset of 6 the bar keeps its height of 40 and moves down: 320 - 6 - 40 = 274, which
    // is yMax - 46. The width loses 6 on both sides, 300 - 12 = 288.
    EXPECT_EQ(RectTransform::Of(*inset->GetChild(0))->worldRect(),
              Rect(r.x + 6.f, r.yMax() - 46.f, r.width - 12.f, 40.f));
}

// A minimal owner for the click test. It counts calls, so the test can tell one delivery from none
// or two.
class Clicked : public Component {
public:
    void Press() { ++presses; }
    int presses = 0;
};

TEST_F(LayoutKitTest, WiredClickReachesItsOwnerWhileItLives) {
    Button* button = ui::MakeButton(*panel, "Go", "Go", {100.f, 40.f}, {}, {});
    // Created without a parent, apart from the canvas that holds the button. Destroying it later
    // removes the owner and leaves the button alive to be clicked again.
    GameObject* screen = GameObject::Create("Screen");
    auto* owner = screen->AddComponent<Clicked>();
    WireClick(button, Handle<Clicked>(owner), &Clicked::Press);
    // Optional controls a layout left out are skipped.
    WireClick(Handle<Button>(), Handle<Clicked>(owner), &Clicked::Press);
    button->Click();
    EXPECT_EQ(owner->presses, 1);
    Destroy(screen);
    // Runs a frame between the Destroy and the second click. From here on the raw owner pointer
    // must not be read, which is why the press count is checked before the Destroy.
    Frame();
    button->Click();  // the owner is gone: nothing runs, nothing crashes
}

}  // namespace
}  // namespace engine::ui
