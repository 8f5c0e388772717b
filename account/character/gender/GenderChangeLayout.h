// Layout of the gender change window and of its preview scene.
#pragma once

namespace engine {
class GameObject;
}

namespace game {

// The window under `root`; the preview scene's model list holds one player
// model for every nation, base class and race the race tables allow.
void BuildGenderChangeWindow(engine::GameObject& root);
// The window, hidden, under the canvas.
void BuildGenderChangeScreen(engine::GameObject& canvas);

}  // namespace game
