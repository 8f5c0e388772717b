// The road's party finder in the zone: the player opens the window, reads who
// is looking for a party, registers as looking too (the buttons switch once
// the server says so; a picture of it) and closes the window.
#pragma once

#include <string>

#include "app/client/ZoneLeg.h"

namespace app {

class SeekingPartyLeg : public ZoneLeg {
public:
    const char* Name() const override { return "party finder"; }
    std::string Waiting() const override;
    Progress Step(ZoneLegContext& context) override;

private:
    enum class Stage { Open, AwaitList, Register, AwaitState, Close, Done };
    Stage stage_ = Stage::Open;
};

}  // namespace app
