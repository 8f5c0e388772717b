// The merchant item search window on the game screen: the search field with its search and sort
// buttons, five result rows and the pager under them. Built hidden under the in-game interface.
#pragma once

#include "engine/GameObject.h"

namespace game {

class UIItemSearchController;

UIItemSearchController* BuildItemSearch(engine::GameObject& interfaceRoot);

}  // namespace game
