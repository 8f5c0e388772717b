// The road's bag in the zone: the player opens the inventory, reads what it holds, taps a weapon
// and reads its tooltip, equips it from the tooltip and waits for the server's slot updates, uses a
// potion on itself and sees its stack shrink, then closes the bag.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/client/ZoneLeg.h"
#include "core/data/Subscription.h"

namespace app {

class InventoryLeg : public ZoneLeg {
public:
    InventoryLeg();

    const char* Name() const override { return "inventory"; }
    std::string Waiting() const override;
    Progress Step(ZoneLegContext& context) override;

private:
    enum class Stage {
        OpenBag,
        ReadBag,
        TapWeapon,
        ReadTooltip,
        Equip,
        AwaitEquip,
        TapPotion,
        UsePotion,
        AwaitUse,
        CloseBag,
        AwaitClosed,
        Done
    };
    // Says the slot updates the server sent since the last look.
    void SayUpdates(ZoneLegContext& context);

    Stage stage_ = Stage::OpenBag;
    game::Subscription updates_;
    std::vector<std::int32_t> updated_;
    std::int32_t weaponSlot_ = -1;
    std::int32_t weaponId_ = 0;
    std::int32_t wearSlot_ = -1;
    std::int32_t potionSlot_ = -1;
    std::int32_t potionCount_ = 0;
};

}  // namespace app
