// The anvil's windows on the game screen: the upgrade choice, the item upgrade and the accessory
// upgrade windows, each with its own bag widgets, and the controller of the anvil's effects. Built
// hidden under the in-game interface.
#pragma once

#include "engine/GameObject.h"

namespace game {

class UIAccessoryUpgradeController;
class UIItemUpgradeController;
class UIItemUpgradeSelect;
class MagicAnvilController;

struct UpgradeParts {
    UIItemUpgradeSelect* select = nullptr;
    UIItemUpgradeController* item = nullptr;
    UIAccessoryUpgradeController* accessory = nullptr;
    MagicAnvilController* anvil = nullptr;
};

UpgradeParts BuildItemUpgrade(engine::GameObject& interfaceRoot);

}  // namespace game
