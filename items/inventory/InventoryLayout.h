// The bag's place on the game screen: the button that opens it, the window with its equipment,
// costume and bag slots, money line and function buttons, and the item tooltip every item panel
// shares. Built hidden under the in-game interface.
#pragma once

#include "engine/GameObject.h"

namespace game {

class UIInventoryController;
class UIItemTooltipController;

struct InventoryParts {
    UIInventoryController* inventory = nullptr;
    UIItemTooltipController* tooltip = nullptr;
    engine::GameObject* bagButton = nullptr;
};

InventoryParts BuildInventory(engine::GameObject& interfaceRoot);
// The tooltip alone, for panels built without the bag.
UIItemTooltipController* BuildItemTooltip(engine::GameObject& parent);

}  // namespace game
