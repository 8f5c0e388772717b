// The combat side of the game screen, built once under the in-game root: the skill table and
// its use, the cooldowns, the casting bar, and the effect templates the skills name.
#pragma once

namespace engine {
class GameObject;
}

namespace game {

void BuildCombatInterface(engine::GameObject& root);

}  // namespace game
