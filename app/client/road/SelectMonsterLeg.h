// Taps the quarry where it stands on the screen until the local player has it selected.
#pragma once

#include <chrono>

#include "app/client/ZoneLeg.h"
#include "app/client/road/Quarry.h"

namespace app {

class SelectMonsterLeg : public ZoneLeg {
public:
    static constexpr std::chrono::milliseconds kTapEvery{1000};

    explicit SelectMonsterLeg(SharedQuarry quarry) : quarry_(std::move(quarry)) {}

    const char* Name() const override { return "select the monster"; }
    std::string Waiting() const override { return quarry_->name + " to be the target"; }
    Progress Step(ZoneLegContext& context) override;

private:
    SharedQuarry quarry_;
    std::chrono::steady_clock::time_point lastTap_{};
};

}  // namespace app
