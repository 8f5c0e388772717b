// A non-player unit: attacks, sleep and its loot chest.
#pragma once

#include <string>

#include "world/units/UnitBase.h"

namespace game {

struct NpcDropChest {
    std::string DropKey;
    int shownSize = -1;  // -1: not shown
    void ShowDropChest(int size) { shownSize = size; }
};

class Npc : public UnitBase {
public:
    NpcDropChest NpcDropChestInteractable;
    bool asleep = false;
    engine::Handle<UnitBase> lastHitTarget;

    bool IsNPC() const override { return true; }
    void Hit(UnitBase* target) { lastHitTarget = engine::Handle<UnitBase>(target); }
    void SleepStateChanged(bool isAsleep) { asleep = isAsleep; }
};

}  // namespace game
