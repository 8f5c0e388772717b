// The item seal window on the game screen: its own bag widgets, the seal slot with the area a drag
// is dropped on, the seal and cancel buttons and the panel that holds the seal code prompt. Built
// hidden under the in-game interface.
#pragma once

#include "engine/GameObject.h"

namespace game {

class UIItemSealController;

UIItemSealController* BuildItemSeal(engine::GameObject& interfaceRoot);

}  // namespace game
