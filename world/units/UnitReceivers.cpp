/*
 * Decodes unit packets and passes their content to the unit registry, to a single unit or to the
 * listeners of two events. Install ties each receiver to its target; after that a receiver runs
 * with a reader placed at its payload, takes the fields in wire order and looks up the ids through
 * Registry. A lookup can return null, and then the packet has no effect. The local player is
 * reached through MainPlayer or through the registry's lookups, and several receivers leave it out
 * because its state does not come from these packets.
 */
#include "world/units/UnitReceivers.h"

#include <stdexcept>

#include "engine/Math.h"
#include "net/Packets.h"
#include "net/SubOpcodes.h"
#include "netclient/ReceiveTargets.h"
#include "world/WorldServices.h"
#include "world/interact/NpcDropChestInteractable.h"
#include "world/units/MainPlayer.h"
#include "world/units/Npc.h"
#include "world/units/UnitController.h"
#include "world/units/WireValues.h"
#include "world/zone/CSWGateController.h"
#include "world/zone/ZoneSettings.h"

namespace game {

namespace {

// False for every id while there is no local player, so packets that arrive before it exists are
// handled as those of other units.
bool IsLocalPlayerId(int32_t id) {
    MainPlayer* me = MainPlayer::Instance();
    return me != nullptr && me->SocketID == id;
}

// The handler needs the local player and there is none: the payload is dropped.
class NoLocalPlayer : public std::runtime_error {
public:
    NoLocalPlayer() : std::runtime_error("no local player") {}
};

// Throws instead of returning null, so callers can use the result unchecked.
MainPlayer& RequireLocalPlayer() {
    MainPlayer* me = MainPlayer::Instance();
    if (me == nullptr) {
        throw NoLocalPlayer();
    }
    return *me;
}

void SwitchMarkToPlain(PlayerBase* player) {
    if (player != nullptr) {
        if (PlayerTargetSelectBehaviour* mark = player->PlayerTargetObject.get()) {
            mark->ChangeSelectTarget(false);
        }
    }
}

}  // namespace

// The exception ends the receiver at once, which is why the lookups below chain on the result
// without a null check.
UnitController& UnitReceivers::Registry() {
    UnitController* units = UnitController::instance();
    if (units == nullptr) {
        throw NoUnitRegistry();
    }
    return *units;
}

void UnitReceivers::ReceivedOtherInfo(vnet::PacketReader& reader) {
    const int32_t kind = reader.ReadInt();
    const int32_t id = reader.ReadInt();
    // The local player is placed by its own info only; a record under its id would make a double.
    if (IsLocalPlayerId(id)) {
        return;
    }
    // The reader now stands just after the kind and the id, which is where a queued record has to
    // begin.
    Registry().QueueUnit(kind, id, reader);
}

void UnitReceivers::ReceivedDestroyUnit(vnet::PacketReader& reader) {
    const int32_t id = reader.ReadInt();
    Registry().DestroyUnit(id, false);
}

void UnitReceivers::ReceivedUnitDead(vnet::PacketReader& reader) {
    const int32_t id = reader.ReadInt();
    UnitController& units = Registry();
    // A unit can die while its record still waits to be spawned. Without this the record would
    // later put a living unit into the zone.
    units.DropPending(id);
    if (UnitBase* unit = units.GetUnit(id)) {
        unit->OnDead();
    }
}

void UnitReceivers::ReceivedDestroyAllUnits(vnet::PacketReader&) {
    Registry().DestroyAllUnits();
}

void UnitReceivers::ReceivedMove(vnet::PacketReader& reader) {
    const int32_t id = reader.ReadInt();
    if (IsLocalPlayerId(id)) {
        return;
    }
    const bool moving = reader.ReadBool();
    const engine::Vector3 position = ReadPosition(reader);
    const engine::Vector3 destination = ReadPosition(reader);
    if (UnitBase* unit = Registry().GetUnit(id)) {
        // A stopped unit is sent to its reported position and a moving one to its destination.
        // With moving false, position (10, 0, 5) and destination (40, 0, 5), the target is (10, 0,
        // 5).
        unit->SetTargetPostion(moving ? destination : position);
    }
}

void UnitReceivers::ReceivedBasicAttack(vnet::PacketReader& reader) {
    const int32_t attackerId = reader.ReadInt();
    if (IsLocalPlayerId(attackerId)) {
        return;
    }
    const int32_t targetId = reader.ReadInt();
    UnitController& units = Registry();
    // The attacker has to be a player, while the target can be any unit, the local player
    // included. If either lookup or the cast gives null, nothing is changed.
    auto* attacker = dynamic_cast<PlayerBase*>(units.GetUnit(attackerId));
    UnitBase* target = units.GetUnit(targetId);
    if (attacker != nullptr && target != nullptr) {
        attacker->LookTarget(target);
        attacker->SetSelectedTarget(target);
        attacker->BasicAttackReceived();
    }
}

void UnitReceivers::ReceivedBasicNpcAttack(vnet::PacketReader& reader) {
    const int32_t npcId = reader.ReadInt();
    const int32_t targetId = reader.ReadInt();
    UnitController& units = Registry();
    auto* npc = dynamic_cast<Npc*>(units.GetUnit(npcId));
    UnitBase* target = units.GetUnit(targetId);
    if (npc != nullptr && target != nullptr) {
        npc->Hit(target);
    }
}

void UnitReceivers::ReceivedSelectTarget(vnet::PacketReader& reader) {
    const int32_t playerId = reader.ReadInt();
    const int32_t targetId = reader.ReadInt();
    UnitController& units = Registry();
    PlayerBase* player = units.GetPlayer(playerId);
    if (player != nullptr && !player->IsMainPlayer()) {
        // An id that matches no unit gives null here, and that null is passed on as the new
        // selection.
        player->SetSelectedTarget(units.GetUnit(targetId));
    }
}

void UnitReceivers::ReceivedSelectTargetPartyLeader(vnet::PacketReader& reader) {
    const int32_t playerId = reader.ReadInt();
    PlayerBase* marked = PartyLeaderTargetPlayer.get();
    // The id -1 means the leader has no target: the lit mark goes plain and the handle keeps the
    // player it had.
    if (playerId == -1) {
        SwitchMarkToPlain(marked);
        return;
    }
    PlayerBase* player = Registry().GetPlayer(playerId);
    if (player == nullptr || player->IsMainPlayer() || player->IsDead()) {
        return;
    }
    // The old mark goes plain before the new one is lit. When the leader picks the same player
    // again both are one mark, and the reverse order would leave it plain.
    SwitchMarkToPlain(marked);
    PlayerTargetSelectBehaviour* mark = player->PlayerTargetObject.get();
    if (mark == nullptr) {
        return;
    }
    PartyLeaderTargetPlayer = player;
    mark->ChangeSelectTarget(true);
}

void UnitReceivers::ReceivedNcs(vnet::PacketReader& reader) {
    // The first int is a sub-opcode; for any other value the rest of the payload stays unread.
    if (static_cast<vnet::NCS_OPCODES>(reader.ReadInt()) != vnet::NCS_OPCODES::USER_NAME_UPDATE) {
        return;
    }
    const int32_t playerId = reader.ReadInt();
    std::string name = reader.ReadString();
    PlayerBase* player = Registry().GetPlayer(playerId);
    if (player == nullptr) {
        return;
    }
    // The name is stored before the service and the event run, so whoever they call already reads
    // the new one from the player.
    player->strName = name;
    player->NamePlateBehaviour.ChangeName(name);
    if (player->IsMainPlayer()) {
        if (WorldServices::UpdateCharacterName) {
            WorldServices::UpdateCharacterName();
        }
        OnLocalPlayerRenamed().Raise();
    }
}

void UnitReceivers::ReceivedClanNcs(vnet::PacketReader& reader) {
    if (static_cast<vnet::CLAN_NCS_OPCODES>(reader.ReadInt()) != vnet::CLAN_NCS_OPCODES::CLAN_NAME_UPDATE) {
        return;
    }
    const int32_t clanId = reader.ReadInt();
    const std::string name = reader.ReadString();
    const engine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    // One packet renames the clan for all its members in the zone. A handle whose unit is gone
    // yields null, the cast keeps it null, and the entry is skipped.
    for (const auto& [id, handle] : Registry().Units()) {
        auto* player = dynamic_cast<PlayerBase*>(handle.get());
        if (player != nullptr && player->ClanID == clanId) {
            player->ClanName = name;
            player->NamePlateBehaviour.SetClanName(name, red);
        }
    }
    // The registry never stores the local player, so the loop above cannot reach it and it is
    // updated separately.
    MainPlayer* me = MainPlayer::Instance();
    if (me != nullptr && me->ClanID == clanId) {
        me->ClanName = name;
        me->NamePlateBehaviour.SetClanName(name, red);
        if (WorldServices::SetUserClanData) {
            WorldServices::SetUserClanData(*me);
        }
    }
}

void UnitReceivers::ReceivedNpcCustomField(vnet::PacketReader& reader) {
    if (static_cast<vnet::NPC_CUSTOM_FIELD_OPCODES>(reader.ReadInt()) !=
        vnet::NPC_CUSTOM_FIELD_OPCODES::SLEEP_STATE) {
        return;
    }
    const int32_t npcId = reader.ReadInt();
    if (auto* npc = dynamic_cast<Npc*>(Registry().GetUnit(npcId))) {
        npc->SleepStateChanged(reader.ReadBool());
    }
}

void UnitReceivers::ReceivedTeamId(vnet::PacketReader& reader) {
    const int32_t playerId = reader.ReadInt();
    if (PlayerBase* player = Registry().GetPlayer(playerId)) {
        player->TeamID = reader.ReadInt();
        player->OnTeamIDChanged();
    }
}

void UnitReceivers::ReceivedFieldChanged(vnet::PacketReader& reader) {
    const int32_t unitId = reader.ReadInt();
    // Both -1 and the local player's own id select the local player. Only -1 can make
    // RequireLocalPlayer throw, since the id check already proves that the player exists.
    if (unitId == -1 || IsLocalPlayerId(unitId)) {
        RequireLocalPlayer().ReceivedFieldValueChanged(reader);
        return;
    }
    if (UnitBase* unit = Registry().GetUnit(unitId)) {
        unit->ReceivedUnitStats(reader);
    }
}

void UnitReceivers::ReceivedStealthState(vnet::PacketReader& reader) {
    // Called only for its exception: without a registry the packet fails here, before the static
    // receiver reads anything.
    Registry();
    PlayerBase::RecievedStealthState(reader);
}

void UnitReceivers::ReceivedLevelFx(vnet::PacketReader& reader) {
    Registry();
    PlayerBase::ReceivedLevelUPFX(reader);
}

void UnitReceivers::ReceivedCospreVisualToggle(vnet::PacketReader& reader) {
    const int32_t playerId = reader.ReadInt();
    PlayerBase* player = Registry().GetPlayer(playerId);
    if (player == nullptr) {
        return;
    }
    // The local player's toggles are ignored until it is in game; other players' apply as soon as
    // they are registered.
    if (auto* me = dynamic_cast<MainPlayer*>(player); me != nullptr && !me->IsInGame) {
        return;
    }
    const uint8_t part = reader.ReadByte();
    const bool hidden = reader.ReadBool();
    // Part 2 is the armour and part 1 the helmet. Another value changes neither flag, but the
    // visibility is still refreshed below.
    if (part == 2) {
        player->UnitArmorBehaviour.HideCospreArmorPlayer = hidden;
    } else if (part == 1) {
        player->UnitArmorBehaviour.HideCospreHelmetPlayer = hidden;
    }
    player->UnitArmorBehaviour.UpdateVisiblityArmors();
}

void UnitReceivers::ReceivedDropLoot(vnet::PacketReader& reader) {
    const int32_t npcId = reader.ReadInt();
    std::string key = reader.ReadString();
    auto* npc = dynamic_cast<Npc*>(Registry().GetUnit(npcId));
    NpcDropChestInteractable* chest = npc != nullptr ? npc->NpcDropChestInteractable.get() : nullptr;
    if (chest == nullptr) {
        return;
    }
    // The key is set before the chest is shown, so a visible chest already carries the key of this
    // drop. The chest's type follows from the NPC's maximum health.
    chest->DropKey = std::move(key);
    chest->ShowDropChest(NpcDropChestInteractable::ChestTypeFor(npc->iMaxHealth.Value()));
}

void UnitReceivers::ReceivedHealthbarState(vnet::PacketReader& reader) {
    const int32_t unitId = reader.ReadInt();
    const auto state = static_cast<vnet::HEALTHBAR_STATES>(reader.ReadByte());
    // No unit is looked up, so listeners also get states for ids that are not registered here, and
    // it works without a registry.
    OnHealthbarState().Raise(unitId, state, IsLocalPlayerId(unitId));
}

ObservableEvent<>& UnitReceivers::OnLocalPlayerRenamed() {
    // A function-local static is built on first use, so a subscriber can ask for the event during
    // start-up, and every call returns the same object.
    static ObservableEvent<> event;
    return event;
}

ObservableEvent<int32_t, vnet::HEALTHBAR_STATES, bool>& UnitReceivers::OnHealthbarState() {
    static ObservableEvent<int32_t, vnet::HEALTHBAR_STATES, bool> event;
    return event;
}

void UnitReceivers::Install(ReceiverSet& set) {
    using T = ReceiveTarget;
    // A receiver runs only if it has a row here, so a new one needs its target added to this
    // table.
    const std::pair<ReceiveTarget, void (*)(vnet::PacketReader&)> rows[] = {
        {T::UnitController_ReceivedOtherInfo, &ReceivedOtherInfo},
        {T::UnitController_ReceivedDestroyUnit, &ReceivedDestroyUnit},
        {T::UnitController_ReceivedUnitDead, &ReceivedUnitDead},
        {T::UnitController_DestroyAllUnits, &ReceivedDestroyAllUnits},
        {T::MOVE, &ReceivedMove},
        {T::BASIC_ATTACK, &ReceivedBasicAttack},
        {T::BASIC_NPC_ATTACK, &ReceivedBasicNpcAttack},
        {T::SELECT_TARGET, &ReceivedSelectTarget},
        {T::SELECT_TARGET_PARTY_LEADER, &ReceivedSelectTargetPartyLeader},
        {T::COSPRE_VISUAL_TOGGLE, &ReceivedCospreVisualToggle},
        {T::DROP_LOOT, &ReceivedDropLoot},
        {T::NCS, &ReceivedNcs},
        {T::CLAN_NCS, &ReceivedClanNcs},
        {T::NPC_CUSTOM_FIELD, &ReceivedNpcCustomField},
        {T::HEALTHBAR_STATE, &ReceivedHealthbarState},
        {T::TEAM_ID, &ReceivedTeamId},
        {T::FIELD_CHANGED, &ReceivedFieldChanged},
        {T::PlayerBase_RecievedStealthState, &ReceivedStealthState},
        {T::PlayerBase_ReceivedLevelUPFX, &ReceivedLevelFx},
        // The zone's static receivers need no instance; they follow the registry.
        {T::ZoneSettings_ReceivedZoneSettings, &ZoneSettings::ReceivedZoneSettings},
        {T::CSWGateController_ReceivedGatePackets, &CSWGateController::ReceivedGatePackets},
    };
    for (const auto& [target, receiver] : rows) {
        set.Add(target, receiver);
    }
}

}  // namespace game
