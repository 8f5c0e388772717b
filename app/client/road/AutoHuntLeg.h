// The road's auto-hunt companion in the first zone: the player opens its detail panel from the
// widget at the top right, drops the warrior's attacks and the potions on its slots, turns on the
// basic attack between skills (a picture of the panel), closes it, presses Start, lets the companion
// hunt the monsters around for a few seconds (a picture while it runs), presses Stop and prints what
// the companion did.
#pragma once

#include <chrono>
#include <string>

#include "app/client/ZoneLeg.h"

namespace app {

class AutoHuntLeg : public ZoneLeg {
public:
    static constexpr std::chrono::milliseconds kHuntFor{4000};

    const char* Name() const override { return "auto hunt"; }
    std::string Waiting() const override;
    Progress Step(ZoneLegContext& context) override;

private:
    enum class Stage { OpenDetail, Drop, BasicAttack, Close, Start, AwaitStart, Hunt, Stop, AwaitStop, Done };
    Stage stage_ = Stage::OpenDetail;
    std::size_t dropped_ = 0;
    bool hovering_ = false;
    bool dragging_ = false;
    std::chrono::steady_clock::time_point startedAt_{};
    bool pictured_ = false;
};

}  // namespace app
