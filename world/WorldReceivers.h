// Receivers of the world's zone packets (warps, NPC interaction, fairy loot).
// For now they keep what arrives.
#pragma once

#include <string>
#include <vector>

#include "world/support/PacketInbox.h"
#include "world/zone/ZoneSettings.h"

namespace game {

class FairyController : public InboxController<FairyController> {
public:
    // The handler is registered during construction, so an instance must exist before a drop list
    // can reach it.
    FairyController() {
        Receive(ReceiveTarget::FairyController_ReceivedFairyDropList,
                &FairyController::ReceivedFairyDropList);
    }

    void ReceivedFairyDropList(vnet::PacketReader& reader) { Keep(reader); }
};

class NpcInteractionController : public InboxController<NpcInteractionController> {
public:
    // Ties the receive target to the method below; a new kind of packet needs both a method and a
    // Receive call here.
    NpcInteractionController() {
        Receive(ReceiveTarget::NpcInteractionController_ReceivedNpcInteractionPackets,
                &NpcInteractionController::ReceivedNpcInteractionPackets);
    }

    void ReceivedNpcInteractionPackets(vnet::PacketReader& reader) { Keep(reader); }
};

class UIWarpController : public InboxController<UIWarpController> {
public:
    // Warp and teleport packets have separate targets and handlers, so either can later be handled
    // without touching the other.
    UIWarpController() {
        Receive(ReceiveTarget::UIWarpController_ReceivedWarpPackets, &UIWarpController::ReceivedWarpPackets);
        Receive(ReceiveTarget::UIWarpController_ReceivedTeleportPackets,
                &UIWarpController::ReceivedTeleportPackets);
    }

    // Passes the reader on without reading from it, so Keep gets the packet from the point where
    // it was delivered.
    void ReceivedWarpPackets(vnet::PacketReader& reader) { Keep(reader); }
    void ReceivedTeleportPackets(vnet::PacketReader& reader) { Keep(reader); }
};

}  // namespace game
