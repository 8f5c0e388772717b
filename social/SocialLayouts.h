// Layout helpers shared by the people windows (party, friends, party finder):
// the small buttons of their rows and feet, and the framed window that keeps
// the place the game screen gave it.
#pragma once

#include <string>

#include "core/ui/theme/Theme.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/LayoutKit.h"

namespace game::sociallayout {

engine::ui::Button* SmallButton(engine::GameObject& parent, const char* name, const char* caption,
                                engine::Vector2 size, engine::Vector2 at,
                                theme::Action action = theme::Action::Normal);

// Sizes `root` (keeping where the game screen placed it) and frames it with a title bar.
void FramedWindow(engine::GameObject& root, engine::Vector2 size, const std::string& title);

// A column over the window between its title bar (`top` pixels) and its foot (`bottom`), which
// stacks the rows made in it from the top.
engine::GameObject* ListColumn(engine::GameObject& root, const std::string& name, float bottom, float top,
                               float spacing);

// A close button in the window's upper right corner.
engine::ui::Button* CloseButton(engine::GameObject& root, engine::Vector2 windowSize);

}  // namespace game::sociallayout
