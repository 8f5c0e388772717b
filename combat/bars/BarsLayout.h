// Layouts of the heads-up bars of the game screen: the local player's state bar, the target bar
// and the casting bar. Each builds its controller on `root` (whose RectTransform places it) and the parts it
// needs.
#pragma once

namespace engine {
class GameObject;
}

namespace game {

// The bars on the game screen's root: the state bar in the upper left corner with the buff bar
// under it, the target bar in the middle of the top edge, the casting bar below the middle of the
// screen.
void BuildCombatBars(engine::GameObject& root);
void BuildCastingBar(engine::GameObject& root);
void BuildStateBar(engine::GameObject& root);
void BuildTargetBar(engine::GameObject& root);

}  // namespace game
