// The character tab's layout: the figures of the local player in two columns, the five
// stats with their raise buttons, the free points and the reset button.
#pragma once

namespace engine {
class GameObject;
}

namespace game {

// Builds the panel on `tab` (a tab object of the various-windows frame).
void BuildCharacterInfoPanel(engine::GameObject& tab);

}  // namespace game
