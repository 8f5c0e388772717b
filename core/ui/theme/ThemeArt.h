// The theme's pictures, drawn from the palette by code: panel frames, title bars, the four looks of
// each button, fields, tabs, marks, gauges and the backgrounds of the start, login and character
// screens. The content packer stores them in the packed content; the client draws the same set for
// the screens it shows before the patch brings them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/UiMath.h"

namespace game::theme_art {

// The content bundle holding the pictures, and its table that gives each nine-sliced picture its
// border: {"<picture>": {"left": …, "right": …, "top": …, "bottom": …}}.
inline constexpr const char* kBundleKey = "uitheme";
inline constexpr const char* kSlicesTable = "ThemeSlices";

// Names of the pictures, as they are stored in the content.
inline constexpr const char* kPanel = "ThemePanel";
inline constexpr const char* kTitleBar = "ThemeTitleBar";
inline constexpr const char* kButton = "ThemeButton";
inline constexpr const char* kButtonHover = "ThemeButtonHover";
inline constexpr const char* kButtonPressed = "ThemeButtonPressed";
inline constexpr const char* kButtonDisabled = "ThemeButtonDisabled";
inline constexpr const char* kMain = "ThemeMainButton";
inline constexpr const char* kMainHover = "ThemeMainButtonHover";
inline constexpr const char* kMainPressed = "ThemeMainButtonPressed";
inline constexpr const char* kMainDisabled = "ThemeMainButtonDisabled";
inline constexpr const char* kRefuse = "ThemeRefuseButton";
inline constexpr const char* kRefuseHover = "ThemeRefuseButtonHover";
inline constexpr const char* kRefusePressed = "ThemeRefuseButtonPressed";
inline constexpr const char* kField = "ThemeField";
inline constexpr const char* kFieldHover = "ThemeFieldHover";
inline constexpr const char* kFieldFocus = "ThemeFieldFocus";
inline constexpr const char* kFieldDisabled = "ThemeFieldDisabled";
inline constexpr const char* kTab = "ThemeTab";
inline constexpr const char* kTabHover = "ThemeTabHover";
inline constexpr const char* kTabPressed = "ThemeTabPressed";
inline constexpr const char* kTabMark = "ThemeTabMark";
// A gold ring with a clear middle, laid over the chosen line of a list.
inline constexpr const char* kChosen = "ThemeChosen";
inline constexpr const char* kCheck = "ThemeCheck";
inline constexpr const char* kGauge = "ThemeGauge";
inline constexpr const char* kGaugeFill = "ThemeGaugeFill";
inline constexpr const char* kStartBackground = "ThemeStartBackground";
inline constexpr const char* kLoginBackground = "ThemeLoginBackground";
inline constexpr const char* kCharacterBackground = "ThemeCharacterBackground";

struct Picture {
    std::string name;
    int width = 0;
    int height = 0;
    // width * height * 4 bytes, rows from the top, straight alpha.
    std::vector<std::uint8_t> rgba;
    // The nine-slice border; zero for pictures drawn stretched.
    engine::ui::RectOffset border;
    // How far in from each edge a text on the picture may sit (the rest is frame).
    engine::ui::RectOffset textArea;
};

// Every picture of the theme; the same pixels on every call.
std::vector<Picture> DrawAll();

// The names of every picture, without drawing them.
std::vector<std::string> Names();

// One picture by name; an empty picture (no pixels) for an unknown name.
Picture Draw(const std::string& name);

}  // namespace game::theme_art
