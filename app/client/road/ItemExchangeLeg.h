// The road's item exchange: beside the anvil the player opens the bag, taps the hunter's chest,
// presses Exchange in its tooltip, picks one of the rewards the server offers and exchanges, then
// reads the reward in the chest's bag slot and closes the bag.
#pragma once

#include <cstdint>
#include <string>

#include "app/client/ZoneLeg.h"

namespace app {

class ItemExchangeLeg : public ZoneLeg {
public:
    static constexpr int32_t kChestSlot = 22;
    static constexpr int32_t kChest = 900600000;
    // The offer's entry the road picks (the second: a ring).
    static constexpr std::size_t kPick = 1;

    const char* Name() const override { return "item exchange"; }
    std::string Waiting() const override;
    Progress Step(ZoneLegContext& context) override;

private:
    enum class Stage { OpenBag, TapChest, PressExchange, PickReward, Exchange, AwaitReward, CloseBag, Done };

    Stage stage_ = Stage::OpenBag;
    bool pictured_ = false;
};

}  // namespace app
