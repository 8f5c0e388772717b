// The game's colours: night-blue panels framed in gold, bronze buttons, parchment text. The
// theme's styles, its generated art and the content packer all read them from here, so a colour
// changes in one place.
#pragma once

#include "engine/Math.h"

namespace game::palette {

using engine::Color;

// Screens and panels.
inline constexpr Color kNight = Color::FromBytes(10, 13, 20);
inline constexpr Color kPanel = Color::FromBytes(24, 29, 40);
inline constexpr Color kPanelDeep = Color::FromBytes(16, 20, 29);
inline constexpr Color kOutline = Color::FromBytes(6, 8, 12);
inline constexpr Color kDim = Color(0.f, 0.f, 0.f, 0.62f);

// The gold of frames, title bars and marks.
inline constexpr Color kGold = Color::FromBytes(200, 162, 94);
inline constexpr Color kGoldLight = Color::FromBytes(235, 210, 154);
inline constexpr Color kGoldDark = Color::FromBytes(122, 94, 48);
inline constexpr Color kTitleBar = Color::FromBytes(50, 40, 26);
inline constexpr Color kTitleBarDeep = Color::FromBytes(32, 24, 14);

// Texts.
inline constexpr Color kInk = Color::FromBytes(238, 231, 216);
inline constexpr Color kInkMuted = Color::FromBytes(163, 157, 145);
inline constexpr Color kTitleInk = Color::FromBytes(240, 217, 162);
// Dark text on the gold of the main action's buttons.
inline constexpr Color kInkOnGold = Color::FromBytes(27, 19, 9);
inline constexpr Color kError = Color::FromBytes(255, 168, 154);
inline constexpr Color kLink = Color::FromBytes(247, 214, 110);

// Button faces by state: the usual bronze, the main action's gold, the refusing red.
inline constexpr Color kBronze = Color::FromBytes(104, 71, 34);
inline constexpr Color kBronzeHover = Color::FromBytes(122, 84, 40);
inline constexpr Color kBronzePressed = Color::FromBytes(70, 48, 22);
inline constexpr Color kGoldFace = Color::FromBytes(196, 152, 78);
inline constexpr Color kGoldFaceHover = Color::FromBytes(214, 170, 92);
inline constexpr Color kGoldFacePressed = Color::FromBytes(166, 126, 58);
inline constexpr Color kRed = Color::FromBytes(104, 38, 35);
inline constexpr Color kRedHover = Color::FromBytes(128, 48, 43);
inline constexpr Color kRedPressed = Color::FromBytes(77, 27, 25);
inline constexpr Color kStone = Color::FromBytes(58, 57, 55);
// A disabled main action keeps its dark caption readable on a lighter stone.
inline constexpr Color kStoneLight = Color::FromBytes(143, 138, 128);

// Rims of buttons by state.
inline constexpr Color kRim = Color::FromBytes(156, 122, 68);
inline constexpr Color kRimHover = kGoldLight;
inline constexpr Color kRimPressed = Color::FromBytes(90, 67, 34);
inline constexpr Color kRimDisabled = Color::FromBytes(82, 80, 76);

// Text fields, tabs (toggles picked from a row) and list lines.
inline constexpr Color kField = Color::FromBytes(11, 14, 20);
inline constexpr Color kFieldRim = Color::FromBytes(74, 64, 44);
inline constexpr Color kFieldRimHover = Color::FromBytes(120, 100, 64);
inline constexpr Color kFieldDisabled = Color::FromBytes(26, 26, 26);
inline constexpr Color kTab = Color::FromBytes(30, 36, 49);
inline constexpr Color kTabHover = Color::FromBytes(40, 48, 66);
inline constexpr Color kTabPressed = Color::FromBytes(22, 27, 37);
inline constexpr Color kTabRim = Color::FromBytes(58, 66, 84);
inline constexpr Color kTabRimHover = Color::FromBytes(106, 117, 144);

// Gauges: the download bar in gold, a server's load in green.
inline constexpr Color kGaugeBack = kField;
inline constexpr Color kGood = Color::FromBytes(74, 160, 92);

}  // namespace game::palette
