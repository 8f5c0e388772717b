// The local player: the one player the client controls, none before the
// player has entered the world.
#pragma once

#include <cstdint>

#include "engine/Handle.h"
#include "world/support/PacketInbox.h"
#include "world/units/PlayerBase.h"

namespace game {

class MainPlayer : public PlayerBase {
public:
    // The local player, or null.
    static MainPlayer* Instance() { return instance_.get(); }

    bool IsInGame = false;
    int32_t ZoneID = 0;
    // MYINFO, CUSTOM_FIELDS and KILL_FX, kept until the player model reads them.
    PacketInbox myInfo;
    PacketInbox customFields;
    PacketInbox killEffects;

    bool isMainPlayer() const override { return true; }

    void ReceivedMyInfo(vnet::PacketReader& reader) { myInfo.Keep(reader); }
    void ReceiveCustomFieldChanged(vnet::PacketReader& reader) { customFields.Keep(reader); }
    void ReceivedKillFX(vnet::PacketReader& reader) { killEffects.Keep(reader); }
    // FIELD_CHANGED after the unit id.
    void ReceivedFieldValueChanged(vnet::PacketReader& reader) { stats.ApplyFieldChange(reader); }

    void Awake() override { instance_ = engine::Handle<MainPlayer>(this); }

private:
    static inline engine::Handle<MainPlayer> instance_;
};

}  // namespace game
