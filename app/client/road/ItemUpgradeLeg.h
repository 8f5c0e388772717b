// The road's upgrade at the anvil: the player walks to the second zone's anvil, presses "Open",
// picks the item upgrade, places the axe and a scroll by pressing each twice in the window's own
// bag, reads the rate and the cost, upgrades, confirms, and reads the result and the bag.
#pragma once

#include <cstdint>
#include <string>

#include "app/client/ZoneLeg.h"
#include "app/client/road/StickWalk.h"

namespace app {

class ItemUpgradeLeg : public ZoneLeg {
public:
    // The bag slots of what the road upgrades and what it upgrades with.
    static constexpr int32_t kItemSlot = 21;
    static constexpr int32_t kScrollSlot = 18;

    const char* Name() const override { return "item upgrade"; }
    std::string Waiting() const override;
    Progress Step(ZoneLegContext& context) override;

private:
    enum class Stage {
        WalkToAnvil,
        PressOpen,
        PickItemUpgrade,
        PlaceItem,
        PlaceScroll,
        ReadQuote,
        PressUpgrade,
        Confirm,
        AwaitResult,
        Close,
        Done
    };

    Stage stage_ = Stage::WalkToAnvil;
    StickWalk stick_;
    bool told_ = false;
    int presses_ = 0;
    int32_t itemBefore_ = 0;
};

}  // namespace app
