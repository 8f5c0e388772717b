// Uses the skill bar on the selected quarry as a player would: presses the instant strike in the
// first slot, then the cast in the second, walking up with the attack button when the quarry is
// out of a skill's reach; each use shows as the server's echo and the slot's cooldown, which the
// leg prints and photographs.
#pragma once

#include <chrono>
#include <string>

#include "app/client/ZoneLeg.h"
#include "app/client/road/Quarry.h"

namespace app {

class UseSkillsLeg : public ZoneLeg {
public:
    static constexpr std::chrono::milliseconds kPressAgainAfter{1500};
    // The instant strike and the cast, by their slots on the bar.
    static constexpr int kSlots[] = {0, 1};

    explicit UseSkillsLeg(SharedQuarry quarry) : quarry_(std::move(quarry)) {}

    const char* Name() const override { return "use skills on the monster"; }
    std::string Waiting() const override;
    Progress Step(ZoneLegContext& context) override;

private:
    SharedQuarry quarry_;
    int next_ = 0;
    bool casting_ = false;
    std::string why_ = "the bar is not up";
    std::chrono::steady_clock::time_point lastPress_{};
};

}  // namespace app
