// The skill tree window and its unlock window, on the game screen's right side, with the button
// beside the bag's that opens the tree.
#pragma once

namespace engine {
class GameObject;
}

namespace game {

class UIWindow;

// Builds both windows hidden under `interfaceRoot`; returns the tree's window.
UIWindow* BuildSkillTree(engine::GameObject& interfaceRoot);

}  // namespace game
