// Layout helpers shared by the chat panels, in the game's theme: the see-through
// backing of the chat area, its line and control styles, and a scroll view
// whose content column grows with its lines.
#pragma once

#include <string>

#include "core/ui/theme/Palette.h"
#include "core/ui/theme/Theme.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/LayoutKit.h"

namespace engine::ui {
class RectTransform;
class ScrollRect;
class Toggle;
}  // namespace engine::ui

namespace game::chatlayout {

inline constexpr engine::Color kPanel = palette::kNight.WithAlpha(0.55f);
inline constexpr engine::Color kStrip = palette::kPanel.WithAlpha(0.85f);
inline constexpr engine::Color kField = palette::kField.WithAlpha(0.9f);
inline constexpr engine::Color kButton = palette::kBronze;
inline constexpr engine::Color kTab = palette::kTab;
inline constexpr engine::Color kInk = palette::kInk;
inline constexpr engine::Color kDim = palette::kInkMuted;
inline constexpr float kLineFont = 18.0f;

// Chat lines: the theme's ink, from the upper left.
engine::ui::TextStyle LineStyle();
engine::ui::ButtonStyle SmallButton(theme::Action action = theme::Action::Normal);
engine::ui::InputFieldStyle EntryField(int characterLimit);
engine::ui::ToggleStyle TabStyle();

struct ScrollView {
    engine::ui::ScrollRect* scroll = nullptr;
    // Anchored to the view's top, as wide as the view, as tall as its lines.
    engine::ui::RectTransform* content = nullptr;
};

// A clipped vertical scroll view filling `parent` inside `inset` pixels.
ScrollView MakeScrollView(engine::GameObject& parent, const std::string& name, float inset);

// A text line of the content column: wraps at the column's width, as tall as its text.
engine::ui::Text* MakeLine(engine::GameObject& parent, const std::string& name);

}  // namespace game::chatlayout
