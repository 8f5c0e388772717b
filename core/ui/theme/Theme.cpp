/*
 * Builds the styles and images that screen layouts use, choosing between theme pictures and flat
 * palette colours. Style functions start from a text style and pass a ControlLook table to Dress,
 * which looks the pictures up through Art. The choice is made when a style is built, so one made
 * before the pictures are available keeps its flat colour. ContrastPairs reads the same tables, so
 * a colour or picture changed there reaches both the controls and the contrast list.
 */
#include "core/ui/theme/Theme.h"

#include "core/ui/theme/Palette.h"
#include "core/ui/theme/ThemeArt.h"
#include "core/ui/theme/UITheme.h"
#include "engine/ui/Image.h"

namespace game::theme {

namespace {

using engine::Color;
using engine::ui::SpritePtr;
namespace art = theme_art;
namespace pal = palette;

// Null means "draw it flat": it is returned when there is no theme, no name or no such sprite, and
// callers branch on it instead of treating it as an error.
SpritePtr Art(const char* name) {
    UITheme* theme = UITheme::instanceSafely();
    return theme && name ? theme->Sprite(name) : nullptr;
}

// A control's face in its four states: the palette's colour and the picture of each.
struct StateLook {
    const char* state;
    Color flat;
    // Must not be null, even though Art accepts that: ContrastPairs turns it into a std::string.
    const char* picture;
};

// The state and what strings serve only to name entries in ContrastPairs; ink is the caption
// colour that Button applies.
struct ControlLook {
    const char* what;
    Color ink;
    StateLook normal, hover, pressed, disabled;
};

// ButtonLook picks rows by index, so the order is fixed: 0 normal, 1 main, 2 refusing. The
// refusing button shares the usual button's disabled look.
const ControlLook kButtons[] = {
    {"button",
     pal::kInk,
     {"normal", pal::kBronze, art::kButton},
     {"hovered", pal::kBronzeHover, art::kButtonHover},
     {"pressed", pal::kBronzePressed, art::kButtonPressed},
     {"disabled", pal::kStone, art::kButtonDisabled}},
    {"main button",
     pal::kInkOnGold,
     {"normal", pal::kGoldFace, art::kMain},
     {"hovered", pal::kGoldFaceHover, art::kMainHover},
     {"pressed", pal::kGoldFacePressed, art::kMainPressed},
     {"disabled", pal::kStoneLight, art::kMainDisabled}},
    {"refusing button",
     pal::kInk,
     {"normal", pal::kRed, art::kRefuse},
     {"hovered", pal::kRedHover, art::kRefuseHover},
     {"pressed", pal::kRedPressed, art::kRefusePressed},
     {"disabled", pal::kStone, art::kButtonDisabled}},
};

// Fields show focus (the selected state) in place of a pressed look.
const ControlLook kFieldLook{"field",
                             pal::kInk,
                             {"normal", pal::kField, art::kField},
                             {"hovered", pal::kField, art::kFieldHover},
                             {"focused", pal::kField, art::kFieldFocus},
                             {"disabled", pal::kFieldDisabled, art::kFieldDisabled}};

const ControlLook kTabLook{"tab",
                           pal::kInk,
                           {"normal", pal::kTab, art::kTab},
                           {"hovered", pal::kTabHover, art::kTabHover},
                           {"pressed", pal::kTabPressed, art::kTabPressed},
                           {"disabled", pal::kTab, art::kTab}};

// A new Action needs a row in kButtons and a case here; without the case it gets the normal look.
const ControlLook& ButtonLook(Action action) {
    switch (action) {
        case Action::Main:
            return kButtons[1];
        case Action::Refuse:
            return kButtons[2];
        case Action::Normal:
            break;
    }
    return kButtons[0];
}

// The face of a control and its state pictures, or its flat colour when the pictures are missing.
template <class Style>
void Dress(Style& style, const ControlLook& look, bool focusIsSelected) {
    // The normal picture alone decides between the two modes. If it loads but another state's
    // picture does not, that state simply gets a null sprite.
    if (SpritePtr face = Art(look.normal.picture)) {
        // White leaves the picture untinted; the palette colour would darken art that is already
        // coloured.
        style.background = Color::white();
        style.sprite = face;
        style.states.highlighted = Art(look.hover.picture);
        // Text fields show their third picture while selected, so it goes into the selected slot;
        // buttons, checkboxes and tabs use it as their pressed picture.
        if (focusIsSelected) {
            style.states.selected = Art(look.pressed.picture);
        } else {
            style.states.pressed = Art(look.pressed.picture);
        }
        style.states.disabled = Art(look.disabled.picture);
    } else {
        // Only the normal flat colour is applied here; the other three are read by ContrastPairs.
        style.background = look.normal.flat;
    }
}

}  // namespace

engine::ui::TextStyle Text() {
    // Captions and labels lie over controls, so a text that took raycasts could catch the click
    // meant for the control beneath. The other text styles inherit this.
    return {.color = pal::kInk, .raycastTarget = false};
}

engine::ui::TextStyle MutedText() {
    return Text().Colored(pal::kInkMuted);
}

engine::ui::TextStyle ErrorText() {
    return Text().Colored(pal::kError);
}

engine::ui::TextStyle TitleText() {
    engine::ui::TextStyle style = Text().Colored(pal::kTitleInk);
    // Spelled in full because plain Text names the function above in this namespace.
    style.fontStyle = engine::ui::Text::FontStyle::Bold;
    return style;
}

engine::ui::ButtonStyle Button(Action action, float captionSize) {
    const ControlLook& look = ButtonLook(action);
    // The caption ink comes from the look, not from Text() alone, because the main button needs
    // dark ink on its gold face.
    engine::ui::ButtonStyle style{.captionSize = captionSize, .caption = Text().Colored(look.ink)};
    Dress(style, look, false);
    return style;
}

engine::ui::InputFieldStyle Field(float fontSize) {
    engine::ui::InputFieldStyle style{.fontSize = fontSize, .text = Text(), .placeholder = MutedText()};
    style.placeholder.fontStyle = engine::ui::Text::FontStyle::Italic;
    Dress(style, kFieldLook, true);
    return style;
}

engine::ui::ToggleStyle Checkbox(float captionSize) {
    engine::ui::ToggleStyle style{.look = engine::ui::ToggleLook::Checkbox,
                                  .mark = pal::kGold,
                                  .captionSize = captionSize,
                                  .caption = Text()};
    // Borrows the field's look, but with false, so the field's focus picture appears while the
    // checkbox is pressed.
    Dress(style, kFieldLook, false);
    // The mark is looked up separately from the face, so a missing check picture leaves a gold
    // mark on an otherwise pictured box.
    if (SpritePtr check = Art(art::kCheck)) {
        style.mark = Color::white();
        style.markSprite = check;
    }
    return style;
}

engine::ui::ToggleStyle Tab(float captionSize) {
    engine::ui::ToggleStyle style{.look = engine::ui::ToggleLook::Tab,
                                  .mark = pal::kGold,
                                  .markThickness = 6.f,
                                  .captionSize = captionSize,
                                  .caption = Text()};
    Dress(style, kTabLook, false);
    // As with the checkbox, a missing picture leaves the plain gold mark, 6 units thick.
    if (SpritePtr mark = Art(art::kTabMark)) {
        style.mark = Color::white();
        style.markSprite = mark;
    }
    return style;
}

engine::ui::PanelStyle Panel() {
    engine::ui::PanelStyle style{.background = pal::kPanel,
                                 .titleBar = pal::kTitleBar,
                                 .titleBarHeight = 44.f,
                                 .titleSize = 24.f,
                                 .title = TitleText()};
    // Frame and title bar fall back independently. The inset is set only with the frame picture,
    // because the flat panel has no rim to keep clear of.
    if (SpritePtr frame = Art(art::kPanel)) {
        style.background = Color::white();
        style.sprite = frame;
        // Inside the gold rim, so the frame goes all the way round.
        style.titleBarInset = 6.f;
    }
    if (SpritePtr bar = Art(art::kTitleBar)) {
        style.titleBar = Color::white();
        style.titleBarSprite = bar;
    }
    return style;
}

engine::ui::Image* AddScenery(engine::GameObject& object, Scenery scenery) {
    // Any value other than Start or Login takes the character background, so a new Scenery needs
    // its own branch here.
    const char* picture = scenery == Scenery::Start   ? art::kStartBackground
                          : scenery == Scenery::Login ? art::kLoginBackground
                                                      : art::kCharacterBackground;
    SpritePtr sprite = Art(picture);
    engine::ui::Image* image = engine::ui::AddImage(object, sprite ? Color::white() : pal::kNight, sprite);
    // The picture spans the whole screen and must not take clicks.
    image->SetRaycastTarget(false);
    return image;
}

engine::ui::Image* AddChosenMark(engine::GameObject& object) {
    SpritePtr ring = Art(art::kChosen);
    engine::ui::Image* mark =
        engine::ui::AddImage(object, ring ? Color::white() : pal::kGold.WithAlpha(0.3f), ring);
    mark->SetRaycastTarget(false);
    return mark;
}

engine::ui::Image* AddGauge(engine::GameObject& object) {
    SpritePtr frame = Art(art::kGauge);
    return engine::ui::AddImage(object, frame ? Color::white() : pal::kGaugeBack, frame);
}

engine::ui::Image* AddGaugeFill(engine::GameObject& object, Color tint) {
    // The tint is kept even with a picture, unlike the other images here, because it is what tells
    // one gauge from another.
    engine::ui::Image* fill = engine::ui::AddImage(object, tint, Art(art::kGaugeFill));
    // The fill type and method make the amount set by the caller cut the bar horizontally instead
    // of resizing it.
    fill->SetType(engine::ui::Image::Type::Filled);
    fill->SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
    return fill;
}

// Gives 37 pairs with the present tables: 12 for buttons, 8 for fields, 4 for tabs, 1 for the
// title, 2 for the timer, 4 for panel texts and 6 for sceneries. A text colour used on a new
// surface has to be added here by hand.
std::vector<ContrastPair> ContrastPairs() {
    std::vector<ContrastPair> pairs;
    // Adds one pair for each of the four states, named like "caption on a hovered main button".
    // Ink is a parameter because a field is listed twice, once for typed text and once for its
    // hint.
    auto control = [&pairs](const ControlLook& look, Color ink, const char* text) {
        for (const StateLook* s : {&look.normal, &look.hover, &look.pressed, &look.disabled}) {
            pairs.push_back(
                {std::string(text) + " on a " + s->state + " " + look.what, ink, s->flat, s->picture});
        }
    };
    for (const ControlLook& look : kButtons) {
        control(look, look.ink, "caption");
    }
    control(kFieldLook, pal::kInk, "typed text");
    control(kFieldLook, pal::kInkMuted, "hint");
    control(kTabLook, pal::kInk, "caption");
    pairs.push_back({"title on the title bar", pal::kTitleInk, pal::kTitleBar, art::kTitleBar});
    // A message box's timer: its seconds over the dial that empties as they run out.
    pairs.push_back({"seconds on the timer's dial", pal::kInk, pal::kGoldDark, ""});
    pairs.push_back({"seconds on the timer's empty dial", pal::kInk, pal::kGaugeBack, art::kGauge});
    // The first element spells out std::pair so that the list's type can be deduced; the rest can
    // then be plain braces.
    for (auto [what, ink] : {std::pair{"text", pal::kInk},
                             {"muted text", pal::kInkMuted},
                             {"error", pal::kError},
                             {"link", pal::kLink}}) {
        pairs.push_back({std::string(what) + " on a panel", ink, pal::kPanel, art::kPanel});
    }
    for (auto [what, picture] : {std::pair{"start screen", art::kStartBackground},
                                 {"login screen", art::kLoginBackground},
                                 {"character screens", art::kCharacterBackground}}) {
        // Scenery carries text directly, with no panel between, so ordinary and error inks are
        // both listed against each picture and the night colour that replaces it.
        pairs.push_back({std::string("text on the ") + what, pal::kInk, pal::kNight, picture});
        pairs.push_back({std::string("error on the ") + what, pal::kError, pal::kNight, picture});
    }
    return pairs;
}

}  // namespace game::theme
