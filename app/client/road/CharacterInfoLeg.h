// The road's character information: the player opens the character tab from the task bar
// (a picture), reads its figures, spends one free stat point on strength and reads the
// server's answer, then closes the frame.
#pragma once

#include <string>

#include "app/client/ZoneLeg.h"

namespace app {

class CharacterInfoLeg : public ZoneLeg {
public:
    const char* Name() const override { return "character info"; }
    std::string Waiting() const override;
    Progress Step(ZoneLegContext& context) override;

private:
    enum class Stage { Open, Read, RaiseStat, AwaitStat, Close, AwaitClosed, Done };
    Stage stage_ = Stage::Open;
    std::string before_;
};

}  // namespace app
