// The game screen's frame around the world: the task bar and its command menu in the
// upper right, the exit panel and the various-windows frame with its tabs. Built with the
// game interface, hidden where the player opens them.
#pragma once

namespace engine {
class GameObject;
}

namespace game {

void BuildHudFrame(engine::GameObject& root);
// Hides the panels that wait for the player (built shown, so they set themselves up).
void HideHudFrame(engine::GameObject& root);

}  // namespace game
