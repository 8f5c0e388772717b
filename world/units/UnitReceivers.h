// The game connection's receivers of the unit packets: each reads its
// payload and calls the unit registry or the unit it names. A packet naming
// a unit that is not registered is ignored; one that arrives before the
// registry (or, where it needs it, the local player) exists fails with
// TargetMissing, which the dispatch edge logs and drops.
#pragma once

#include <cstdint>

#include "engine/Handle.h"
#include "net/PacketReader.h"

namespace game {

class PlayerBase;
class UnitController;

struct UnitReceivers {
    // The player whose mark shows the party leader's target.
    static inline engine::Handle<PlayerBase> PartyLeaderTargetPlayer;

    static void ReceivedOtherInfo(vnet::PacketReader& reader);                // 22 OTHER_INFO
    static void ReceivedDestroyUnit(vnet::PacketReader& reader);              // 23 UNIT_DESTROY
    static void ReceivedUnitDead(vnet::PacketReader& reader);                 // 24 UNIT_DEAD
    static void ReceivedDestroyAllUnits(vnet::PacketReader& reader);          // 25 UNIT_DESTROY_ALL
    static void ReceivedMove(vnet::PacketReader& reader);                     // 30 MOVE
    static void ReceivedBasicAttack(vnet::PacketReader& reader);              // 31 BASIC_ATTACK
    static void ReceivedBasicNpcAttack(vnet::PacketReader& reader);           // 34 BASIC_NPC_ATTACK
    static void ReceivedSelectTarget(vnet::PacketReader& reader);             // 36 SELECT_TARGET
    static void ReceivedSelectTargetPartyLeader(vnet::PacketReader& reader);  // 39
    static void ReceivedNcs(vnet::PacketReader& reader);                      // 321 NCS
    static void ReceivedClanNcs(vnet::PacketReader& reader);                  // 322 CLAN_NCS
    static void ReceivedNpcCustomField(vnet::PacketReader& reader);           // 350 NPC_CUSTOM_FIELD
    static void ReceivedTeamId(vnet::PacketReader& reader);                   // 732 TEAM_ID
    static void ReceivedFieldChanged(vnet::PacketReader& reader);             // 20000 FIELD_CHANGED
    static void ReceivedStealthState(vnet::PacketReader& reader);             // 270 USER_STEALTH_STATE
    static void ReceivedLevelFx(vnet::PacketReader& reader);                  // 730 LEVEL_FX
    static void ReceivedMyInfo(vnet::PacketReader& reader);                   // 21 MYINFO

    // The registry; throws TargetMissing when the zone has none.
    static UnitController& Registry();
};

}  // namespace game
