// The login screen hands the login server's PATTERN to its login roads; this
// road passes it to the pattern lock panel. Installed only where no other
// road is in place, so a fuller set of roads must pass PATTERN on itself
// (through ReceiveTargets under UIPatternLockController::kReceiverName).
#pragma once

#include "account/login/UILoginController.h"

namespace game {

class PatternLockRoad : public LoginRoads {
public:
    void ReceivedPatternPackets(vnet::PacketReader& reader) override;

    // Puts the shared road in the login screen's slot when the slot is empty.
    static void InstallIfNone();
    // Empties the slot when it holds this road.
    static void Uninstall();
};

}  // namespace game
