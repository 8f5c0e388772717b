// The road's clan panel: the player opens the clan panel from its button, reads
// the clan and its members as the server lists them (a picture of the panel),
// closes it, and looks at its own clan cape in the zone (a picture of that).
#pragma once

#include <string>

#include "app/client/ZoneLeg.h"

namespace app {

class ClanPanelLeg : public ZoneLeg {
public:
    const char* Name() const override { return "clan panel"; }
    std::string Waiting() const override;
    Progress Step(ZoneLegContext& context) override;

private:
    enum class Stage { Open, AwaitList, Close, Cape, Done };
    Stage stage_ = Stage::Open;
};

}  // namespace app
