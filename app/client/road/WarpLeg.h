// The road's warp: the player walks into the keep's warp gate, presses "Open", reads the gate's
// destinations, picks the plains and presses OK, and arrives in the second zone behind the loading
// screen.
#pragma once

#include <cstdint>
#include <string>

#include "app/client/ZoneLeg.h"
#include "app/client/road/StickWalk.h"

namespace app {

class WarpLeg : public ZoneLeg {
public:
    // The destination the road picks.
    static constexpr const char* kDestination = "Velka Plains";
    static constexpr int kSettleFrames = 5;

    const char* Name() const override { return "warp"; }
    std::string Waiting() const override;
    Progress Step(ZoneLegContext& context) override;

private:
    enum class Stage { WalkToGate, PressOpen, ReadList, Pick, PressOk, AwaitArrival, Done };

    Stage stage_ = Stage::WalkToGate;
    StickWalk stick_;
    bool told_ = false;
    bool pressedRow_ = false;
    std::string fromScene_;
    int settledFrames_ = 0;
    int32_t toZone_ = -1;
};

}  // namespace app
