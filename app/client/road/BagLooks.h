// What the road's bag legs look at: the bag's button, the bag widget over a slot, and whether the
// item tooltip has settled the way a person waits for it.
#pragma once

#include <cstdint>

#include "app/client/ZoneLeg.h"
#include "engine/GameObject.h"

namespace game {
class UIInventoryController;
class UIItemTooltipController;
}  // namespace game

namespace app {

// The button a player presses for the bag: the task bar's, or the bag's own on a screen without one.
const engine::GameObject* BagOpener(const game::UIInventoryController& bag);

// The tooltip is up, placed and faded in.
bool TooltipSettled(const game::UIItemTooltipController* tooltip);
const engine::GameObject* SlotObject(const game::UIInventoryController& bag, std::int32_t slot);

}  // namespace app
