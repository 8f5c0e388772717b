// Receivers of the world's zone packets (warps, gates, camps, NPC
// interaction, fairy loot). For now they keep what arrives. The static ones
// (gates, zone settings) are installed with the unit registry's receivers.
#pragma once

#include <string>
#include <vector>

#include "world/support/PacketInbox.h"
#include "world/zone/ZoneSettings.h"

namespace game {

class ChickenController : public InboxController<ChickenController> {
public:
    ChickenController() {
        Receive(ReceiveTarget::ChickenController_ReceivedChickenPackets,
                &ChickenController::ReceivedChickenPackets);
    }

    void ReceivedChickenPackets(vnet::PacketReader& reader) { Keep(reader); }
};

class CSWGateController {
public:
    static PacketInbox& Inbox() {
        static PacketInbox inbox;
        return inbox;
    }
    static void ReceivedGatePackets(vnet::PacketReader& reader) { Inbox().Keep(reader); }
};

class FairyController : public InboxController<FairyController> {
public:
    FairyController() {
        Receive(ReceiveTarget::FairyController_ReceivedFairyDropList,
                &FairyController::ReceivedFairyDropList);
    }

    void ReceivedFairyDropList(vnet::PacketReader& reader) { Keep(reader); }
};

class NpcInteractionController : public InboxController<NpcInteractionController> {
public:
    NpcInteractionController() {
        Receive(ReceiveTarget::NpcInteractionController_ReceivedNpcInteractionPackets,
                &NpcInteractionController::ReceivedNpcInteractionPackets);
    }

    void ReceivedNpcInteractionPackets(vnet::PacketReader& reader) { Keep(reader); }
};

class UIMilitaryCampController : public InboxController<UIMilitaryCampController> {
public:
    UIMilitaryCampController() {
        Receive(ReceiveTarget::UIMilitaryCampController_ReceivedMilitaryCampPackets,
                &UIMilitaryCampController::ReceivedMilitaryCampPackets);
    }

    void ReceivedMilitaryCampPackets(vnet::PacketReader& reader) { Keep(reader); }
};

class UIWarpController : public InboxController<UIWarpController> {
public:
    UIWarpController() {
        Receive(ReceiveTarget::UIWarpController_ReceivedWarpPackets, &UIWarpController::ReceivedWarpPackets);
        Receive(ReceiveTarget::UIWarpController_ReceivedTeleportPackets,
                &UIWarpController::ReceivedTeleportPackets);
    }

    void ReceivedWarpPackets(vnet::PacketReader& reader) { Keep(reader); }
    void ReceivedTeleportPackets(vnet::PacketReader& reader) { Keep(reader); }
};

}  // namespace game
