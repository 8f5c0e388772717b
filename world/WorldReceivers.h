// Receivers of the world's zone packets (warps, gates, camps, NPC
// interaction, fairy loot). For now they keep what arrives.
#pragma once

#include <string>
#include <vector>

#include "world/support/PacketInbox.h"
#include "world/zone/ZoneSettings.h"

namespace game {

class ChickenController : public InboxController<ChickenController> {
public:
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
    void ReceivedFairyDropList(vnet::PacketReader& reader) { Keep(reader); }
};

class NpcInteractionController : public InboxController<NpcInteractionController> {
public:
    void ReceivedNpcInteractionPackets(vnet::PacketReader& reader) { Keep(reader); }
};

class UIMilitaryCampController : public InboxController<UIMilitaryCampController> {
public:
    void ReceivedMilitaryCampPackets(vnet::PacketReader& reader) { Keep(reader); }
};

class UIWarpController : public InboxController<UIWarpController> {
public:
    void ReceivedWarpPackets(vnet::PacketReader& reader) { Keep(reader); }
    void ReceivedTeleportPackets(vnet::PacketReader& reader) { Keep(reader); }
};

}  // namespace game
