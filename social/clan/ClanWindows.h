// The clan's windows on the game screen: the clan panel, the donation list
// and the cape and symbol shops, all built hidden.
#pragma once

namespace engine {
class GameObject;
}

namespace game {

// Builds them under `parent` (the game screen's canvas) and returns the clan panel's object.
engine::GameObject* BuildClanWindows(engine::GameObject& parent);

}  // namespace game
