// The local player: the one player the client controls, reached through its
// static instance (none before it has started). The unit parts need of it
// the enemy rule, the stealth view, the selection and its target-info
// request and the respawn prompt; its own stats, movement, camera, targeting
// and attack grow on this class.
#pragma once

#include <cstdint>

#include "core/data/Subscription.h"
#include "core/services/LocalPlayer.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "netclient/ReceiveTargets.h"
#include "world/support/PacketInbox.h"
#include "world/units/PlayerBase.h"

namespace game {

class MainPlayer : public PlayerBase, public LocalPlayerInfo {
public:
    static inline float LupViewRange = 25.0f;
    static inline bool TargetPriorityPlayer = true;
    static inline bool ZFix = true;
    static inline float MOVE_PACKET_SPEED = 0.35f;
    static inline int PartyLeaderTargetSelectWaitTimer = 60;

    MainPlayer();

    // The stored instance, or null.
    static MainPlayer* Instance() { return instance_.get(); }
    // The stored instance, else the first MainPlayer of the loaded scenes (stored then).
    static MainPlayer* _Instance();

    bool IsInGame = false;
    int32_t ZoneID = -1;
    // The stealth-detection effect is active.
    bool LupOn = false;
    vnet::Int iCoins{0};
    engine::Event<> MyInfoSettet;
    // The parts of MYINFO, CUSTOM_FIELDS and KILL_FX the own-stats side reads.
    PacketInbox myInfo;
    PacketInbox customFields;
    PacketInbox killEffects;

    // LocalPlayerInfo: what the account screens ask of the player.
    uint8_t Nation() const override { return bNation; }
    uint8_t Class() const override { return bClass; }
    void SetZoneID(int32_t zoneId) override { ZoneID = zoneId; }

    bool HasCoins(int32_t amount) const { return iCoins.Value() >= amount; }
    // The enemy rule: monsters, players and NPCs, by clan, team, damage area, zone rules and nation.
    bool IsEnemy(const UnitBase* unit) const;
    // Sends TARGET_INFO for the selected target (forced, or once a second).
    virtual void CheckReqTargetInfo(bool force);
    virtual void ShowRespawnMessageBox() {}
    // Clears the selection after the delay when it still is that unit.
    void ClearTargetIfSelected(UnitBase* unit, float delaySeconds);

    void ReceivedMyInfo(vnet::PacketReader& reader);
    void ReceiveCustomFieldChanged(vnet::PacketReader& reader) { customFields.Keep(reader); }
    void ReceivedKillFX(vnet::PacketReader& reader) { killEffects.Keep(reader); }
    // FIELD_CHANGED after the unit id.
    void ReceivedFieldValueChanged(vnet::PacketReader& reader);
    // GAME_START: with result 1 the player enters the world.
    void ReceivedGameStart(vnet::PacketReader& reader);

    // Becomes the local player and installs its receivers; leaving the world hides it.
    void Awake() override;
    void OnDestroy() override;

protected:
    float nextTargetInfoTime = 0.0f;

private:
    static inline engine::Handle<MainPlayer> instance_;
    ReceiverSet receivers_;
    Subscription leftWorld_;
};

}  // namespace game
