// The loot chest window on the game screen: a row of item slots, the collect-all and close
// buttons and a line for what went wrong. Built hidden under the in-game interface.
#pragma once

#include "engine/GameObject.h"

namespace game {

class UIDropController;

UIDropController* BuildLootWindow(engine::GameObject& interfaceRoot);

}  // namespace game
