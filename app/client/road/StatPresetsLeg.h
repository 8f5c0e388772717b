// The road's stat presets: from the character tab the player opens the stat preset panel, saves
// the current stats in the first line, takes every point back with the reset, then activates the
// line so that the server gives the saved stats back (a picture of the panel), and closes it all.
#pragma once

#include <string>

#include "app/client/ZoneLeg.h"

namespace app {

class StatPresetsLeg : public ZoneLeg {
public:
    const char* Name() const override { return "stat presets"; }
    std::string Waiting() const override;
    Progress Step(ZoneLegContext& context) override;

private:
    enum class Stage {
        Open,
        AwaitTab,
        OpenPresets,
        Save,
        ClosePresets,
        Reset,
        AwaitReset,
        ReopenPresets,
        Activate,
        AwaitActivated,
        Close,
        AwaitClosed,
        Done
    };
    Stage stage_ = Stage::Open;
    std::string saved_;
    std::string stats_;
};

}  // namespace app
