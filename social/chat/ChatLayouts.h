// Layout helpers shared by the chat panels: the look of the chat area (the theme's, see-through
// over the world) and a scroll view whose content column grows with its lines.
#pragma once

#include <string>

#include "core/ui/theme/Palette.h"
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

engine::ui::TextStyle LineStyle();
engine::ui::ButtonStyle SmallButton();
engine::ui::InputFieldStyle EntryField(int characterLimit);

struct ScrollView {
    engine::ui::ScrollRect* scroll = nullptr;
    // Anchored to the view's top, as wide as the view, as tall as its lines.
    engine::ui::RectTransform* content = nullptr;
};

// A clipped vertical scroll view filling `parent` inside `inset` pixels.
ScrollView MakeScrollView(engine::GameObject& parent, const std::string& name, float inset);

// A text line of the content column: wraps at the column's width, as tall as its text.
engine::ui::Text* MakeLine(engine::GameObject& parent, const std::string& name);

// The row that keeps a toggle's caption with it (the tabs and check boxes of the chat area).
engine::ui::Toggle* MakeToggle(engine::GameObject& parent, const std::string& name,
                               const std::string& caption, engine::Vector2 size, engine::Vector2 position);

}  // namespace game::chatlayout
