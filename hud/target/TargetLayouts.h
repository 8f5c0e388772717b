// The layouts of the panels about another player: the target detail panel beside the target bar
// and the window of that player's equipment.
#pragma once

namespace engine {
class GameObject;
}

namespace game {

void BuildTargetDetail(engine::GameObject& root);
void BuildOtherCharacterInfo(engine::GameObject& root);

}  // namespace game
