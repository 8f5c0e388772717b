// The drop search window on the game screen: the mode toggles and the search field, eight monster
// lines and twelve drop slots, each list with its pager. Built hidden under the in-game interface.
#pragma once

#include "engine/GameObject.h"

namespace game {

class UIDropSearchController;

UIDropSearchController* BuildDropSearch(engine::GameObject& interfaceRoot);

}  // namespace game
