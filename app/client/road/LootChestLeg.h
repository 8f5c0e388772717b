// The road's loot: once the monster is down the player presses "Open" over the chest it left,
// reads the loot window, claims the coins by touching their slot, then collects the rest, and
// reads the bag slots the server filled.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/client/ZoneLeg.h"
#include "core/data/Subscription.h"

namespace app {

class LootChestLeg : public ZoneLeg {
public:
    LootChestLeg();

    const char* Name() const override { return "loot chest"; }
    std::string Waiting() const override;
    Progress Step(ZoneLegContext& context) override;

private:
    enum class Stage { OpenChest, ReadLoot, ClaimCoins, AwaitCoins, CollectAll, AwaitEmpty, Done };

    Stage stage_ = Stage::OpenChest;
    std::string key_;
    int32_t coinsBefore_ = 0;
    game::Subscription updates_;
    std::vector<int32_t> updated_;
};

}  // namespace app
