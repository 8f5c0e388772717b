// Layouts of the heads-up bars of the game screen: the local player's state bar and the target
// bar. Each builds its controller on `root` (whose RectTransform places it) and the parts it needs.
#pragma once

namespace engine {
class GameObject;
}

namespace game {

// Both bars on the game screen's root: the state bar in the upper left corner, the target bar in
// the middle of the top edge.
void BuildCombatBars(engine::GameObject& root);
void BuildStateBar(engine::GameObject& root);
void BuildTargetBar(engine::GameObject& root);

}  // namespace game
