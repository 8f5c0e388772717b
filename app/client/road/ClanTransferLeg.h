// The road's clan nation transfer list: the server shows the clan's members
// before a move to the other nation; the player reads them (a picture of the
// window) and closes it without moving.
#pragma once

#include <string>

#include "app/client/ZoneLeg.h"

namespace app {

class ClanTransferLeg : public ZoneLeg {
public:
    const char* Name() const override { return "clan transfer"; }
    std::string Waiting() const override;
    Progress Step(ZoneLegContext& context) override;

private:
    bool read_ = false;
};

}  // namespace app
