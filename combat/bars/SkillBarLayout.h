// The layout of the skill bar and the attack panel beside it, at the lower right of the game
// screen, over the camera stick.
#pragma once

namespace engine {
class GameObject;
}

namespace game {

constexpr int kSkillBarSlots = 8;

void BuildSkillBar(engine::GameObject& root);

}  // namespace game
