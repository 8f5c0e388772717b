/*
 * Plays the server's side of a scripted world: each client packet and each clock tick turns into
 * the payloads to send back and the lines to log, gathered in an Out. GAME_START runs Enter once,
 * which describes the player, the zone and the units; until then Tick yields nothing, and
 * afterwards it walks patrols and settles timers. OnClientPayload reads a packet's fields and
 * hands them to one handler, and handlers share the units in units_, the owned items in slots_,
 * the waiting timers in timed_ and the player's health and position. script_ is more than input:
 * coins, stats, skill points, unlocks and the skill bar change in it while the session runs.
 * Attacks and damaging skills meet in Hurt, which also sets the timers that Tick later settles.
 */
#include "testserver/world/WorldSession.h"

#include <algorithm>
#include <cmath>

#include "net/PacketWriter.h"
#include "net/Packets.h"
#include "testserver/world/WorldAnvil.h"

namespace testserver {

namespace {

using vnet::Packets;

// Field numbers of FIELD_CHANGED, written after the id. The field decides what follows: one int
// for health, five bytes for skill points, and a short, five bytes and five shorts for stat
// points.
constexpr int32_t kFieldCurrentHealth = 6;
constexpr int32_t kFieldSkillPoints = 15;
constexpr int32_t kFieldStatPoints = 14;
// Swap accepts this container number on both sides and refuses a move that names another.
constexpr int32_t kBagContainer = 1;
// The item that buys the companion two more hours.
constexpr int32_t kGenieItem = 810305000;
// Kept as a short like the minutes themselves; the sum is made in int and capped before it is
// stored.
constexpr int16_t kGenieItemMinutes = 120;
// The first int of a GENIE packet. The client's requests and the server's notices share these
// numbers, so a start is confirmed with the same value that asked for it.
constexpr int32_t kGenieStart = 0, kGenieStop = 1, kGenieTimeUpdate = 2, kGenieUseItem = 3,
                  kGenieAutoUseItem = 4, kGenieSkill = 100;
// The worn slots a character shows to others, as the equipment update carries them.
constexpr int32_t kShownSlots[] = {1, 4, 6, 8, 10, 12, 13, 5, 42, 43, 44, 45, 46, 47, 48};

// A default WorldItem has count 1 and slot 0, so an empty place must clear the count and take its
// own number. SlotUpdate reads the number from the item, and a wrong one would update another slot
// on the client.
WorldItem EmptySlot(int32_t slot) {
    WorldItem empty;
    empty.slot = slot;
    empty.count = 0;
    return empty;
}

// Slots 0 to 13 and 42 to 48 are worn, and an item needs its "wear" list to enter them. Others,
// such as 14 or 41, take any item.
bool IsWornSlot(int32_t slot) {
    return (slot >= 0 && slot <= 13) || (slot >= 42 && slot <= 48);
}
// The first int of OTHER_INFO, which tells which of two layouts follows. Monsters go out under the
// NPC kind as well.
constexpr int32_t kKindPlayer = 1;
constexpr int32_t kKindNpc = 2;

// Three floats in the order x, y, z.
void WritePoint(vnet::PacketWriter& w, const Point& p) {
    w.WriteFloat(p[0]);
    w.WriteFloat(p[1]);
    w.WriteFloat(p[2]);
}

// Height is left out: (0, 0, 0) and (3, 50, 4) are 5 apart. Reach, skill range and skill radius
// are all measured this way.
float GroundDistance(const Point& a, const Point& b) {
    const float dx = a[0] - b[0];
    const float dz = a[2] - b[2];
    return std::sqrt(dx * dx + dz * dz);
}

// The flag comes first, and without a clan nothing follows it, so the record differs in length
// with and without one.
void WriteClan(vnet::PacketWriter& w, const std::optional<WorldClan>& clan) {
    w.WriteBool(clan.has_value());
    if (!clan) {
        return;
    }
    w.WriteInt(clan->id);
    w.WriteString(clan->name);
    w.WriteInt(clan->grade);
    w.WriteInt(clan->cape);
    w.WriteInt(clan->frame);
    w.WriteInt(clan->color);
    w.WriteInt(clan->symbol);
    w.WriteBool(clan->top5);
    w.WriteByte(clan->fame);
}

// The player info record after the socket id; a player without a title.
void WritePlayerRecord(vnet::PacketWriter& w, const std::string& name, uint8_t nation, uint8_t race,
                       uint8_t bClass, uint8_t level, const Point& position, float speed, int32_t hp,
                       int32_t maxHp, int32_t mp, const std::optional<WorldClan>& clan,
                       const std::vector<std::pair<uint8_t, int32_t>>& equipped = {}) {
    // The fields carry no tags, so their order and widths are the format itself: adding, dropping
    // or widening one shifts everything after it, in MYINFO and in the player form of OTHER_INFO
    // alike.
    w.WriteString(name);
    w.WriteByte(nation);
    w.WriteByte(race);
    w.WriteByte(bClass);
    w.WriteByte(level);
    w.WriteInt(0);
    WritePoint(w, position);
    WritePoint(w, position);
    w.WriteFloat(speed);
    w.WriteInt(hp);
    w.WriteInt(maxHp);
    // Health has a current and a full value; mana is given as one number, which fills both places.
    w.WriteInt(mp);
    w.WriteInt(mp);
    WriteClan(w, clan);
    w.WriteBool(false);  // not seeking a party
    // The count is a single byte while the loop below writes every pair, so the list has to stay
    // within 255 entries for the two to agree.
    w.WriteByte(static_cast<uint8_t>(equipped.size()));
    for (const auto& [slot, item] : equipped) {
        w.WriteByte(slot);
        w.WriteInt(item);
    }
    w.WriteBool(false);  // not in stealth
    w.WriteBool(false);  // no newcomer mark
    w.WriteBool(false);  // not in the special clan
    w.WriteShort(0);
    w.WriteShort(0);
    w.WriteBool(false);  // not a party leader
    w.WriteString("");
    w.WriteInt(static_cast<int32_t>(0xFFFFFFFFu));
    w.WriteBool(false);
    w.WriteBool(false);
    w.WriteBool(false);  // no companion
    w.WriteFloat(1.0f);
    w.WriteByte(0);  // standing
    w.WriteInt(0);   // no team
}

std::vector<uint8_t> Payload(vnet::PacketWriter& w) {
    return w.ToArray();
}

// The id is a unit's own, or -1 for the local player, as the counter-attack and the respawn send
// it.
std::vector<uint8_t> HealthChange(int32_t id, int32_t hp) {
    vnet::PacketWriter w(Packets::FIELD_CHANGED);
    w.WriteInt(id);
    w.WriteInt(kFieldCurrentHealth);
    w.WriteInt(hp);
    return Payload(w);
}

std::vector<uint8_t> IdOnly(uint16_t opcode, int32_t id) {
    vnet::PacketWriter w(opcode);
    w.WriteInt(id);
    return Payload(w);
}

// The order matters: callers pass the one who acts first and the one it is aimed at second. A
// monster striking back therefore has its id before the player's.
std::vector<uint8_t> TwoIds(uint16_t opcode, int32_t a, int32_t b) {
    vnet::PacketWriter w(opcode);
    w.WriteInt(a);
    w.WriteInt(b);
    return Payload(w);
}

}  // namespace

// The parameter is moved into script_ before the body runs, so everything below must read script_
// and not script.
WorldSession::WorldSession(WorldScript script) : script_(std::move(script)) {
    for (const WorldUnit& unit : script_.units) {
        UnitState state;
        // The copy in state.unit keeps the scripted values, full health and starting place among
        // them, and a respawn goes back to those; position, goal and hp beside it are the ones
        // that change.
        state.unit = unit;
        state.position = unit.position;
        // With the goal at the starting place, the first patrol step in Tick "arrives" where the
        // unit already stands and only then picks a point to walk to.
        state.goal = unit.position;
        state.hp = unit.hp;
        units_.push_back(std::move(state));
    }
    localPosition_ = script_.local.position;
    localHp_ = script_.local.hp;
    genieMinutes_ = script_.local.genieMinutes;
    // Taken before a stat can be raised. StatReset and StatAllSet count a point as spent when it
    // lies above this base, and no stat is lowered below it.
    baseStats_ = script_.local.stats;
    zoneId_ = script_.zoneId;
    // First every place becomes a numbered empty slot, then the script's items are laid over them.
    // From here on slots_[k].slot equals k, a rule that MyInfo, Swap and Arrange depend on.
    slots_.resize(static_cast<std::size_t>(script_.slots));
    for (std::size_t k = 0; k < slots_.size(); ++k) {
        slots_[k] = EmptySlot(static_cast<int32_t>(k));
    }
    // The item's slot is used as an index, so it has to lie between 0 and slots - 1. If two items
    // name the same slot, the later one stays.
    for (const WorldItem& item : script_.items) {
        slots_[static_cast<std::size_t>(item.slot)] = item;
    }
}

// This list and the switch in OnClientPayload have to be kept in step: an opcode with a case there
// but none here is reported as not handled. TARGET_INFO and PLAYER_UPDATE are claimed without an
// answer; they fall to the default branch there.
bool WorldSession::Handles(uint16_t opcode) {
    switch (opcode) {
        case Packets::GAME_START:
        case Packets::MOVE:
        case Packets::BASIC_ATTACK:
        case Packets::SELECT_TARGET:
        case Packets::TARGET_INFO:
        case Packets::RESPAWN:
        case Packets::PLAYER_UPDATE:
        case Packets::INVENTORY_SLOT_ARRANGE:
        case Packets::INVENTORY_SLOT_SWAP:
        case Packets::INVENTORY_ITEM_REMOVE:
        case Packets::USE_SCROLL:
        case Packets::USE_MAGIC:
        case Packets::SKILL_SHORTCUTS:
        case Packets::GENIE:
        case Packets::ROBOT:
        case Packets::SKILL_UPGRADE:
        case Packets::SKILL_RESET:
        case Packets::UNLOCKED_SKILLS:
        case Packets::MILITARY_CAMP:
        case Packets::ITEM_UPGRADE:
        case Packets::ITEM_UPGRADE_FAST:
        case Packets::ITEM_DISMEMBER:
        case Packets::EXCHANGE_ITEM:
        case Packets::SHOJIN_EXCHANGE:
        case Packets::CHAOTIC_EXCHANGE:
        case Packets::CROSS_EXCHANGE:
        case Packets::STAT_UPGRADE:
        case Packets::STAT_RESET:
        case Packets::STAT_ALL_SET:
        case Packets::TARGET_PLAYER_INVENTORY:
        case Packets::DROP_LOOT_ITEM_LIST:
        case Packets::DROP_LOOT_RECEIVE_ITEM:
        case Packets::DROP_LOOT_ITEM_LIST_FAIRY:
        case Packets::WARP:
        case Packets::TELEPORT:
        case Packets::NPC_INTERACTION:
        case Packets::ITEM_SEAL:
        case Packets::MERCHANT_ITEM_SEARCH:
            return true;
        default:
            return false;
    }
}

// Gives null for an unknown id, and the first match if an id occurs twice. Dead and removed units
// are still found, so callers test present and hp themselves. The pointer leads into units_ and
// holds only while that list is not resized.
WorldSession::UnitState* WorldSession::Find(int32_t id) {
    auto it =
        std::find_if(units_.begin(), units_.end(), [id](const UnitState& u) { return u.unit.id == id; });
    return it == units_.end() ? nullptr : &*it;
}

const WorldSession::UnitState* WorldSession::Find(int32_t id) const {
    auto it =
        std::find_if(units_.begin(), units_.end(), [id](const UnitState& u) { return u.unit.id == id; });
    return it == units_.end() ? nullptr : &*it;
}

// An unknown id and a dead unit both give 0; UnitPresent helps to tell them apart.
int32_t WorldSession::UnitHealth(int32_t id) const {
    const UnitState* u = Find(id);
    return u != nullptr ? u->hp : 0;
}

// A killed unit still counts as present until its Destroy timer falls due in Tick.
bool WorldSession::UnitPresent(int32_t id) const {
    const UnitState* u = Find(id);
    return u != nullptr && u->present;
}

// The variant without belongings: the slot count goes out as 0 and no slots follow.
std::vector<uint8_t> WorldSession::MyInfo(const WorldLocal& local, int32_t hp) {
    return MyInfo(local, hp, {});
}

// Carries the same item fields as the list in MYINFO, with the slot number in front, because here
// no position in a list tells which slot is meant.
std::vector<uint8_t> WorldSession::SlotUpdate(const WorldItem& item) {
    vnet::PacketWriter w(Packets::INVENTORY_SLOT_UPDATE);
    w.WriteInt(item.slot);
    w.WriteInt(item.id);
    w.WriteShort(item.count);
    w.WriteShort(item.durability);
    w.WriteByte(item.flag);
    w.WriteInt(item.expire);
    w.WriteULong(item.serial);
    return Payload(w);
}

// A number outside the bag gives an empty item that carries the number asked for, so callers need
// no range check. The result is a copy; changing it leaves the bag as it was.
WorldItem WorldSession::Slot(int32_t slot) const {
    if (slot < 0 || static_cast<std::size_t>(slot) >= slots_.size()) {
        return EmptySlot(slot);
    }
    return slots_[static_cast<std::size_t>(slot)];
}

std::vector<uint8_t> WorldSession::MyInfo(const WorldLocal& local, int32_t hp,
                                          const std::vector<WorldItem>& slots) {
    // The hp argument is the current health, while local.hp serves as the full value, so a wounded
    // player can be described without touching the script.
    vnet::PacketWriter w(Packets::MYINFO);
    w.WriteInt(0);
    w.WriteInt(local.id);
    WritePlayerRecord(w, local.name, local.nation, local.race, local.bClass, local.level, local.position,
                      local.speed, hp, local.hp, local.mp, local.clan);
    for (int i = 0; i < 13; ++i) {
        w.WriteInt(0);  // war points, manner, attack, defence, elemental values
    }
    w.WriteShort(local.freeStatPoints);
    for (uint8_t stat : local.stats) {
        w.WriteByte(stat);
    }
    for (int i = 0; i < 5; ++i) {
        w.WriteShort(0);
    }
    w.WriteByte(local.freeSkillPoints);
    for (uint8_t points : local.skillPoints) {
        w.WriteByte(points);
    }
    w.WriteLong(0);
    w.WriteLong(1000);
    // Slots go out without their numbers: the place in the list is the number. Empty slots must
    // therefore be written too, and the list must be in slot order.
    w.WriteInt(static_cast<int32_t>(slots.size()));
    for (const WorldItem& item : slots) {
        w.WriteInt(item.id);
        w.WriteShort(item.count);
        w.WriteShort(item.durability);
        w.WriteByte(item.flag);
        w.WriteInt(item.expire);
        w.WriteULong(item.serial);
    }
    w.WriteInt(0);  // magic bag expiry
    w.WriteInt(0);  // VIP house expiry
    w.WriteShort(local.genieMinutes);
    w.WriteBool(false);
    return Payload(w);
}

// Position and health are passed in because a session's unit moves and is hurt while the WorldUnit
// keeps its starting values; unit.hp fills the place of the full health.
std::vector<uint8_t> WorldSession::OtherInfo(const WorldUnit& unit, const Point& position, int32_t hp) {
    vnet::PacketWriter w(Packets::OTHER_INFO);
    if (unit.kind == WorldUnit::Kind::Player) {
        w.WriteInt(kKindPlayer);
        w.WriteInt(unit.id);
        // A scripted unit has no mana of its own, so 100 stands in for both mana values.
        WritePlayerRecord(w, unit.name, unit.nation, unit.race, unit.bClass, unit.level, position, unit.speed,
                          hp, unit.hp, 100, unit.clan, unit.equipped);
        return Payload(w);
    }
    w.WriteInt(kKindNpc);
    w.WriteInt(unit.id);
    w.WriteString(unit.name);
    w.WriteInt(unit.spid);
    w.WriteInt(0);
    WritePoint(w, position);
    WritePoint(w, position);
    w.WriteInt(unit.facing);
    w.WriteFloat(unit.speed);
    w.WriteByte(unit.nation);
    w.WriteInt(hp);
    w.WriteInt(unit.hp);
    WritePoint(w, {1.0f, 1.0f, 1.0f});
    // A monster goes out with type 0 whatever the script gives it; only an NPC's type gets
    // through.
    w.WriteInt(unit.kind == WorldUnit::Kind::Monster ? 0 : unit.type);
    w.WriteBool(unit.targetable);
    w.WriteBool(false);  // awake
    w.WriteInt(-1);      // owned by no clan
    w.WriteInt(unit.spid);
    w.WriteByte(unit.level);
    return Payload(w);
}

std::vector<uint8_t> WorldSession::ZoneSettings(const WorldZone& zone) {
    vnet::PacketWriter w(Packets::ZONE_SETTIGS);
    w.WriteString(zone.name);
    // The rules go out as bare flags with neither names nor a count, so their place in the array
    // is what identifies them.
    for (bool rule : zone.rules) {
        w.WriteBool(rule);
    }
    return Payload(w);
}

void WorldSession::Enter(Out& out, int64_t nowMs) {
    // From here a second GAME_START is ignored and Tick begins to work.
    entered_ = true;
    out.payloads.push_back(MyInfo(script_.local, localHp_, slots_));
    out.payloads.push_back(ZoneSettings(script_.zone));
    // The player record has no place for money, so it follows as a field change for the local
    // player (-1). A purse of 0 sends nothing.
    if (script_.local.coins != 0) {
        vnet::PacketWriter coins(Packets::FIELD_CHANGED);
        coins.WriteInt(-1);
        coins.WriteInt(kFieldCoin);
        coins.WriteInt(script_.local.coins);
        out.payloads.push_back(Payload(coins));
    }
    vnet::PacketWriter start(Packets::GAME_START);
    start.WriteInt(1);
    out.payloads.push_back(Payload(start));
    for (UnitState& u : units_) {
        // The patrol clock starts on entering, not when the session is made: entering at 10000
        // with 1500 ms between moves gives the first step at 11500.
        u.nextMoveAt = nowMs + script_.moveEveryMs;
        out.payloads.push_back(OtherInfo(u.unit, u.position, u.hp));
    }
    if (!script_.gates.empty()) {
        out.payloads.push_back(GateList());
    }
    if (!script_.shortcuts.empty()) {
        vnet::PacketWriter bar(Packets::SKILL_SHORTCUTS);
        // The table has a fixed length of 100, so a short list is padded: two shortcuts go out as
        // two ids and 98 zeros.
        for (std::size_t i = 0; i < 100; ++i) {
            bar.WriteInt(i < script_.shortcuts.size() ? script_.shortcuts[i] : 0);
        }
        out.payloads.push_back(Payload(bar));
    }
    // Offers alone are enough to send this; the packet then says that 0 unlocks are owned.
    if (!script_.unlocked.empty() || !script_.unlockOffers.empty()) {
        vnet::PacketWriter unlocks(Packets::UNLOCKED_SKILLS);
        unlocks.WriteInt(0);  // ALL_SKILLS
        // The count is one byte, and the loop stops at the same 255, so the announced number and
        // the ids that follow agree even for a longer list.
        unlocks.WriteByte(static_cast<uint8_t>(std::min<std::size_t>(script_.unlocked.size(), 255)));
        for (std::size_t i = 0; i < script_.unlocked.size() && i < 255; ++i) {
            unlocks.WriteInt(script_.unlocked[i]);
        }
        out.payloads.push_back(Payload(unlocks));
    }
    WorldExchange::OnEnter(script_.exchanges, {out.payloads, out.lines});
    for (auto& payload : script_.features.OnEnter()) {
        out.payloads.push_back(std::move(payload));
    }
    out.lines.push_back("world: " + script_.local.name + " enters with " + std::to_string(units_.size()) +
                        " units");
}

// Holds the points left and then those of the four categories. All are sent each time, so a reply
// restates the whole state and not a difference.
std::vector<uint8_t> WorldSession::SkillPoints(const WorldLocal& local) {
    vnet::PacketWriter w(Packets::FIELD_CHANGED);
    w.WriteInt(-1);
    w.WriteInt(kFieldSkillPoints);
    w.WriteByte(local.freeSkillPoints);
    for (uint8_t points : local.skillPoints) {
        w.WriteByte(points);
    }
    return Payload(w);
}

// Moves one point from the free ones into a category: with 2 free and categories 1, 0, 0, 0,
// category 0 ends at 2 with 1 free. A refusal is logged but sends nothing.
void WorldSession::UpgradeSkill(int32_t category, Out& out) {
    WorldLocal& me = script_.local;
    // The range tests come first because the last test uses the category as an index. 255 is the
    // most a byte holds; one more would wrap to 0.
    if (category < 0 || category >= static_cast<int32_t>(me.skillPoints.size()) || me.freeSkillPoints == 0 ||
        me.skillPoints[static_cast<std::size_t>(category)] == 255) {
        out.lines.push_back("world: a skill point for category " + std::to_string(category) + " is refused");
        return;
    }
    // The points change in script_.local itself, so later resets and replies build on the new
    // numbers.
    --me.freeSkillPoints;
    ++me.skillPoints[static_cast<std::size_t>(category)];
    out.payloads.push_back(SkillPoints(me));
    out.lines.push_back("world: a skill point goes to category " + std::to_string(category) + ", " +
                        std::to_string(me.freeSkillPoints) + " left");
}

// Both steps send the same three ints: the operation, the skill and the unlock. Asking only quotes
// the price and changes nothing; confirming records the unlock.
void WorldSession::Unlocks(vnet::PacketReader& reader, Out& out) {
    constexpr int32_t kAsk = 1, kConfirm = 2;
    const int32_t op = reader.ReadInt();
    const int32_t skillId = reader.ReadInt();
    const int32_t unlockId = reader.ReadInt();
    auto offer = std::find_if(script_.unlockOffers.begin(), script_.unlockOffers.end(),
                              [unlockId](const WorldUnlockOffer& o) { return o.id == unlockId; });
    vnet::PacketWriter w(Packets::UNLOCKED_SKILLS);
    w.WriteInt(op);
    if (op == kAsk) {
        // An unknown unlock gets no packet when asked for, while a confirmation is always
        // answered, with false if it is refused.
        if (offer == script_.unlockOffers.end()) {
            out.lines.push_back("world: no unlock " + std::to_string(unlockId) + " is offered");
            return;
        }
        w.WriteInt(skillId);
        w.WriteInt(unlockId);
        // The count byte and the loop share the limit of 255, so they cannot disagree.
        w.WriteByte(static_cast<uint8_t>(std::min<std::size_t>(offer->items.size(), 255)));
        for (std::size_t i = 0; i < offer->items.size() && i < 255; ++i) {
            w.WriteInt(offer->items[i].first);
            w.WriteInt(offer->items[i].second);
        }
        out.lines.push_back("world: unlock " + std::to_string(unlockId) + " asks for " +
                            std::to_string(offer->items.size()) + " items");
    } else if (op == kConfirm) {
        // Being offered is what decides. Confirming an unlock already owned is granted again, but
        // the search below keeps its id from being listed twice.
        const bool granted = offer != script_.unlockOffers.end();
        if (granted &&
            std::find(script_.unlocked.begin(), script_.unlocked.end(), unlockId) == script_.unlocked.end()) {
            script_.unlocked.push_back(unlockId);
        }
        w.WriteInt(skillId);
        w.WriteInt(unlockId);
        w.WriteBool(granted);
        out.lines.push_back("world: unlock " + std::to_string(unlockId) +
                            (granted ? " granted" : " refused"));
    } else {
        // For another operation the half-written packet is dropped and the client hears nothing.
        return;
    }
    out.payloads.push_back(Payload(w));
}

// Reached in two ways: the player ends the buff through Magic, or its time runs out in Tick. A
// skill without a running buff is passed over silently.
void WorldSession::EndBuff(int32_t skillId, Out& out) {
    auto it = buffs_.find(skillId);
    if (it == buffs_.end()) {
        return;
    }
    vnet::PacketWriter w(Packets::BUFF);
    w.WriteInt(1);  // REMOVE
    w.WriteInt(skillId);
    // The removal names the buff type stored when the buff began, so it must be written before the
    // entry is erased.
    w.WriteInt(it->second);
    out.payloads.push_back(Payload(w));
    buffs_.erase(it);
    // A buff ended early still has its timer waiting, and it goes with the buff. When Tick makes
    // the call, it has already taken that timer out.
    std::erase_if(timed_,
                  [skillId](const Timed& t) { return t.kind == Timed::Kind::BuffEnd && t.id == skillId; });
    out.lines.push_back("world: the buff of skill " + std::to_string(skillId) + " ends");
}

// The selection is not stored: Attack and Magic take the target from their own packets. Only the
// first present player echoes it, and without one just the log line remains.
void WorldSession::Select(int32_t targetId, Out& out) {
    // Another player of the world follows the selection, as a party member would.
    for (const UnitState& u : units_) {
        if (u.unit.kind == WorldUnit::Kind::Player && u.present) {
            out.payloads.push_back(TwoIds(Packets::SELECT_TARGET, u.unit.id, targetId));
            break;
        }
    }
    out.lines.push_back("world: selected " + std::to_string(targetId));
}

// Only a present, living monster can be hit; players and NPCs are ignored. The null test has to
// come first, since the others read through the pointer.
void WorldSession::Attack(int32_t targetId, Out& out, int64_t nowMs) {
    UnitState* target = Find(targetId);
    if (target == nullptr || !target->present || target->hp <= 0 ||
        target->unit.kind != WorldUnit::Kind::Monster) {
        out.lines.push_back("world: attack on " + std::to_string(targetId) + " ignored");
        return;
    }
    // The edge still counts: with a reach of 8, a monster at exactly 8 is hit.
    if (GroundDistance(localPosition_, target->position) > script_.reach) {
        out.lines.push_back("world: " + target->unit.name + " is out of reach");
        return;
    }
    // Called here as well as in Hurt so that the stop goes out before the attack packet. The call
    // in Hurt then finds the monster already fighting and sends nothing.
    StopRound(*target, out);
    out.payloads.push_back(TwoIds(Packets::BASIC_ATTACK, script_.local.id, target->unit.id));
    Hurt(*target, script_.damage, "", out, nowMs);
}

// The fighting flag makes Tick skip the monster's patrol and lets the stop go out once per life;
// it is cleared on respawn.
void WorldSession::StopRound(UnitState& target, Out& out) {
    if (!target.fighting) {
        // A monster under attack stops its round where it stands.
        target.fighting = true;
        // False with the same point twice tells of standing still, where Tick sends true with a
        // second point to walk to. The point is the start of the current leg, because Tick moves a
        // position leg by leg and not in between.
        vnet::PacketWriter stop(Packets::MOVE);
        stop.WriteInt(target.unit.id);
        stop.WriteBool(false);
        WritePoint(stop, target.position);
        WritePoint(stop, target.position);
        out.payloads.push_back(Payload(stop));
    }
}

// The shared end of a basic attack and a damaging skill; "what" adds the source to the log line.
// Callers must pass a living monster: one already at 0 would die again, drop loot again and get a
// second set of timers.
void WorldSession::Hurt(UnitState& target, int32_t amount, const std::string& what, Out& out, int64_t nowMs) {
    StopRound(target, out);
    // Health stops at 0, which the test for death below relies on: 90 with hits of 40 goes 50, 10,
    // 0.
    target.hp = std::max(0, target.hp - amount);
    out.payloads.push_back(HealthChange(target.unit.id, target.hp));
    out.lines.push_back("world: " + target.unit.name + " takes " + std::to_string(amount) + what + ", " +
                        std::to_string(target.hp) + " left");
    if (target.hp == 0) {
        out.payloads.push_back(IdOnly(Packets::UNIT_DEAD, target.unit.id));
        out.lines.push_back("world: " + target.unit.name + " is dead");
        DropLoot(target, out);
        // The body stays present until this timer falls due. Without a respawn time no second
        // timer is set, and the monster stays gone.
        timed_.push_back({nowMs + script_.destroyAfterMs, target.unit.id, Timed::Kind::Destroy});
        if (script_.respawnAfterMs > 0) {
            timed_.push_back({nowMs + script_.respawnAfterMs, target.unit.id, Timed::Kind::Respawn});
        }
        return;
    }
    // Reached only if the monster survived, so a killing blow is not answered. The player's health
    // stops at 1, so no number of counter-attacks kills the character.
    localHp_ = std::max(1, localHp_ - script_.counterDamage);
    out.payloads.push_back(TwoIds(Packets::BASIC_NPC_ATTACK, target.unit.id, script_.local.id));
    out.payloads.push_back(HealthChange(-1, localHp_));
}

// Handles USE_MAGIC and also the companion's skills, which Genie passes on with the reader placed
// at the operation. Casting only checks and echoes; damage and buffs come with the effecting step.
void WorldSession::Magic(vnet::PacketReader& reader, Out& out, int64_t nowMs) {
    const int32_t op = reader.ReadInt();
    const int32_t skillId = reader.ReadInt();
    constexpr int32_t kRemoveBuff = 8;
    // Ending a buff needs only the skill id, so this branch leaves before the target and the point
    // are read.
    if (op == kRemoveBuff) {
        EndBuff(skillId, out);
        return;
    }
    const int32_t targetId = reader.ReadInt();
    const vnet::Vector3 p = reader.ReadVector3();
    const Point at{p.x, p.y, p.z};
    // Answers with the packet that came in, under the given operation and with the player as the
    // caster. A refusal differs from an acceptance only in that number.
    auto echo = [&](int32_t sub) {
        vnet::PacketWriter w(Packets::USE_MAGIC);
        w.WriteInt(sub);
        w.WriteInt(skillId);
        w.WriteInt(script_.local.id);
        w.WriteInt(targetId);
        WritePoint(w, at);
        out.payloads.push_back(Payload(w));
    };
    constexpr int32_t kCasting = 0, kEffecting = 1, kFlying = 2, kCancelled = 3, kCastFailed = 4,
                      kEffectFailed = 5;
    const std::string name = "skill " + std::to_string(skillId);
    // These two are passed back unchecked, even for a skill the world does not know, and have no
    // other effect.
    if (op == kFlying || op == kCancelled) {
        echo(op);
        return;
    }
    if (op != kCasting && op != kEffecting) {
        return;
    }
    auto known = std::find_if(script_.skills.begin(), script_.skills.end(),
                              [skillId](const WorldSkill& k) { return k.id == skillId; });
    UnitState* target = Find(targetId);
    // A target of -1 or the player's own id means that no unit is aimed at, so the target tests
    // below are skipped. This lets buffs on oneself and skills aimed at the ground through.
    const bool onUnit = targetId != -1 && targetId != script_.local.id;
    std::string refusal;
    // The order of these tests matters: the skill is read only once it is known to exist, and the
    // target's position only after the target has passed the test for null.
    if (known == script_.skills.end()) {
        refusal = "unknown";
    } else if (onUnit && (target == nullptr || !target->present || target->hp <= 0 ||
                          target->unit.kind != WorldUnit::Kind::Monster)) {
        refusal = "without a live target";
    } else if (onUnit && known->radius <= 0.0f &&
               GroundDistance(localPosition_, target->position) >
                   (known->range > 0.0f ? known->range : script_.reach) + 1.0f) {
        // The limit has one unit of slack: a range of 4 reaches to 5, and a range of 0 takes the
        // world's reach, so 8 becomes 9. Skills with a radius are not tested for range.
        refusal = "out of range";
    }
    if (!refusal.empty()) {
        // The failure matches the step that was asked for, casting or effecting.
        echo(op == kCasting ? kCastFailed : kEffectFailed);
        out.lines.push_back("world: " + name + " refused (" + refusal + ")");
        return;
    }
    echo(op);
    // Nothing is remembered of the cast. The effecting packet passes all the tests again, so a
    // target that died in the meantime is refused then.
    if (op == kCasting) {
        out.lines.push_back("world: " + name + " is being cast");
        return;
    }
    // The circle lies around the aimed point, not the player or the target, and its edge counts.
    // Every survivor strikes back in Hurt: three of them at a counter damage of 5 cost the player
    // 15 health.
    if (known->radius > 0.0f) {
        for (UnitState& u : units_) {
            if (u.present && u.hp > 0 && u.unit.kind == WorldUnit::Kind::Monster &&
                GroundDistance(at, u.position) <= known->radius) {
                Hurt(u, known->damage, " from " + name, out, nowMs);
            }
        }
        return;
    }
    // Damage comes before a buff: a skill that has both hurts an aimed monster and puts on no
    // buff. Without an aimed unit its damage is passed over and the buff applies.
    if (onUnit && known->damage > 0) {
        Hurt(*target, known->damage, " from " + name, out, nowMs);
    } else if (known->buffSeconds > 0) {
        vnet::PacketWriter w(Packets::BUFF);
        w.WriteInt(0);  // ADD
        w.WriteInt(skillId);
        w.WriteInt(known->buffType);
        w.WriteInt(known->buffSeconds);
        w.WriteBool(true);   // an own buff
        w.WriteBool(true);   // in effect
        w.WriteBool(false);  // not lengthened
        out.payloads.push_back(Payload(w));
        // The type is kept by skill because the removal packet has to name it. A repeated cast
        // overwrites the entry, so a skill has at most one buff running.
        buffs_[skillId] = known->buffType;
        // The timer of an earlier cast must go, or it would end the renewed buff too soon: a buff
        // of 30 s cast at 0 s and again at 10 s ends at 40 s, not at 30 s.
        std::erase_if(
            timed_, [skillId](const Timed& t) { return t.kind == Timed::Kind::BuffEnd && t.id == skillId; });
        // The LL makes the product 64 bits wide; in 32 bits, anything above 2147483 seconds would
        // overflow.
        timed_.push_back({nowMs + known->buffSeconds * 1000LL, skillId, Timed::Kind::BuffEnd});
        out.lines.push_back("world: " + name + " puts its buff on the player for " +
                            std::to_string(known->buffSeconds) + " s");
    } else {
        out.lines.push_back("world: " + name + " takes effect");
    }
}

// Used for start and stop alike; the player's id tells whose companion it is.
void WorldSession::GenieNotice(int32_t sub, Out& out) {
    vnet::PacketWriter w(Packets::GENIE);
    w.WriteInt(sub);
    w.WriteInt(script_.local.id);
    out.payloads.push_back(Payload(w));
}

void WorldSession::GenieTime(Out& out) {
    vnet::PacketWriter w(Packets::GENIE);
    w.WriteInt(kGenieTimeUpdate);
    w.WriteShort(genieMinutes_);
    out.payloads.push_back(Payload(w));
}

// Runs the auto-hunt companion from two pieces of state: companion_, whether it is on, and
// genieMinutes_, the time it has. Starting needs minutes and a companion that is off; stopping and
// its skills need one that is on.
void WorldSession::Genie(vnet::PacketReader& reader, Out& out, int64_t nowMs) {
    const int32_t sub = reader.ReadInt();
    switch (sub) {
        case kGenieStart:
            if (companion_) {
                out.lines.push_back("world: the companion already runs");
            } else if (genieMinutes_ <= 0) {
                out.lines.push_back("world: the companion has no minutes left");
            } else {
                companion_ = true;
                GenieNotice(kGenieStart, out);
                out.lines.push_back("world: the companion starts (" + std::to_string(genieMinutes_) +
                                    " minutes left)");
            }
            break;
        case kGenieStop:
            if (!companion_) {
                out.lines.push_back("world: the companion is not running");
                break;
            }
            companion_ = false;
            GenieNotice(kGenieStop, out);
            out.lines.push_back("world: the companion stops");
            if (script_.robotAfterCompanion) {
                // The question is a ROBOT packet without content. What the client sends under the
                // same opcode is a string, which OnClientPayload writes to the log.
                out.payloads.push_back(vnet::PacketWriter(Packets::ROBOT).ToArray());
                out.lines.push_back("world: asks the anti-macro question");
            }
            break;
        case kGenieTimeUpdate:
            // The client's sign of life is answered with the minutes left; while the companion is
            // off it is passed over without a log line.
            if (companion_) {
                GenieTime(out);
                out.lines.push_back("world: the companion is kept alive");
            }
            break;
        case kGenieUseItem: {
            // Read from a byte, so it cannot be negative and only the upper end needs a test,
            // which must come before the slot is looked at.
            const int32_t slot = reader.ReadByte();
            if (slot >= static_cast<int32_t>(slots_.size()) ||
                slots_[static_cast<std::size_t>(slot)].id != kGenieItem ||
                slots_[static_cast<std::size_t>(slot)].count <= 0) {
                out.lines.push_back("world: no companion item in slot " + std::to_string(slot));
                break;
            }
            WorldItem& item = slots_[static_cast<std::size_t>(slot)];
            // The reference leads into slots_, so both the lowered count and the emptied slot
            // change the bag itself. The last one of a stack must leave a proper empty slot, not
            // an item with count 0.
            if (--item.count == 0) {
                item = EmptySlot(slot);
            }
            Changed(slot, out);
            // The sum is made in int and capped at the largest short: 32700 + 120 gives 32767,
            // where a short alone would wrap to a negative number and the companion could no
            // longer start.
            genieMinutes_ = static_cast<int16_t>(std::min(32767, genieMinutes_ + kGenieItemMinutes));
            GenieTime(out);
            out.lines.push_back("world: the companion item gives " + std::to_string(kGenieItemMinutes) +
                                " minutes");
            break;
        }
        case kGenieAutoUseItem:
            // The setting is only logged, not kept.
            out.lines.push_back(std::string("world: the companion item is used automatically: ") +
                                (reader.ReadBool() ? "on" : "off"));
            break;
        case kGenieSkill:
            if (!companion_) {
                out.lines.push_back("world: a companion skill while the companion is off, ignored");
                break;
            }
            // The rest of the packet has the form of a USE_MAGIC packet from its operation on, so
            // Magic reads it with the same reader.
            Magic(reader, out, nowMs);
            break;
        default:
            out.lines.push_back("world: companion sub-op " + std::to_string(sub) + " not understood");
            break;
    }
}

// Each case has to read the fields in wire order. C++ does not fix the order in which arguments
// are evaluated, so earlier fields go into locals first and a call holds at most one read.
WorldSession::Out WorldSession::OnClientPayload(uint16_t opcode, vnet::PacketReader& reader, int64_t nowMs) {
    Out out;
    switch (opcode) {
        case Packets::GAME_START:
            // Only the first GAME_START describes the world; a repeated one gets an empty answer.
            if (!entered_) {
                Enter(out, nowMs);
            }
            break;
        case Packets::MILITARY_CAMP:
            for (auto& payload : script_.features.OnCampPacket(reader, out.lines)) {
                out.payloads.push_back(std::move(payload));
            }
            break;
        case Packets::MOVE: {
            // The flag is read only to get past it to the point. That point becomes the place from
            // which Attack and Magic measure distance.
            reader.ReadBool();
            const vnet::Vector3 p = reader.ReadVector3();
            localPosition_ = {p.x, p.y, p.z};
            break;
        }
        case Packets::SELECT_TARGET:
            Select(reader.ReadInt(), out);
            break;
        case Packets::BASIC_ATTACK:
            Attack(reader.ReadInt(), out, nowMs);
            break;
        case Packets::INVENTORY_SLOT_SWAP: {
            const int32_t fromContainer = reader.ReadInt();
            const int32_t from = reader.ReadInt();
            const int32_t toContainer = reader.ReadInt();
            Swap(fromContainer, from, toContainer, reader.ReadInt(), out);
            break;
        }
        case Packets::INVENTORY_SLOT_ARRANGE:
            Arrange(out);
            break;
        case Packets::INVENTORY_ITEM_REMOVE: {
            const int32_t slot = reader.ReadByte();
            const int32_t itemId = reader.ReadInt();
            Remove(slot, itemId, reader.ReadInt(), out);
            break;
        }
        case Packets::USE_SCROLL: {
            reader.ReadInt();  // USE
            const int32_t skillId = reader.ReadInt();
            reader.ReadInt();  // target
            const int32_t itemId = reader.ReadInt();
            UseScroll(skillId, itemId, reader.ReadByte(), out);
            break;
        }
        case Packets::USE_MAGIC:
            Magic(reader, out, nowMs);
            break;
        case Packets::GENIE:
            Genie(reader, out, nowMs);
            break;
        case Packets::ROBOT:
            out.lines.push_back("world: anti-macro report \"" + reader.ReadString() + "\"");
            break;
        case Packets::SKILL_SHORTCUTS: {
            script_.shortcuts.clear();
            // The client sends the whole table, zeros for empty places included, so the kept list
            // holds 100 ids afterwards whatever its length was before.
            for (int i = 0; i < 100; ++i) {
                script_.shortcuts.push_back(reader.ReadInt());
            }
            out.lines.push_back("world: the skill bar is kept");
            break;
        }
        case Packets::SKILL_UPGRADE:
            UpgradeSkill(reader.ReadInt(), out);
            break;
        case Packets::SKILL_RESET: {
            WorldLocal& me = script_.local;
            // Every category hands its points back to the free ones: 2 free with 1, 0, 0, 0
            // becomes 3 free with four zeros. The total is capped at 255, and points beyond that
            // are lost.
            for (uint8_t& points : me.skillPoints) {
                me.freeSkillPoints = static_cast<uint8_t>(std::min(255, me.freeSkillPoints + points));
                points = 0;
            }
            out.payloads.push_back(SkillPoints(me));
            out.lines.push_back("world: the skill points are reset");
            break;
        }
        case Packets::UNLOCKED_SKILLS:
            Unlocks(reader, out);
            break;
        case Packets::ITEM_UPGRADE:
            WorldAnvil::OnItemUpgrade(reader, script_.upgrades, {slots_, script_.local.coins},
                                      {out.payloads, out.lines});
            break;
        case Packets::ITEM_UPGRADE_FAST:
            WorldAnvil::OnFastUpgrade(reader, script_.upgrades, {slots_, script_.local.coins},
                                      {out.payloads, out.lines});
            break;
        case Packets::ITEM_DISMEMBER:
            WorldAnvil::OnDismember(reader, script_.dismember, {slots_, script_.local.coins},
                                    {out.payloads, out.lines});
            break;
        case Packets::EXCHANGE_ITEM:
            WorldExchange::OnItemExchange(reader, script_.exchanges, {slots_, script_.local.coins},
                                          {out.payloads, out.lines});
            break;
        case Packets::SHOJIN_EXCHANGE:
            WorldExchange::OnCombination(reader, script_.exchanges, {slots_, script_.local.coins},
                                         {out.payloads, out.lines});
            break;
        case Packets::CHAOTIC_EXCHANGE:
            exchange_.OnGenerator(reader, script_.exchanges, {slots_, script_.local.coins},
                                  {out.payloads, out.lines});
            break;
        case Packets::CROSS_EXCHANGE:
            WorldExchange::OnCrossExchange(reader, script_.exchanges, {slots_, script_.local.coins},
                                           {out.payloads, out.lines});
            break;
        case Packets::ITEM_SEAL:
            seal_.OnPacket(reader, {slots_, script_.local.coins}, {out.payloads, out.lines});
            break;
        case Packets::MERCHANT_ITEM_SEARCH:
            for (auto& payload : script_.features.OnMerchantSearch(reader, out.lines)) {
                out.payloads.push_back(std::move(payload));
            }
            break;
        case Packets::STAT_UPGRADE:
            StatUp(reader.ReadInt(), out);
            break;
        case Packets::STAT_RESET:
            StatReset(out);
            break;
        case Packets::STAT_ALL_SET: {
            // All five values are read before any is judged, because StatAllSet accepts or refuses
            // them as a whole.
            std::array<uint8_t, 5> wanted{};
            for (uint8_t& stat : wanted) {
                stat = reader.ReadByte();
            }
            StatAllSet(wanted, out);
            break;
        }
        case Packets::TARGET_PLAYER_INVENTORY:
            Equipment(reader.ReadInt(), out);
            break;
        case Packets::DROP_LOOT_ITEM_LIST:
        case Packets::DROP_LOOT_ITEM_LIST_FAIRY: {
            const std::string key = reader.ReadString();
            // The opcode is passed along because two requests share this case.
            out.payloads.push_back(LootList(opcode, key));
            out.lines.push_back("world: chest " + key + " opened");
            break;
        }
        case Packets::DROP_LOOT_RECEIVE_ITEM: {
            const std::string key = reader.ReadString();
            ClaimLoot(key, reader.ReadInt(), out);
            break;
        }
        case Packets::WARP: {
            const int32_t sub = reader.ReadInt();
            Warp(sub, reader, out);
            break;
        }
        case Packets::TELEPORT:
            // Only the value 1 is acted on; others are read and dropped.
            if (reader.ReadInt() == 1) {
                TeleportEnd(out);
            }
            break;
        case Packets::NPC_INTERACTION:
            // Only interaction 0 goes on to a talk, and the id is read just for that one.
            if (reader.ReadInt() == 0) {
                Talk(reader.ReadInt(), out);
            }
            break;
        case Packets::RESPAWN:
            // Restores the full health from the script. Position, units and running timers are
            // left as they are.
            localHp_ = script_.local.hp;
            out.payloads.push_back(HealthChange(-1, localHp_));
            break;
        default:
            break;
    }
    return out;
}

// Addressed to the player's own id, where SkillPoints uses -1. Five shorts of 0 follow the five
// stat bytes, one for each stat.
std::vector<uint8_t> WorldSession::StatPoints(const WorldLocal& local) {
    vnet::PacketWriter w(Packets::FIELD_CHANGED);
    w.WriteInt(local.id);
    w.WriteInt(kFieldStatPoints);
    w.WriteShort(local.freeStatPoints);
    for (uint8_t stat : local.stats) {
        w.WriteByte(stat);
    }
    for (std::size_t i = 0; i < local.stats.size(); ++i) {
        w.WriteShort(0);
    }
    return Payload(w);
}

// Spends one free point on one stat. An index outside the five is only logged, because there is no
// stat to look at.
void WorldSession::StatUp(int32_t index, Out& out) {
    WorldLocal& me = script_.local;
    if (index < 0 || index >= static_cast<int32_t>(me.stats.size())) {
        out.lines.push_back("world: no stat " + std::to_string(index));
        return;
    }
    uint8_t& stat = me.stats[static_cast<std::size_t>(index)];
    // 255 is the most the byte holds; raising it further would wrap it to 0 and the stat would be
    // lost.
    if (me.freeStatPoints <= 0 || stat == 255) {
        // Restated as they are, so the client's buttons wait no longer.
        out.payloads.push_back(StatPoints(me));
        return;
    }
    ++stat;
    --me.freeStatPoints;
    out.lines.push_back("world: stat " + std::to_string(index) + " raised to " + std::to_string(stat));
    out.payloads.push_back(StatPoints(me));
}

// Gives back what lies above the base: with a base of 10, stats of 14 and 12 free 6 points. A
// second reset in a row finds nothing spent and only restates the numbers.
void WorldSession::StatReset(Out& out) {
    WorldLocal& me = script_.local;
    for (std::size_t i = 0; i < me.stats.size(); ++i) {
        const int spent = me.stats[i] - baseStats_[i];
        if (spent > 0) {
            me.freeStatPoints = static_cast<int16_t>(me.freeStatPoints + spent);
            me.stats[i] = baseStats_[i];
        }
    }
    out.lines.push_back("world: stats reset, " + std::to_string(me.freeStatPoints) + " points free");
    out.payloads.push_back(StatPoints(me));
}

// Sets all five stats in one go or none of them. With a base of 10, 4 points free and one stat at
// 12, the character owns 6; asking for 13, 12, 10, 10, 10 needs 5 and leaves 1 free.
void WorldSession::StatAllSet(const std::array<uint8_t, 5>& wanted, Out& out) {
    WorldLocal& me = script_.local;
    // The points the character owns: those free and those already spent above the base.
    int owned = me.freeStatPoints;
    int needed = 0;
    bool belowBase = false;
    for (std::size_t i = 0; i < me.stats.size(); ++i) {
        owned += me.stats[i] - baseStats_[i];
        needed += wanted[i] - baseStats_[i];
        // This needs a test of its own: a stat below the base makes a negative share of "needed",
        // which would pay for raising another stat beyond what is owned.
        belowBase = belowBase || wanted[i] < baseStats_[i];
    }
    if (belowBase || needed > owned) {
        out.lines.push_back("world: stat set refused, " + std::to_string(needed) + " points asked of " +
                            std::to_string(owned));
        // Restated as they are, so the client shows what holds.
        out.payloads.push_back(StatPoints(me));
        return;
    }
    std::copy(wanted.begin(), wanted.end(), me.stats.begin());
    // The free points are worked out from the totals and not from the previous stats, so a request
    // may also lower a stat that was raised before.
    me.freeStatPoints = static_cast<int16_t>(owned - needed);
    std::string shown;
    for (uint8_t stat : me.stats) {
        shown += (shown.empty() ? "" : " ") + std::to_string(stat);
    }
    out.lines.push_back("world: stats set to " + shown + ", " + std::to_string(me.freeStatPoints) +
                        " points free");
    out.payloads.push_back(StatPoints(me));
}

// Shows the scripted equipment of another player. Monsters, NPCs and unknown ids get a log line
// and no packet.
void WorldSession::Equipment(int32_t socketId, Out& out) {
    const UnitState* unit = Find(socketId);
    if (unit == nullptr || unit->unit.kind != WorldUnit::Kind::Player) {
        out.lines.push_back("world: no player " + std::to_string(socketId) + " to show");
        return;
    }
    // The packet has a fixed number of slots and no count, so the view starts out full of empty
    // ones. A pair whose slot lies beyond it is passed over.
    std::vector<WorldItem> view(kViewedSlots);
    for (const auto& [slot, itemId] : unit->unit.equipped) {
        if (slot < view.size()) {
            view[slot].id = itemId;
            view[slot].count = 1;
        }
    }
    vnet::PacketWriter w(Packets::TARGET_PLAYER_INVENTORY);
    w.WriteString(unit->unit.name);
    for (const WorldItem& item : view) {
        w.WriteInt(item.id);
        // A default item has count 1, so an empty slot would claim one piece if its count were
        // written as it is.
        w.WriteShort(item.id != 0 ? item.count : static_cast<int16_t>(0));
        w.WriteShort(item.durability);
        w.WriteByte(item.flag);
        w.WriteInt(item.expire);
        w.WriteULong(item.serial);
    }
    out.lines.push_back("world: shows what " + unit->unit.name + " wears");
    out.payloads.push_back(Payload(w));
}

// An item with an empty "wear" list fits no worn slot.
bool WorldSession::Wears(const WorldItem& item, int32_t slot) const {
    return std::find(item.wear.begin(), item.wear.end(), slot) != item.wear.end();
}

// Tells the client about a slot after it has changed, so the caller must write the slot first and
// pass a number within the bag. A slot that others can see sends a second packet with the item id,
// which is 0 once the slot is emptied.
void WorldSession::Changed(int32_t slot, Out& out) {
    const WorldItem& item = slots_[static_cast<std::size_t>(slot)];
    out.payloads.push_back(SlotUpdate(item));
    if (std::find(std::begin(kShownSlots), std::end(kShownSlots), slot) != std::end(kShownSlots)) {
        vnet::PacketWriter w(Packets::EQUIPMENT_VISUAL_UPDATE);
        w.WriteInt(script_.local.id);
        w.WriteByte(static_cast<uint8_t>(slot));
        w.WriteInt(item.id);
        w.WriteShort(0);
        out.payloads.push_back(Payload(w));
    }
}

// Moves an item to another slot, or exchanges two if the goal is taken. The goal may be empty but
// the source may not.
void WorldSession::Swap(int32_t fromContainer, int32_t from, int32_t toContainer, int32_t to, Out& out) {
    const int32_t size = static_cast<int32_t>(slots_.size());
    const bool inRange = from >= 0 && from < size && to >= 0 && to < size;
    bool allowed = inRange && fromContainer == kBagContainer && toContainer == kBagContainer && from != to &&
                   slots_[static_cast<std::size_t>(from)].id != 0;
    // The range has to be settled before these references are taken, which is why the wear rules
    // stand in a second step.
    if (allowed) {
        const WorldItem& moving = slots_[static_cast<std::size_t>(from)];
        const WorldItem& there = slots_[static_cast<std::size_t>(to)];
        // Both directions are checked. Taking a helmet-like item from worn slot 6 to bag slot 14
        // succeeds if 14 is empty; if 14 holds something, that item lands in 6 and needs 6 in its
        // own "wear" list.
        allowed = (!IsWornSlot(to) || Wears(moving, to)) &&
                  (!IsWornSlot(from) || there.id == 0 || Wears(there, from));
    }
    if (!allowed) {
        // Refused: the client hears both slots as they are.
        for (int32_t slot : {from, to}) {
            // A refusal may come from a number outside the bag, and such a slot has nothing to
            // show.
            if (slot >= 0 && slot < size) {
                out.payloads.push_back(SlotUpdate(slots_[static_cast<std::size_t>(slot)]));
            }
        }
        out.lines.push_back("world: swap of slot " + std::to_string(from) + " to " + std::to_string(to) +
                            " refused");
        return;
    }
    // The exchange carries the stored slot numbers along, so both are set right again before
    // Changed sends them; otherwise each update would name the other slot.
    std::swap(slots_[static_cast<std::size_t>(from)], slots_[static_cast<std::size_t>(to)]);
    slots_[static_cast<std::size_t>(from)].slot = from;
    slots_[static_cast<std::size_t>(to)].slot = to;
    Changed(from, out);
    Changed(to, out);
    out.lines.push_back("world: item " + std::to_string(slots_[static_cast<std::size_t>(to)].id) +
                        " moved from slot " + std::to_string(from) + " to " + std::to_string(to));
}

// Closes the gaps in the bag and keeps the order of the items; stacks are not merged. "next" is
// the first place not yet filled: items in the second and fourth bag slots end up in the first and
// second.
void WorldSession::Arrange(Out& out) {
    int32_t next = kBagFirst;
    for (int32_t slot = kBagFirst; slot <= kBagLast && slot < static_cast<int32_t>(slots_.size()); ++slot) {
        if (slots_[static_cast<std::size_t>(slot)].id == 0) {
            continue;
        }
        // When the two differ, "next" is an empty slot, so the swap moves the item forward and
        // leaves the gap behind. An item already in its place causes no packets.
        if (slot != next) {
            std::swap(slots_[static_cast<std::size_t>(slot)], slots_[static_cast<std::size_t>(next)]);
            slots_[static_cast<std::size_t>(slot)].slot = slot;
            slots_[static_cast<std::size_t>(next)].slot = next;
            Changed(next, out);
            Changed(slot, out);
        }
        ++next;
    }
    out.lines.push_back("world: the bag is arranged");
}

// Empties the whole slot; the count appears only in the log. The item id must match what lies
// there, so a request based on an outdated bag is refused.
void WorldSession::Remove(int32_t slot, int32_t itemId, int32_t count, Out& out) {
    // The last test is needed because an empty slot has id 0, and a request for item 0 would
    // otherwise match it.
    if (slot < 0 || slot >= static_cast<int32_t>(slots_.size()) ||
        slots_[static_cast<std::size_t>(slot)].id != itemId || itemId == 0) {
        out.lines.push_back("world: removal from slot " + std::to_string(slot) + " refused");
        return;
    }
    slots_[static_cast<std::size_t>(slot)] = EmptySlot(slot);
    Changed(slot, out);
    out.lines.push_back("world: item " + std::to_string(itemId) + " x" + std::to_string(count) +
                        " removed from slot " + std::to_string(slot));
}

// Uses up one scroll. The skill id is only logged, and no effect of the skill is played here. A
// slot outside the bag is passed over without a log line.
void WorldSession::UseScroll(int32_t skillId, int32_t itemId, int32_t slot, Out& out) {
    if (slot < 0 || slot >= static_cast<int32_t>(slots_.size())) {
        return;
    }
    WorldItem& item = slots_[static_cast<std::size_t>(slot)];
    if (item.id != itemId || item.id == 0 || item.count <= 0) {
        out.lines.push_back("world: scroll in slot " + std::to_string(slot) + " refused");
        // A refusal restates the slot, so the client sees what the server holds there.
        out.payloads.push_back(SlotUpdate(item));
        return;
    }
    // The reference still leads to the slot after it is emptied, so the log line below reports 0
    // left for the last scroll.
    if (--item.count == 0) {
        item = EmptySlot(slot);
    }
    Changed(slot, out);
    out.lines.push_back("world: scroll " + std::to_string(itemId) + " used (skill " +
                        std::to_string(skillId) + "), " + std::to_string(item.count) + " left");
}

// Does two things in order: walking units take their next step, then due timers run. Time comes
// only from nowMs, so the caller's clock sets the pace.
WorldSession::Out WorldSession::Tick(int64_t nowMs) {
    Out out;
    if (!entered_) {
        return out;
    }
    for (UnitState& u : units_) {
        // A round needs at least two points to walk between. Removed, dead and fighting units stay
        // put.
        if (!u.present || u.hp <= 0 || u.fighting || u.unit.patrol.size() < 2 || nowMs < u.nextMoveAt) {
            continue;
        }
        // The unit counts as having reached its goal and gets the next point, wrapping round at
        // the end. With points A and B and a start at A, the first step goes from A to B and the
        // second from B to A.
        u.position = u.goal;
        u.patrolIndex = (u.patrolIndex + 1) % u.unit.patrol.size();
        u.goal = u.unit.patrol[u.patrolIndex];
        // Counted from now and not from the time that was due, so after a long pause a unit takes
        // one step and does not make up for missed ones.
        u.nextMoveAt = nowMs + script_.moveEveryMs;
        vnet::PacketWriter w(Packets::MOVE);
        w.WriteInt(u.unit.id);
        w.WriteBool(true);
        WritePoint(w, u.position);
        WritePoint(w, u.goal);
        out.payloads.push_back(Payload(w));
    }
    // Due timers are taken out first and handled afterwards. EndBuff erases from timed_ itself,
    // which must not happen while erase_if is still going through the list.
    std::vector<Timed> due;
    std::erase_if(timed_, [&](const Timed& t) {
        if (t.at <= nowMs) {
            due.push_back(t);
            return true;
        }
        return false;
    });
    for (const Timed& t : due) {
        // For this kind the id is a skill and for the others a unit, so the branch must come
        // before the unit is looked up.
        if (t.kind == Timed::Kind::BuffEnd) {
            EndBuff(t.id, out);
            continue;
        }
        UnitState* u = Find(t.id);
        if (u == nullptr) {
            continue;
        }
        // The test for present keeps a unit from being announced as removed twice.
        if (t.kind == Timed::Kind::Destroy && u->present) {
            u->present = false;
            out.payloads.push_back(IdOnly(Packets::UNIT_DESTROY, u->unit.id));
            out.lines.push_back("world: " + u->unit.name + " removed");
        } else if (t.kind == Timed::Kind::Respawn) {
            // Everything returns to the scripted start. Clearing the fighting flag lets the
            // monster walk its round again, and restoring its health makes it a valid target.
            u->present = true;
            u->fighting = false;
            u->hp = u->unit.hp;
            u->position = u->unit.position;
            u->goal = u->unit.position;
            u->patrolIndex = 0;
            u->nextMoveAt = nowMs + script_.moveEveryMs;
            // OTHER_INFO describes the unit in full, just as Enter does, because the client was
            // told to drop it when it was removed.
            out.payloads.push_back(OtherInfo(u->unit, u->position, u->hp));
            out.lines.push_back("world: " + u->unit.name + " returns");
        }
    }
    return out;
}

}  // namespace testserver
