// The item operation windows on the game screen: the anvil's upgrade choice, the item, accessory and
// fast upgrade windows and the bag's dismember window, each with its own bag widgets, and the
// controller of the anvil's effects. Built hidden under the in-game interface.
#pragma once

#include "engine/GameObject.h"

namespace game {

class UIAccessoryUpgradeController;
class UIItemUpgradeController;
class UIItemUpgradeSelect;
class UIFastItemUpgradeController;
class UIItemDismemberController;
class MagicAnvilController;

struct UpgradeParts {
    UIItemUpgradeSelect* select = nullptr;
    UIItemUpgradeController* item = nullptr;
    UIAccessoryUpgradeController* accessory = nullptr;
    UIFastItemUpgradeController* fast = nullptr;
    UIItemDismemberController* dismember = nullptr;
    MagicAnvilController* anvil = nullptr;
};

UpgradeParts BuildItemUpgrade(engine::GameObject& interfaceRoot);

}  // namespace game
