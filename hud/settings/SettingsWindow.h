// The settings window's layout: a framed window with a tab per panel, the
// reset and close buttons and the five panels of value changers. It is built
// hidden with the game interface, so the stored options are applied when the
// game scene loads, and opened from the game screen's settings button.
#pragma once

namespace engine {
class GameObject;
}

namespace game {

// Builds the window on `window` (a node of the game interface) and hides it.
void BuildSettingsWindow(engine::GameObject& window);

}  // namespace game
