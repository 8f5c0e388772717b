// Walks the local player toward the nearest living monster by holding the movement stick over
// toward it, as a thumb would, until it stands a few units away; that monster becomes the quarry.
#pragma once

#include "app/client/ZoneLeg.h"
#include "app/client/road/Quarry.h"
#include "app/client/road/StickWalk.h"

namespace app {

class WalkToMonsterLeg : public ZoneLeg {
public:
    static constexpr float kNearEnough = 4.0f;

    explicit WalkToMonsterLeg(SharedQuarry quarry) : quarry_(std::move(quarry)) {}

    const char* Name() const override { return "walk to a monster"; }
    std::string Waiting() const override;
    Progress Step(ZoneLegContext& context) override;

private:
    SharedQuarry quarry_;
    StickWalk stick_;
    bool told_ = false;
};

}  // namespace app
