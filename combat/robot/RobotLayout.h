// The anti-macro question panel on the game screen.
#pragma once

namespace engine {
class GameObject;
}

namespace game {

void BuildRobotPanel(engine::GameObject& root);

}  // namespace game
