// The game's one look: the styles every screen's layout builds with (texts, buttons by what they
// do, fields, checkboxes and tabs, framed panels with a title bar, gauges and the screens'
// backgrounds). With the theme's pictures in place (UITheme) controls are drawn from them, each
// state in a picture of its own; without them (tests of a single screen) in the palette's colours.
#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/LayoutKit.h"

namespace engine::ui {
class Image;
}

namespace game::theme {

// What a button does, which decides how it stands out.
enum class Action {
    Normal,
    // The one step a screen leads to (Start, Login, Connect, Create): gold.
    Main,
    // Declining or cancelling: red.
    Refuse,
};

// The scenes behind whole screens.
enum class Scenery { Start, Login, Characters };

// Texts in parchment ink; they let clicks through to what lies under them.
engine::ui::TextStyle Text();
engine::ui::TextStyle MutedText();
engine::ui::TextStyle ErrorText();
engine::ui::TextStyle TitleText();

engine::ui::ButtonStyle Button(Action action = Action::Normal, float captionSize = 22.f);
engine::ui::InputFieldStyle Field(float fontSize = 20.f);
engine::ui::ToggleStyle Checkbox(float captionSize = 18.f);
// Toggles picked from a row (nation, class, a character's line, a server): a face with a gold bar
// along its lower edge while on.
engine::ui::ToggleStyle Tab(float captionSize = 20.f);
engine::ui::PanelStyle Panel();

// Shown over the chosen line of a list (a toggle's graphic): a gold ring, clear inside.
engine::ui::Image* AddChosenMark(engine::GameObject& object);

// A full picture of the scenery over `object` (stretched with it), or the night colour.
engine::ui::Image* AddScenery(engine::GameObject& object, Scenery scenery);
// The sunk frame of a gauge over `object`.
engine::ui::Image* AddGauge(engine::GameObject& object);
// A gauge's bar, in `tint`, filled from the left by `Image::SetFillAmount`.
engine::ui::Image* AddGaugeFill(engine::GameObject& object, engine::Color tint);

// Every text colour of the theme over what it is drawn on: the palette's colour, and the picture
// (theme_art name, empty for none) whose text area must keep the same contrast in every pixel.
struct ContrastPair {
    std::string what;
    engine::Color text;
    engine::Color flat;
    std::string picture;
};
std::vector<ContrastPair> ContrastPairs();

}  // namespace game::theme
