// The road's friends in the zone: the player opens the friends window, reads
// both pages of the list (a picture of it), accepts another player's friend
// request and closes the window.
#pragma once

#include <string>

#include "app/client/ZoneLeg.h"

namespace app {

class FriendsLeg : public ZoneLeg {
public:
    const char* Name() const override { return "friends"; }
    std::string Waiting() const override;
    Progress Step(ZoneLegContext& context) override;

private:
    enum class Stage { Open, AwaitList, NextPage, AwaitPage, AwaitRequest, Close, Done };
    Stage stage_ = Stage::Open;
};

}  // namespace app
