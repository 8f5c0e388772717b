// The road's last leg: the player opens the exit panel from the task bar (a picture) and
// presses Server Select, which is refused within five minutes of entering (a picture of
// the refusal on the information bar); it waits the five minutes, presses it again and is
// taken back to the login screen, and the road logs in, picks the server and the character
// again and comes back into the zone.
#pragma once

#include <string>

#include "app/client/ZoneLeg.h"

namespace app {

class ExitLeg : public ZoneLeg {
public:
    const char* Name() const override { return "exit"; }
    std::string Waiting() const override;
    Progress Step(ZoneLegContext& context) override;

private:
    enum class Stage { OpenPanel, SelectServer, AwaitRefusal, Wait, Reopen, Leave, AwaitReturn, Done };
    Stage stage_ = Stage::OpenPanel;
    double waited_ = 0.0;
};

}  // namespace app
