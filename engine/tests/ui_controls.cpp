/*
 * Drives toggles, buttons, sliders, input fields and dropdowns the way a user would, through
 * pointer and key events followed by frames, and also through their setters. The checks read the
 * control's state, the callbacks it raised and, for looks, the list of draw commands. Listeners
 * append to vectors, so the tests can check the order and number of notifications as well as the
 * final value. Rectangles are given as x, y, width and height, with y growing upwards.
 */
#include <string>
#include <vector>

#include "engine/tests/ui_fixture.h"
#include "engine/ui/controls/Dropdown.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/Toggle.h"

namespace engine::ui {
namespace {

using testing::UiTest;

// Three toggles in one group, each 80 wide and starting at x = 0, 100 and 200. The log gets the
// toggle's index with "+" when it turns on and "-" when it turns off.
class ToggleTest : public UiTest {
protected:
    // Runs no frame of its own, so a test begins before the group has had its start and can set
    // toggles while none is on.
    void SetUp() override {
        canvas = MakeCanvas();
        group = canvas->AddComponent<ToggleGroup>();
        for (int i = 0; i < 3; ++i) {
            Image* img = MakePanel(canvas, "T" + std::to_string(i), {100.f * i, 0, 80, 80});
            Toggle* t = img->gameObject().AddComponent<Toggle>();
            t->SetGroup(group);
            // The index is captured by value because the loop variable is gone by the time the
            // listener runs.
            t->onValueChanged.AddListener(
                [this, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
            toggles.push_back(t);
        }
    }
    std::vector<bool> States() const {
        std::vector<bool> s;
        for (Toggle* t : toggles) {
            s.push_back(t->isOn());
        }
        return s;
    }

    GameObject* canvas = nullptr;
    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
};

TEST_F(ToggleTest, GroupKeepsOneOn) {
    toggles[0]->SetIsOn(true);
    // Turning on a second toggle makes the group turn off the first. The log expects "0-" before
    // "2+", so listeners hear of the old choice ending before the new one begins.
    toggles[2]->SetIsOn(true);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(changes, (std::vector<std::string>{"0+", "0-", "2+"}));
    // The last one on cannot be switched off.
    changes.clear();
    toggles[2]->SetIsOn(false);
    EXPECT_TRUE(toggles[2]->isOn());
    EXPECT_TRUE(changes.empty());
    // Clicking the one that is on leaves it on; clicking another moves the choice.
    Click({210, 10});
    EXPECT_TRUE(toggles[2]->isOn());
    // x = 10 falls on the first toggle, as 210 above falls on the third.
    Click({10, 10});
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
}

TEST_F(ToggleTest, SwitchOffWhenAllowed) {
    // Lifts the rule that one toggle must stay on, so the same call that is refused by default now
    // leaves the group with none.
    group->allowSwitchOff = true;
    toggles[1]->SetIsOn(true);
    toggles[1]->SetIsOn(false);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ToggleTest, SetWithoutNotifyRaisesNothingAnywhere) {
    toggles[0]->SetIsOn(true);
    changes.clear();
    // The group still keeps a single toggle on, so the first one goes off. That change must be
    // silent too, not just the one asked for.
    toggles[1]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(changes.empty());
}

TEST_F(ToggleTest, GroupTurnsTheFirstOnWhenItStarts) {
    // The first frame lets the group start. It finds no toggle on and picks the first to restore
    // its rule.
    Frame();
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
}

TEST_F(ToggleTest, CheckmarkFollowsTheValue) {
    Image* check = MakePanel(&toggles[0]->gameObject(), "Check", {0, 0, 10, 10});
    toggles[0]->SetGraphic(check);
    // Assigning the graphic applies the current state at once: the toggle is off, so the checkmark
    // becomes fully transparent. Later changes show without a frame in between.
    EXPECT_FLOAT_EQ(check->tint().a, 0.f);
    toggles[0]->SetIsOn(true);
    EXPECT_FLOAT_EQ(check->tint().a, 1.f);
}

// A control whose states have sprites of their own draws the one of its state, and its own
// sprite whenever the state has none.
TEST_F(UiTest, SpriteSwapDrawsTheSpriteOfEachState) {
    auto solid = [](const char* name) {
        // 2 x 2 pixels at four bytes each make the 16 bytes. The sprites look alike and are told
        // apart by name.
        return Sprite::FromPixels(name, 2, 2, std::vector<std::uint8_t>(16, 255));
    };
    const SpritePtr normal = solid("normal");
    Image* face = MakePanel(MakeCanvas(), "Face", {100, 100, 200, 60});
    face->SetSprite(normal);
    auto* button = face->gameObject().AddComponent<Button>();
    button->transition = Selectable::Transition::SpriteSwap;
    button->spriteState = {.highlighted = solid("hover"), .pressed = solid("down"), .disabled = solid("off")};
    const Vector2 inside{200, 130};
    // Reads the sprite from the draw list and not from the image, so it tests what would reach the
    // screen. The two fallback texts tell a face drawn without a sprite from a face that is not
    // drawn at all.
    auto drawn = [&] {
        for (const DrawCommand& c : BuildDrawList().commands) {
            if (c.source == face->id()) {
                return c.sprite ? c.sprite->name() : std::string("none");
            }
        }
        return std::string("not drawn");
    };
    Frame();
    EXPECT_EQ(drawn(), "normal");
    Push(InputEvent::MouseMove(inside));
    Frame();
    EXPECT_EQ(drawn(), "hover");
    Push(InputEvent::MouseDown(inside));
    Frame();
    EXPECT_EQ(drawn(), "down");
    // Released and left: the button stays selected, and the selected state has no sprite of its own.
    Push(InputEvent::MouseUp(inside));
    Push(InputEvent::MouseMove({700, 500}));
    Frame();
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Selected);
    EXPECT_EQ(drawn(), "normal");
    button->SetInteractable(false);
    Frame();
    EXPECT_EQ(drawn(), "off");
    // The swap must not overwrite the sprite assigned to the image, or there would be nothing to
    // go back to once the state ends.
    EXPECT_EQ(face->sprite(), normal);
    button->SetInteractable(true);
    // Enabling the button brings its own sprite back immediately, with no frame run since the
    // call.
    EXPECT_EQ(face->activeSprite(), normal);
    // Tints stay as they were: a swapped look is the sprites alone.
    EXPECT_FLOAT_EQ(face->tint().r, 1.f);
}

struct SliderCase {
    float min, max;
    bool whole;
    float set;
    float expected;
};

class SliderValue : public UiTest, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(SliderValue, ClampsAndRounds) {
    const SliderCase& c = GetParam();
    auto* slider = MakePanel(MakeCanvas(), "Slider", {0, 0, 200, 20})->gameObject().AddComponent<Slider>();
    slider->SetMinValue(c.min);
    slider->SetMaxValue(c.max);
    slider->SetWholeNumbers(c.whole);
    // Set last, so the value is limited by this case's range and rounding and not by the settings
    // the slider was created with.
    slider->SetValue(c.set);
    EXPECT_FLOAT_EQ(slider->value(), c.expected);
}

// With whole numbers 3.4 becomes 3 and 3.6 becomes 4, and values outside the range go to the
// nearer bound. In the range 0.5 to 2.5 the lower bound is not whole, so 0.5 has to become 1,
// since 0 would lie below the minimum. NaN is neither below nor above a bound and could slip
// through a clamp made of comparisons; the slider must give its minimum.
INSTANTIATE_TEST_SUITE_P(
    Cases, SliderValue,
    ::testing::Values(SliderCase{0, 1, false, 0.25f, 0.25f}, SliderCase{0, 1, false, 2.f, 1.f},
                      SliderCase{0, 1, false, -1.f, 0.f}, SliderCase{0, 10, true, 3.4f, 3.f},
                      SliderCase{0, 10, true, 3.6f, 4.f}, SliderCase{0, 10, true, 12.f, 10.f},
                      SliderCase{5, 10, false, 0.f, 5.f}, SliderCase{0.5f, 2.5f, true, 0.5f, 1.f},
                      SliderCase{0, 1, false, std::nanf(""), 0.f}));

TEST_F(UiTest, SliderNotifiesOnlyOnChangeAndFollowsTheDrag) {
    GameObject* canvas = MakeCanvas();
    Image* track = MakePanel(canvas, "Track", {100, 100, 200, 20});
    auto* slider = track->gameObject().AddComponent<Slider>();
    RectTransform* fill = MakeRect(&track->gameObject(), "Fill", {0, 0, 0, 0});
    fill->SetSizeDelta({0, 0});
    slider->SetFillRect(fill);
    slider->SetMaxValue(100);
    slider->SetWholeNumbers(true);
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    slider->SetValue(40);
    // Setting the value it already has raises no event, and the silent setter on the next line
    // raises none either, so only the first 40 is recorded.
    slider->SetValue(40);
    slider->SetValueWithoutNotify(60);
    EXPECT_EQ(seen, (std::vector<float>{40}));
    // The silent change still moves the fill: 60 of 100 on a track 200 pixels wide gives 120.
    EXPECT_NEAR(fill->worldRect().width, 120.f, 1e-3f);

    // The track starts at x = 100 and is 200 wide, so 150 gives (150 - 100) / 200 = 0.25, which is
    // 25 on a scale of 100.
    Push(InputEvent::MouseDown({150, 110}));  // a quarter along
    Push(InputEvent::MouseMove({250, 110}));  // three quarters
    // The drag goes on outside the track and the value stops at 100. The release at the same point
    // changes nothing and so adds no event.
    Push(InputEvent::MouseMove({900, 110}));  // past the end
    Push(InputEvent::MouseUp({900, 110}));
    // One frame handles all four events, and each change among them is reported separately instead
    // of only the last.
    Frame();
    EXPECT_EQ(seen, (std::vector<float>{40, 25, 75, 100}));
}

// The field covers x 100 to 400 and y 100 to 140, so a click at (150, 120) focuses it and one at
// (700, 500) misses it. Changes, submits and ends go into one log, which makes their order
// testable.
class InputFieldTest : public UiTest {
protected:
    void SetUp() override {
        canvas = MakeCanvas();
        Image* bg = MakePanel(canvas, "Field", {100, 100, 300, 40});
        field = bg->gameObject().AddComponent<InputField>();
        label = MakeLabel(&bg->gameObject(), "Text", {0, 0, 300, 40}, "");
        placeholder = MakeLabel(&bg->gameObject(), "Placeholder", {0, 0, 300, 40}, "Enter name");
        field->SetTextComponent(label);
        field->SetPlaceholder(placeholder);
        field->onValueChanged.AddListener([this](const std::string& t) { log.push_back("changed:" + t); });
        field->onEndEdit.AddListener([this](const std::string& t) { log.push_back("end:" + t); });
        field->onSubmit.AddListener([this](const std::string& t) { log.push_back("submit:" + t); });
    }
    // Sends the whole string as one event, so typing "ab" raises a single change and not one per
    // letter.
    void Type(const std::string& s) {
        Push(InputEvent::TextInput(s));
        Frame();
    }
    void Press(Key k, bool shift = false) {
        Push(InputEvent::KeyPress(k, shift));
        Frame();
    }

    GameObject* canvas = nullptr;
    InputField* field = nullptr;
    Text* label = nullptr;
    Text* placeholder = nullptr;
    std::vector<std::string> log;
};

TEST_F(InputFieldTest, FocusTypingBackspaceAndSubmit) {
    Type("ignored");  // not focused yet
    EXPECT_EQ(field->text(), "");
    Click({150, 120});
    // Stops the test here if the click did not focus the field, as all the later checks need the
    // focus.
    ASSERT_TRUE(field->isFocused());
    Type("ab");
    Type("c");
    Press(Key::Backspace);
    EXPECT_EQ(field->text(), "ab");
    EXPECT_EQ(label->text(), "ab");
    EXPECT_FALSE(placeholder->gameObject().activeSelf());
    Press(Key::Enter);
    EXPECT_FALSE(field->isFocused());
    // The text typed before the focus has left no entry. Enter raises the submit first and then
    // the end of the edit.
    EXPECT_EQ(log,
              (std::vector<std::string>{"changed:ab", "changed:abc", "changed:ab", "submit:ab", "end:ab"}));
}

TEST_F(InputFieldTest, ClickingElsewhereEndsTheEdit) {
    Click({150, 120});
    Type("x");
    Click({700, 500});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(log.back(), "end:x");
}

// The caret, shown as |, moves like this: "aé|", Left gives "a|é", typing gives "ab|é", and Home
// with Delete leaves "|bé". Backspace at the end must remove both bytes of é, since removing one
// would leave broken UTF-8.
TEST_F(InputFieldTest, CaretKeysEditInTheMiddle) {
    Click({150, 120});
    Type("aé");  // a two-byte code point at the end
    Press(Key::Left);
    Type("b");
    Press(Key::Home);
    Press(Key::Delete);
    EXPECT_EQ(field->text(), "bé");
    Press(Key::End);
    Press(Key::Backspace);
    EXPECT_EQ(field->text(), "b");
}

TEST_F(InputFieldTest, CharacterLimitCountsUtf16Units) {
    field->SetCharacterLimit(4);
    Click({150, 120});
    // a and b use two units and the emoji the other two, so c and d no longer fit. In UTF-8 the
    // emoji alone takes four bytes, so a limit counted in bytes would give another result.
    Type("ab😀cd");  // the emoji takes two units
    EXPECT_EQ(field->text(), "ab😀");
    field->SetText("123456");
    EXPECT_EQ(field->text(), "1234");
    // Lowering the limit cuts the text already in the field and does not wait for the next edit.
    field->SetCharacterLimit(2);
    EXPECT_EQ(field->text(), "12");
}

TEST_F(InputFieldTest, PasswordIsMaskedButKept) {
    field->SetContentType(InputField::ContentType::Password);
    field->SetText("pässword");
    EXPECT_EQ(field->text(), "pässword");
    // Eight stars for eight characters, although ä takes two bytes in UTF-8: the mask counts
    // characters, not bytes.
    EXPECT_EQ(label->text(), "********");
    EXPECT_FALSE(label->supportRichText());
}

TEST_F(InputFieldTest, TabMovesToTheNextField) {
    Image* bg2 = MakePanel(canvas, "Field2", {100, 200, 300, 40});
    auto* second = bg2->gameObject().AddComponent<InputField>();
    Image* bg3 = MakePanel(canvas, "Locked", {100, 300, 300, 40});
    auto* locked = bg3->gameObject().AddComponent<InputField>();
    // A field that is not interactable must be left out of the tab order in both directions.
    locked->SetInteractable(false);
    Click({150, 120});
    Press(Key::Tab);
    EXPECT_FALSE(field->isFocused());
    EXPECT_TRUE(second->isFocused());
    Press(Key::Tab);  // the locked field is passed over
    // After the last usable field, Tab wraps round to the first.
    EXPECT_TRUE(field->isFocused());
    // Shift+Tab from the first field wraps backwards, again passing over the locked one, and lands
    // on the second.
    Press(Key::Tab, true);
    EXPECT_TRUE(second->isFocused());
    EXPECT_FALSE(locked->isFocused());
}

TEST_F(InputFieldTest, FocusDrawsABlinkingCaret) {
    // Looks for a draw command whose source is the input field itself. The background image and
    // the labels are separate components, so their commands do not count as a caret.
    auto caretDrawn = [&] {
        for (const auto& c : BuildDrawList().commands) {
            if (c.source == field->id()) {
                return true;
            }
        }
        return false;
    };
    EXPECT_FALSE(caretDrawn());
    Click({150, 120});
    Type("abc");
    EXPECT_TRUE(caretDrawn());
    for (int i = 0; i < 40; ++i) {  // two thirds of a second later it is in its off half
        Frame();
    }
    EXPECT_FALSE(caretDrawn());
    Type("d");  // typing shows it at once
    EXPECT_TRUE(caretDrawn());
    // Enter ends the edit, and without the focus no caret is drawn, even though typing had just
    // made it visible.
    Press(Key::Enter);
    EXPECT_FALSE(caretDrawn());
}

struct ContentCase {
    InputField::ContentType type;
    const char* typed;
    const char* kept;
};

// Needs only a bare field with no label or placeholder, because the filter is checked on the
// stored text alone.
class InputFieldContent : public UiTest, public ::testing::WithParamInterface<ContentCase> {};

TEST_P(InputFieldContent, KeepsOnlyValidCharacters) {
    auto* field = MakePanel(MakeCanvas(), "F", {0, 0, 100, 30})->gameObject().AddComponent<InputField>();
    field->SetContentType(GetParam().type);
    field->SetText(GetParam().typed);
    EXPECT_EQ(field->text(), GetParam().kept);
}

// A minus is kept only at the front of a number, so "-12a3-4" becomes "-1234", and a decimal keeps
// only its first point. The e-mail case drops the second of two dots in a row, the second @ and
// the angle brackets, but keeps the single dot after the @. Standard text keeps spaces and loses
// the tab and the line break.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputFieldContent,
    ::testing::Values(ContentCase{InputField::ContentType::Standard, "a b\tc\n", "a bc"},
                      ContentCase{InputField::ContentType::IntegerNumber, "-12a3-4", "-1234"},
                      ContentCase{InputField::ContentType::IntegerNumber, "1,500", "1500"},
                      ContentCase{InputField::ContentType::DecimalNumber, "3.1.4", "3.14"},
                      ContentCase{InputField::ContentType::Alphanumeric, "ab_12 !", "ab12"},
                      ContentCase{InputField::ContentType::EmailAddress, "a..b@@c.d<x>", "a.b@c.dx"}));

TEST_F(UiTest, DropdownOpensPicksAndCloses) {
    GameObject* canvas = MakeCanvas();
    Image* box = MakePanel(canvas, "Dropdown", {100, 400, 200, 30});
    auto* dropdown = box->gameObject().AddComponent<Dropdown>();
    Text* caption = MakeLabel(&box->gameObject(), "Caption", {0, 0, 200, 30}, "");
    // Keeps the caption, which covers the whole box, from being the thing that clicks on the box
    // hit.
    caption->SetRaycastTarget(false);
    dropdown->SetCaptionText(caption);
    dropdown->AddOptions({"Low", "Medium", "High"});
    // Nothing has been chosen yet: the first option added becomes the current one, and the caption
    // shows it at once.
    EXPECT_EQ(caption->text(), "Low");
    std::vector<int> picked;
    dropdown->onValueChanged.AddListener([&](int v) { picked.push_back(v); });

    Click({150, 415});
    ASSERT_TRUE(dropdown->IsExpanded());
    ASSERT_EQ(dropdown->ListItems().size(), 3u);
    // Items hang below the box, 30 pixels each: the third spans y 310..340.
    Click({150, 325});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(picked, (std::vector<int>{2}));
    EXPECT_EQ(caption->text(), "High");

    // A click outside the open list closes it without a change.
    Click({150, 415});
    ASSERT_TRUE(dropdown->IsExpanded());
    Click({700, 50});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(picked.size(), 1u);

    // Goes to the last index, 2, which is already the value, so no event is raised and the count
    // at the end is still 1.
    dropdown->SetValue(99);
    EXPECT_EQ(dropdown->value(), 2);
    // The caption follows a silent change too; only the listeners are left out.
    dropdown->SetValueWithoutNotify(0);
    EXPECT_EQ(caption->text(), "Low");
    EXPECT_EQ(picked.size(), 1u);
}

}  // namespace
}  // namespace engine::ui
