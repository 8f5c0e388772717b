// The road's auto-hunt companion in the first zone: the player fills its slots with the warrior's
// attacks and the potions, turns on the basic attack between skills, presses Start on the widget at
// the top right, lets the companion hunt the monsters around for a few seconds (a picture while it
// runs), presses Stop and prints what the companion did.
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
    enum class Stage { Fill, Start, AwaitStart, Hunt, Stop, AwaitStop, Done };
    Stage stage_ = Stage::Fill;
    std::chrono::steady_clock::time_point startedAt_{};
    bool pictured_ = false;
};

}  // namespace app
