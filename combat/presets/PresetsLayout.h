// The stat and skill preset panels, hidden until their buttons open them.
#pragma once

namespace engine {
class GameObject;
}

namespace game {

constexpr int kPresetLines = 4;

void BuildSkillStatSave(engine::GameObject& interfaceRoot);

}  // namespace game
