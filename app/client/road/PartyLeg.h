// The road's party in the zone: another player invites the local player, who
// accepts; the party panel shows both members (a picture of it), and the
// local player leaves again through the panel's leave button.
#pragma once

#include <string>

#include "app/client/ZoneLeg.h"

namespace app {

class PartyLeg : public ZoneLeg {
public:
    const char* Name() const override { return "party"; }
    std::string Waiting() const override;
    Progress Step(ZoneLegContext& context) override;

private:
    enum class Stage { AwaitInvitation, AwaitMembers, Leave, ConfirmLeave, AwaitLeft, Done };
    Stage stage_ = Stage::AwaitInvitation;
    std::string inviter_;
};

}  // namespace app
