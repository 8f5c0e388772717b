// The pieces every item operation window is built from: the titled window with its close button,
// captions and action buttons placed from the top-left corner, the window's own copy of the bag,
// a row of slots, the dragging icon and the plain marks drawn over slots.
#pragma once

#include <string>
#include <vector>

#include "core/ui/theme/Theme.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace game {

class UIItemBasev2;
class UIWindow;

namespace itemkit {

constexpr float kSlot = 64.f;
constexpr float kPitch = kSlot + 8.f;

engine::ui::Text* Caption(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                          engine::Vector2 offset, float font, const std::string& text,
                          engine::ui::TextAnchor anchor = engine::ui::TextAnchor::MiddleLeft);
engine::ui::Button* ActionButton(engine::GameObject& parent, const std::string& name,
                                 const std::string& caption, engine::Vector2 offset, theme::Action action);
// The window's close button at its top-right corner.
engine::ui::Button* CloseButton(engine::GameObject& window);
// A titled panel with its close button and the window part, hidden or shown as built.
engine::GameObject* Window(engine::GameObject& root, const std::string& name, const std::string& title,
                           engine::Vector2 size, UIWindow*& frame);
// The window's copy of the bag's 28 slots at the top-left, drawn from the owned list while the window
// is up, with the coins under them.
std::vector<engine::Handle<UIItemBasev2>> BagWidgets(engine::GameObject& window);
// `count` slots four to a line from `offset`.
std::vector<engine::Handle<UIItemBasev2>> SlotRow(engine::GameObject& window, const std::string& name,
                                                  int count, engine::Vector2 offset);
// The icon that follows the pointer while a bag item is dragged (hidden).
engine::ui::Image* DraggingIcon(engine::GameObject& window, float size = kSlot);
// A plain translucent square of one colour, drawn over a slot.
engine::ui::SpritePtr Mark(const std::string& name, engine::Color color);

struct Marks {
    engine::ui::SpritePtr disabled = Mark("mark_disabled", {0.f, 0.f, 0.f, 0.6f});
    engine::ui::SpritePtr success = Mark("mark_success", {0.2f, 0.8f, 0.3f, 0.45f});
    engine::ui::SpritePtr failed = Mark("mark_failed", {0.85f, 0.2f, 0.15f, 0.45f});
};

}  // namespace itemkit

}  // namespace game
