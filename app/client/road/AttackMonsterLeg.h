// Attacks the selected quarry with the basic attack until the server reports it dead, printing
// its health as the server tells it.
#pragma once

#include <chrono>
#include <cstdint>

#include "app/client/ZoneLeg.h"
#include "app/client/road/Quarry.h"

namespace app {

class AttackMonsterLeg : public ZoneLeg {
public:
    static constexpr std::chrono::milliseconds kPressAgainAfter{2000};

    explicit AttackMonsterLeg(SharedQuarry quarry) : quarry_(std::move(quarry)) {}

    const char* Name() const override { return "attack the monster"; }
    std::string Waiting() const override { return "the server to report " + quarry_->name + " dead"; }
    Progress Step(ZoneLegContext& context) override;

private:
    SharedQuarry quarry_;
    std::chrono::steady_clock::time_point lastPress_{};
    int32_t shownHealth_ = -1;
};

}  // namespace app
