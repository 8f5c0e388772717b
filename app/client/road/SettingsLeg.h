// The road's settings in the zone: the player opens the settings window from
// the button beside the chat's own, taps the background music slider away
// from its value (a picture of the sound panel), checks that the new volume is stored and in
// force, and closes the window.
#pragma once

#include <string>

#include "app/client/ZoneLeg.h"

namespace app {

class SettingsLeg : public ZoneLeg {
public:
    const char* Name() const override { return "settings"; }
    std::string Waiting() const override;
    Progress Step(ZoneLegContext& context) override;

private:
    enum class Stage { Open, MoveMusic, AwaitMusic, Close, Done };
    Stage stage_ = Stage::Open;
    float before_ = 0.f;
};

}  // namespace app
