// The world's chests, warp gates and NPC talks.
#include <algorithm>

#include "net/PacketWriter.h"
#include "net/Packets.h"
#include "net/SubOpcodes.h"
#include "testserver/world/WorldSession.h"

namespace testserver {

namespace {

using vnet::Packets;

// A claim of this value takes only the coins. ClaimLoot tests it before looking at entry indices,
// so it must stay far above any index a chest can hold.
constexpr int32_t kCoinsItem = 900000000;
// A claim of this value takes the coins and every item. Entries are numbered from 0, so single
// claims can use 0 to 99 before they meet this number.
constexpr int32_t kClaimAll = 100;
using vnet::TELEPORT_OPCODES;
using vnet::WARP_OPCODES;

// Rounds to the nearest whole number with halves away from zero, where a bare cast would cut
// toward zero: 2.5 gives 3, -2.5 gives -3 and -2.4 gives -2.
int32_t Whole(float v) {
    return static_cast<int32_t>(v < 0 ? v - 0.5f : v + 0.5f);
}

}  // namespace

// Leaves a chest in chests_ and announces its key; the contents go out later through LootList. An
// empty list of droppers lets every monster drop, otherwise its id must be listed. Loot with
// neither coins nor items drops nothing.
void WorldSession::DropLoot(const UnitState& monster, Out& out) {
    const std::vector<int32_t>& droppers = script_.loot.units;
    if ((script_.loot.coins == 0 && script_.loot.items.empty()) ||
        (!droppers.empty() &&
         std::find(droppers.begin(), droppers.end(), monster.unit.id) == droppers.end())) {
        return;
    }
    // The running count keeps keys apart when the same monster id drops again: monster 12 gives
    // "chest-12-1" for the first chest and "chest-12-2" if it also drops the second.
    const std::string key = "chest-" + std::to_string(monster.unit.id) + "-" + std::to_string(++chestCount_);
    Chest chest;
    chest.coins = script_.loot.coins;
    int32_t index = 0;
    for (const auto& [id, count] : script_.loot.items) {
        // The index is fixed here and travels with the entry. After entry 1 of 0, 1, 2 is taken,
        // the others are still claimed as 0 and 2.
        chest.items.push_back({index++, id, count});
    }
    chests_[key] = std::move(chest);
    vnet::PacketWriter w(Packets::DROP_LOOT);
    w.WriteInt(monster.unit.id);
    w.WriteString(key);
    out.payloads.push_back(w.ToArray());
    out.lines.push_back("world: " + monster.unit.name + " drops chest " + key);
}

// Builds the contents of a chest as coins, entry count and entries. An unknown key gives the same
// layout with zeros, so the reader needs no special case.
std::vector<uint8_t> WorldSession::LootList(uint16_t opcode, const std::string& key) const {
    vnet::PacketWriter w(opcode);
    w.WriteString(key);
    const auto it = chests_.find(key);
    if (it == chests_.end()) {
        // A chest already emptied (or never dropped) is an empty list.
        w.WriteInt(0);
        w.WriteInt(0);
        return w.ToArray();
    }
    w.WriteInt(it->second.coins);
    w.WriteInt(static_cast<int32_t>(it->second.items.size()));
    for (const auto& [index, id, count] : it->second.items) {
        w.WriteInt(index);
        w.WriteInt(id);
        w.WriteInt(count);
        w.WriteInt(0);
        w.WriteInt(0);
    }
    return w.ToArray();
}

// Finds a slot in two passes, first a stack to grow and then a free slot, so a free slot early in
// the bag never wins over a stack further on.
void WorldSession::GiveItem(int32_t itemId, int32_t count, Out& out) {
    int32_t target = -1;
    // The bag range is cut to the slots that exist, so neither loop indexes past the end of a
    // short slots_.
    const int32_t last = std::min<int32_t>(kBagLast, static_cast<int32_t>(slots_.size()) - 1);
    // A stack of the same item grows; anything else takes the first free bag slot.
    for (int32_t slot = kBagFirst; slot <= last && target < 0; ++slot) {
        const WorldItem& item = slots_[static_cast<std::size_t>(slot)];
        // Only a count above 1 marks a stack. A single piece of the same item is passed over, and
        // the next piece gets a slot of its own.
        if (item.id == itemId && item.count > 1) {
            target = slot;
        }
    }
    for (int32_t slot = kBagFirst; slot <= last && target < 0; ++slot) {
        if (slots_[static_cast<std::size_t>(slot)].id == 0) {
            target = slot;
        }
    }
    if (target < 0) {
        out.lines.push_back("world: the bag is full; item " + std::to_string(itemId) + " stays in the chest");
        return;
    }
    WorldItem& item = slots_[static_cast<std::size_t>(target)];
    // The id tells which pass found the slot: a stack already carries itemId, a free slot carries
    // 0.
    if (item.id == itemId) {
        // The sum is made in 32 bits and capped at the int16_t limit, so 32760 plus 20 becomes
        // 32767 instead of wrapping to a negative count.
        item.count = static_cast<int16_t>(std::min<int32_t>(32767, item.count + count));
    } else {
        // Resetting the whole record first keeps fields of an earlier occupant from leaking into
        // the new item.
        item = WorldItem{};
        item.slot = target;
        item.id = itemId;
        item.count = static_cast<int16_t>(count);
        // The serial follows from the slot, so slot 14 gives 5014. Two slots filled here never
        // share one, but a slot that is emptied and refilled gets the same serial again.
        item.serial = 5000 + static_cast<uint64_t>(target);
    }
    out.payloads.push_back(SlotUpdate(item));
    out.lines.push_back("world: item " + std::to_string(itemId) + " x" + std::to_string(count) +
                        " into slot " + std::to_string(target));
}

// Takes coins, everything or one entry from a chest, then answers with what is left in it. An
// unknown key changes nothing and is answered with an empty list.
void WorldSession::ClaimLoot(const std::string& key, int32_t claim, Out& out) {
    auto it = chests_.find(key);
    if (it != chests_.end()) {
        Chest& chest = it->second;
        // Shared by the coins claim and the claim for everything. The packet carries the new
        // total, not the gain: 50 held and 20 in the chest sends 70. Zeroing the chest afterwards
        // makes a repeated claim do nothing.
        auto giveCoins = [&] {
            if (chest.coins > 0) {
                script_.local.coins += chest.coins;
                vnet::PacketWriter w(Packets::FIELD_CHANGED);
                w.WriteInt(-1);
                w.WriteInt(kFieldCoin);
                w.WriteInt(script_.local.coins);
                out.payloads.push_back(w.ToArray());
                out.lines.push_back("world: " + std::to_string(chest.coins) + " coins claimed from " + key);
                chest.coins = 0;
            }
        };
        if (claim == kCoinsItem) {
            giveCoins();
        } else if (claim == kClaimAll) {
            giveCoins();
            for (const auto& [index, id, count] : chest.items) {
                GiveItem(id, count, out);
            }
            chest.items.clear();
        } else {
            // Matches the stored index, not the place in the vector, because erasing an entry
            // shifts the ones behind it.
            auto entry = std::find_if(chest.items.begin(), chest.items.end(),
                                      [claim](const std::array<int32_t, 3>& e) { return e[0] == claim; });
            if (entry != chest.items.end()) {
                GiveItem((*entry)[1], (*entry)[2], out);
                chest.items.erase(entry);
            } else {
                out.lines.push_back("world: claim " + std::to_string(claim) + " of " + key + " refused");
            }
        }
    }
    // Sent on every path, so a refused claim also shows the client the current contents.
    out.payloads.push_back(LootList(Packets::DROP_LOOT_ITEM_LIST, key));
    // The iterator is still valid here because nothing above adds to or erases from chests_.
    // Erasing must come last, as chest refers into the same element.
    if (it != chests_.end() && it->second.coins == 0 && it->second.items.empty()) {
        chests_.erase(it);
        out.lines.push_back("world: chest " + key + " is empty");
    }
}

// Lists the gates of the current zone. They are collected first because their number is written
// ahead of the entries. Only position elements 0 and 2 are sent, rounded to whole numbers.
std::vector<uint8_t> WorldSession::GateList() const {
    vnet::PacketWriter w(Packets::WARP);
    w.WriteObject(WARP_OPCODES::WARP_SPAWN);
    std::vector<const WorldGate*> here;
    for (const WorldGate& gate : script_.gates) {
        if (gate.zone == zoneId_) {
            here.push_back(&gate);
        }
    }
    w.WriteInt(static_cast<int32_t>(here.size()));
    for (const WorldGate* gate : here) {
        w.WriteInt(gate->id);
        w.WriteInt(Whole(gate->position[0]));
        w.WriteInt(Whole(gate->position[2]));
        w.WriteInt(gate->scale);
        w.WriteByte(gate->nation);
        w.WriteString(gate->name);
    }
    return w.ToArray();
}

// Handles a request for a gate's destinations or a teleport through it. Both start with the gate
// id; the destination id is read only for a teleport, so the order of reads must stay.
void WorldSession::Warp(int32_t sub, vnet::PacketReader& reader, Out& out) {
    const int32_t gateId = reader.ReadInt();
    // The zone is part of the match, so a gate in another zone counts as unknown even when its id
    // exists.
    auto gate = std::find_if(script_.gates.begin(), script_.gates.end(),
                             [&](const WorldGate& g) { return g.id == gateId && g.zone == zoneId_; });
    if (sub == static_cast<int32_t>(WARP_OPCODES::WARP_LIST)) {
        vnet::PacketWriter w(Packets::WARP);
        w.WriteObject(WARP_OPCODES::WARP_LIST);
        w.WriteInt(gateId);
        // An unknown gate is answered with zero destinations rather than with silence.
        const std::size_t n = gate != script_.gates.end() ? gate->destinations.size() : 0;
        w.WriteInt(static_cast<int32_t>(n));
        for (std::size_t i = 0; i < n; ++i) {
            const WorldDestination& to = gate->destinations[i];
            w.WriteInt(to.id);
            w.WriteString(to.name);
            w.WriteString(to.description);
            w.WriteInt(to.zone);
            w.WriteByte(0);
            w.WriteByte(0);
            w.WriteByte(0);
            w.WriteBool(to.canTeleport);
        }
        out.payloads.push_back(w.ToArray());
        out.lines.push_back("world: gate " + std::to_string(gateId) + " lists " + std::to_string(n) +
                            " destinations");
        return;
    }
    if (sub != static_cast<int32_t>(WARP_OPCODES::WARP_TELEPORT)) {
        return;
    }
    const int32_t destinationId = reader.ReadInt();
    const WorldDestination* to = nullptr;
    if (gate != script_.gates.end()) {
        for (const WorldDestination& d : gate->destinations) {
            // A destination with canTeleport off is still listed above but is refused here. If ids
            // repeat, the last usable one wins, as the loop does not stop.
            if (d.id == destinationId && d.canTeleport) {
                to = &d;
            }
        }
    }
    if (to == nullptr) {
        out.lines.push_back("world: teleport through gate " + std::to_string(gateId) + " to " +
                            std::to_string(destinationId) + " refused");
        return;
    }
    // Set before the two cases split: after a zone change, SendZone reads this position to place
    // the character.
    localPosition_ = to->position;
    if (to->zone == zoneId_) {
        vnet::PacketWriter w(Packets::TELEPORT);
        w.WriteObject(TELEPORT_OPCODES::TELEPORT_SAME_ZONE);
        w.WriteInt(script_.local.id);
        w.WriteInt(Whole(to->position[0]));
        w.WriteInt(Whole(to->position[2]));
        w.WriteInt(localHp_);
        w.WriteInt(script_.local.hp);
        out.payloads.push_back(w.ToArray());
        out.lines.push_back("world: " + script_.local.name + " moves to " + to->name);
        return;
    }
    // Only the target is noted here. Units, chests and zoneId_ stay those of the old zone until
    // TeleportEnd finishes the change.
    pendingZone_ = to->zone;
    vnet::PacketWriter w(Packets::TELEPORT);
    w.WriteObject(TELEPORT_OPCODES::TELEPORT_START);
    w.WriteInt(to->zone);
    out.payloads.push_back(w.ToArray());
    out.lines.push_back("world: " + script_.local.name + " warps to zone " + std::to_string(to->zone));
}

// Finishes a warp begun in Warp by swapping the zone's units and settings, then sending the new
// zone.
void WorldSession::TeleportEnd(Out& out) {
    // A negative value means no warp is under way, so a stray or repeated end is ignored.
    if (pendingZone_ < 0) {
        return;
    }
    const int32_t zone = pendingZone_;
    pendingZone_ = -1;
    auto other = std::find_if(script_.otherZones.begin(), script_.otherZones.end(),
                              [zone](const WorldOtherZone& z) { return z.id == zone; });
    if (other != script_.otherZones.end() || zone == script_.zoneId) {
        // The zone left behind becomes one to return to.
        WorldOtherZone left;
        left.id = zoneId_;
        left.zone = script_.zone;
        // Only the unit record is stored. The running position, goal and hp are dropped and set
        // again from the record when the zone is next entered.
        for (const UnitState& u : units_) {
            left.units.push_back(u.unit);
        }
        WorldOtherZone entering;
        if (other != script_.otherZones.end()) {
            // The entry must be moved out and erased before the push_back below, which may
            // reallocate the vector and invalidate the iterator.
            entering = std::move(*other);
            script_.otherZones.erase(other);
        }
        script_.otherZones.push_back(std::move(left));
        script_.zone = entering.zone;
        units_.clear();
        timed_.clear();
        for (const WorldUnit& unit : entering.units) {
            UnitState state;
            state.unit = unit;
            state.position = unit.position;
            state.goal = unit.position;
            state.hp = unit.hp;
            units_.push_back(std::move(state));
        }
    }
    // Must be set before SendZone, because GateList picks its gates by zoneId_.
    zoneId_ = zone;
    // Chests do not outlive a zone change; a later claim on an old key gets the empty list.
    chests_.clear();
    vnet::PacketWriter end(Packets::TELEPORT);
    end.WriteObject(TELEPORT_OPCODES::TELEPORT_END);
    out.payloads.push_back(end.ToArray());
    SendZone(out);
    out.lines.push_back("world: " + script_.local.name + " arrives in zone " + std::to_string(zone) +
                        " with " + std::to_string(units_.size()) + " units");
}

// Sends the whole view of the zone: the character, settings, coin total, units and last the gates.
// It reads session state only, so that state must be up to date before the call.
void WorldSession::SendZone(Out& out) {
    // Works on a copy, so the position held in script_.local stays as it was while the packet
    // carries the current one.
    WorldLocal here = script_.local;
    here.position = localPosition_;
    out.payloads.push_back(MyInfo(here, localHp_, slots_));
    out.payloads.push_back(ZoneSettings(script_.zone));
    vnet::PacketWriter coins(Packets::FIELD_CHANGED);
    coins.WriteInt(-1);
    coins.WriteInt(kFieldCoin);
    coins.WriteInt(script_.local.coins);
    out.payloads.push_back(coins.ToArray());
    for (UnitState& u : units_) {
        out.payloads.push_back(OtherInfo(u.unit, u.position, u.hp));
    }
    out.payloads.push_back(GateList());
}

// Answers only for a unit that is found, present and of kind Npc. Anything else leaves a line and
// sends no packet.
void WorldSession::Talk(int32_t npcId, Out& out) {
    const UnitState* npc = Find(npcId);
    if (npc == nullptr || !npc->present || npc->unit.kind != WorldUnit::Kind::Npc) {
        out.lines.push_back("world: talk with " + std::to_string(npcId) + " ignored");
        return;
    }
    vnet::PacketWriter w(Packets::NPC_INTERACTION);
    w.WriteInt(0);
    w.WriteInt(npc->unit.type);
    out.payloads.push_back(w.ToArray());
    out.lines.push_back("world: " + npc->unit.name + " talks (type " + std::to_string(npc->unit.type) + ")");
}

}  // namespace testserver
