// The road hides the interface from the settings' item visuals page and brings it
// back the way a player who hid it by mistake would: five quick taps in the middle
// of the screen.
#pragma once

#include <string>

#include "app/client/ZoneLeg.h"

namespace app {

class RestoreInterfaceLeg : public ZoneLeg {
public:
    const char* Name() const override { return "restore interface"; }
    std::string Waiting() const override;
    Progress Step(ZoneLegContext& context) override;

private:
    enum class Stage { Open, ChoosePage, Hide, Tap, AwaitShown, Done };
    Stage stage_ = Stage::Open;
    int taps_ = 0;
    // Steps since the last tap; the gesture is tried again when the taps were too slow.
    int waited_ = 0;
};

}  // namespace app
