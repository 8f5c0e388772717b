/*
 * Relays PATTERN from the login screen to the pattern lock panel by receiver name, through one
 * shared road object.
 */
#include "account/security/PatternLockRoad.h"

#include "account/security/UIPatternLockController.h"
#include "netclient/ReceiveTargets.h"

namespace game {

namespace {
PatternLockRoad& SharedRoad() {
    static PatternLockRoad road;
    return road;
}
}  // namespace

void PatternLockRoad::ReceivedPatternPackets(vnet::PacketReader& reader) {
    ReceiveTargets::Forward(UIPatternLockController::kReceiverName, reader);
}

void PatternLockRoad::InstallIfNone() {
    if (UILoginController::Roads == nullptr) {
        UILoginController::Roads = &SharedRoad();
    }
}

void PatternLockRoad::Uninstall() {
    // Compares with the shared road first, so roads that someone else installed stay in place.
    if (UILoginController::Roads == &SharedRoad()) {
        UILoginController::Roads = nullptr;
    }
}

}  // namespace game
