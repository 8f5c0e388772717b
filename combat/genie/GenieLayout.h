// The auto-hunt companion's screens on the game screen: the widget at the top right and the detail
// panel it opens.
#pragma once

namespace engine {
class GameObject;
}

namespace game {

void BuildGenieRightTop(engine::GameObject& root);
void BuildGenieDetail(engine::GameObject& root);

}  // namespace game
