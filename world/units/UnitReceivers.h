// The game connection's receivers of the unit packets: each reads its
// payload and calls the unit registry or the unit it names. The registry
// installs them when it is created (Install) and they go with it. A packet
// naming a unit that is not registered is ignored; one that needs the local
// player before it exists fails, which the dispatch edge logs and drops.
#pragma once

#include <cstdint>
#include <stdexcept>

#include "core/data/ObservableEvent.h"
#include "engine/Handle.h"
#include "net/PacketReader.h"
#include "net/SubOpcodes.h"
#include "netclient/ReceiveTargets.h"

namespace game {

class PlayerBase;
class UnitController;

// A unit packet arrived while the zone has no unit registry.
class NoUnitRegistry : public std::runtime_error {
public:
    NoUnitRegistry() : std::runtime_error("UnitController has no instance") {}
};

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
    static void ReceivedCospreVisualToggle(vnet::PacketReader& reader);       // 58 COSPRE_VISUAL_TOGGLE
    static void ReceivedDropLoot(vnet::PacketReader& reader);                 // 60 DROP_LOOT
    static void ReceivedHealthbarState(vnet::PacketReader& reader);           // 360 HEALTHBAR_STATE

    // HEALTHBAR_STATE of a unit; `local` when it is the local player's (the
    // state bar shows it, the party panel shows every member's).
    static ObservableEvent<int32_t, vnet::HEALTHBAR_STATES, bool>& OnHealthbarState();
    // NCS renamed the local player (the character panel rewrites its name).
    static ObservableEvent<>& OnLocalPlayerRenamed();

    // The registry's targets and the zone's static ones, for as long as `set` lives.
    static void Install(ReceiverSet& set);

    // The registry; throws NoUnitRegistry when the zone has none.
    static UnitController& Registry();
};

}  // namespace game
