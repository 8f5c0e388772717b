// One client's world on the local game server: on GAME_START it sends the
// character's own info, the zone's rules, the start reply and every unit;
// then its units walk their rounds (MOVE), another player follows the
// client's selection (SELECT_TARGET), a basic attack on a monster costs it
// health (FIELD_CHANGED) and draws a strike back, and a monster at no health
// dies (UNIT_DEAD) and is removed later (UNIT_DESTROY). The own info carries the
// character's items; swaps, the arrange button, removals and used scrolls are
// answered with slot updates (INVENTORY_SLOT_UPDATE) and, for what the
// character wears, equipment updates (EQUIPMENT_VISUAL_UPDATE); a swap the
// items' wear lists forbid is refused by restating both slots as they are.
// A skill (USE_MAGIC) is echoed back as the client sent it, hurts its target
// (or every monster near its aimed point) like a basic attack, and is refused
// with a failure echo when the world does not know it or its target is gone or
// out of its range; a buff skill puts its buff on the player (BUFF) until it runs out or the player
// ends it. Skill points are spent (SKILL_UPGRADE) and taken back (SKILL_RESET), and skill unlocks
// are listed on entering, priced and granted (UNLOCKED_SKILLS). The auto-hunt companion (GENIE)
// starts while minutes are left (or once its item is spent), is kept alive and reported, carries the
// skills it uses (sub-op 100, a USE_MAGIC body) and stops on request; the anti-macro question
// (ROBOT) may follow its stop, and the client's ROBOT reports are printed. Upgrades at the anvil
// (ITEM_UPGRADE, ITEM_UPGRADE_FAST) and dismembers (ITEM_DISMEMBER) follow the world's rules
// (testserver/world/WorldAnvil.h), and the exchanges (EXCHANGE_ITEM, SHOJIN_EXCHANGE, CHAOTIC_EXCHANGE,
// CROSS_EXCHANGE) theirs (testserver/world/WorldExchange.h); the item seal (ITEM_SEAL) checks the seal
// code and seals or unseals a bag item for its fee (testserver/world/WorldItemSeal.h), and the merchant
// item search (MERCHANT_ITEM_SEARCH) lists the stalls' goods. A stat request
// (STAT_UPGRADE) spends a free point on the stat and a reset (STAT_RESET) gives back what was
// spent, each answered with the stat points (FIELD_CHANGED); the equipment request of another
// player (TARGET_PLAYER_INVENTORY) is answered with its name and 49 slots. A monster that dies leaves a chest
// (DROP_LOOT) whose list (DROP_LOOT_ITEM_LIST, and the fairy's) and claims (DROP_LOOT_RECEIVE_ITEM) are
// answered with the chest's new list, the coins and bag slots they give; warp gates (WARP) list their
// destinations and teleport within the zone or into another (TELEPORT), and a talk with an NPC
// (NPC_INTERACTION) answers with its type. Driven by the time it is given, so tests can play it
// without a socket.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "net/PacketReader.h"
#include "testserver/world/WorldItemSeal.h"
#include "testserver/world/WorldScript.h"

namespace testserver {

class WorldSession {
public:
    struct Out {
        std::vector<std::vector<uint8_t>> payloads;
        std::vector<std::string> lines;
    };

    explicit WorldSession(WorldScript script);

    // The opcodes the world answers instead of the scenario's rules.
    static bool Handles(uint16_t opcode);
    // A payload from the client (reader after the opcode), at `nowMs`.
    Out OnClientPayload(uint16_t opcode, vnet::PacketReader& reader, int64_t nowMs);
    // The walks and the timed removals and returns that are due at `nowMs`.
    Out Tick(int64_t nowMs);

    bool Entered() const { return entered_; }
    bool CompanionRunning() const { return companion_; }
    int16_t CompanionMinutes() const { return genieMinutes_; }
    int32_t UnitHealth(int32_t id) const;
    bool UnitPresent(int32_t id) const;

    // The records as the client reads them (also used by the tests).
    static std::vector<uint8_t> MyInfo(const WorldLocal& local, int32_t hp);
    static std::vector<uint8_t> MyInfo(const WorldLocal& local, int32_t hp,
                                       const std::vector<WorldItem>& slots);
    static std::vector<uint8_t> SlotUpdate(const WorldItem& item);
    // What a slot holds now (an empty record for a slot outside the list).
    WorldItem Slot(int32_t slot) const;
    static std::vector<uint8_t> OtherInfo(const WorldUnit& unit, const Point& position, int32_t hp);
    static std::vector<uint8_t> ZoneSettings(const WorldZone& zone);
    // FIELD_CHANGED with the local player's free and spent skill points.
    static std::vector<uint8_t> SkillPoints(const WorldLocal& local);
    // FIELD_CHANGED with the local player's free points and stats.
    static std::vector<uint8_t> StatPoints(const WorldLocal& local);
    // The slots of another player's equipment view.
    static constexpr std::size_t kViewedSlots = 49;
    int32_t ZoneId() const { return zoneId_; }
    int32_t Coins() const { return script_.local.coins; }

private:
    struct UnitState {
        WorldUnit unit;
        Point position{};
        Point goal{};
        std::size_t patrolIndex = 0;
        int32_t hp = 0;
        bool present = true;
        bool fighting = false;
        int64_t nextMoveAt = 0;
    };
    struct Timed {
        int64_t at = 0;
        int32_t id = 0;
        // The id is a unit's, or a skill's for the end of its buff.
        enum class Kind { Destroy, Respawn, BuffEnd } kind = Kind::Destroy;
    };

    void Enter(Out& out, int64_t nowMs);
    void Attack(int32_t targetId, Out& out, int64_t nowMs);
    void Magic(vnet::PacketReader& reader, Out& out, int64_t nowMs);
    void Genie(vnet::PacketReader& reader, Out& out, int64_t nowMs);
    void GenieNotice(int32_t sub, Out& out);
    void GenieTime(Out& out);
    // A monster under attack stops its round where it stands (once).
    void StopRound(UnitState& target, Out& out);
    // Takes `amount` from a live monster and answers as the world does (health, death, strike back).
    void Hurt(UnitState& target, int32_t amount, const std::string& what, Out& out, int64_t nowMs);
    void Select(int32_t targetId, Out& out);
    void Swap(int32_t fromContainer, int32_t from, int32_t toContainer, int32_t to, Out& out);
    void Arrange(Out& out);
    void Remove(int32_t slot, int32_t itemId, int32_t count, Out& out);
    void UseScroll(int32_t skillId, int32_t itemId, int32_t slot, Out& out);
    void Changed(int32_t slot, Out& out);
    void UpgradeSkill(int32_t category, Out& out);
    void Unlocks(vnet::PacketReader& reader, Out& out);
    void EndBuff(int32_t skillId, Out& out);
    bool Wears(const WorldItem& item, int32_t slot) const;
    void StatUp(int32_t index, Out& out);
    void StatReset(Out& out);
    // A stat preset: the five values at once, within the points the character owns.
    void StatAllSet(const std::array<uint8_t, 5>& wanted, Out& out);
    void Equipment(int32_t socketId, Out& out);
    static constexpr int32_t kFieldCoin = 18;
    static constexpr int32_t kBagFirst = 14;
    static constexpr int32_t kBagLast = 41;

    // Chests, warps and talks (WorldSessionZones.cpp).
    struct Chest {
        int32_t coins = 0;
        // (loot index, item id, count)
        std::vector<std::array<int32_t, 3>> items;
    };
    void DropLoot(const UnitState& monster, Out& out);
    std::vector<uint8_t> LootList(uint16_t opcode, const std::string& key) const;
    void ClaimLoot(const std::string& key, int32_t claim, Out& out);
    void GiveItem(int32_t itemId, int32_t count, Out& out);
    void Warp(int32_t sub, vnet::PacketReader& reader, Out& out);
    void TeleportEnd(Out& out);
    void Talk(int32_t npcId, Out& out);
    void SendZone(Out& out);
    std::vector<uint8_t> GateList() const;
    UnitState* Find(int32_t id);
    const UnitState* Find(int32_t id) const;

    WorldScript script_;
    WorldExchange exchange_;
    WorldItemSeal seal_{script_.seal};
    std::vector<UnitState> units_;
    std::vector<Timed> timed_;
    // Index = slot; an empty record has id 0.
    std::vector<WorldItem> slots_;
    Point localPosition_{};
    int32_t localHp_ = 0;
    // The stats the character started with; a reset gives back what was spent above them.
    std::array<uint8_t, 5> baseStats_{};
    bool entered_ = false;
    bool companion_ = false;
    int16_t genieMinutes_ = 0;
    // The buffs on the player: skill id -> buff type.
    std::map<int32_t, int32_t> buffs_;
    int32_t zoneId_ = 1;
    // The zone a teleport is taking the player to, until its TELEPORT_END.
    int32_t pendingZone_ = -1;
    std::map<std::string, Chest> chests_;
    int32_t chestCount_ = 0;
};

}  // namespace testserver
