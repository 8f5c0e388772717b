// Receivers of the world's zone packets (warps, gates, camps, NPC
// interaction, fairy loot, zone settings). For now they keep what arrives.
#pragma once

#include <string>
#include <vector>

#include "world/support/PacketInbox.h"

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

// The loaded zone's name and permission flags.
class ZoneSettings {
public:
    static inline std::string zoneName;
    // The permission flags as sent; their meaning belongs to the zone rules.
    static inline std::vector<uint8_t> permissionFlags;

    static void ReceivedZoneSettings(vnet::PacketReader& reader) {
        std::string name = reader.ReadString();
        permissionFlags = reader.ReadBytes(static_cast<int>(std::min<std::size_t>(reader.Remaining(), 4096)));
        zoneName = std::move(name);
    }
};

}  // namespace game
