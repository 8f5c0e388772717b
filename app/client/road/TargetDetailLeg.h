// The road's look at another player: the player taps a player of its own nation nearby, the
// target detail panel beside the target bar opens (a picture), its equipment button asks the
// server what that player wears, the equipment window shows it (a picture), a worn item's tooltip
// names its owner, and the window is closed again.
#pragma once

#include <chrono>
#include <string>

#include "app/client/ZoneLeg.h"

namespace app {

class TargetDetailLeg : public ZoneLeg {
public:
    static constexpr std::chrono::milliseconds kTapEvery{1000};

    const char* Name() const override { return "target detail"; }
    std::string Waiting() const override;
    Progress Step(ZoneLegContext& context) override;

private:
    enum class Stage { Select, ReadPanel, AskEquipment, ReadEquipment, TouchItem, ReadTooltip, Close, Done };
    Progress Select(ZoneLegContext& context);

    Stage stage_ = Stage::Select;
    std::string name_;
    std::chrono::steady_clock::time_point lastTap_{};
};

}  // namespace app
