// The world a game-server scenario plays after the character enters it:
// the local player's own record, the zone's rules, and the monsters, NPCs
// and other players standing (or walking their rounds) in it, with the
// damage of a basic attack and the timings of death and return.
//
//   "world": {
//     "local": {"id": 1, "name": "Hero", "nation": 1, "race": 1, "class": 1, "level": 10,
//               "position": [0, 0, -10], "hp": 500, "mp": 100, "speed": 6,
//               "clan": {"id": 77, "name": "Keepers", "grade": 6, "cape": 1, "frame": 1, "color": 0,
//                        "symbol": 1, "top5": false, "fame": 1}},
//     "zone": {"name": "Tolvek Keep", "CanAttackOtherNation": true, ...},
//     "units": [{"id": 2002, "kind": "monster" | "npc" | "player", "name": "Cave Bat",
//                "spid": 2002, "type": 0, "nation": 0, "race": 1, "class": 1, "level": 5,
//                "position": [2, 0, 6], "patrol": [[2, 0, 6], [6, 0, 6]], "speed": 3,
//                "hp": 90, "facing": 180, "targetable": true}],
//     "items": [{"slot": 14, "id": 120110000, "count": 1, "durability": 0, "flag": 0, "expire": 0,
//                "serial": 5, "wear": [6]}],
//     "damage": 40, "counter_damage": 5, "reach": 8,
//     "skills": [{"id": 105001, "damage": 35, "range": 4, "radius": 0},
//                {"id": 105050, "buff_type": 1, "buff_seconds": 30}],
//     "shortcuts": [105001, 105010],
//     "skill_points": {"free": 2, "categories": [1, 0, 0, 0]},
//     "unlocks": {"owned": [500], "offers": [{"id": 501, "items": [[379021000, 2]]}]},
//     "upgrades": [{"item": 130110000, "rate": 2500, "cost": 1500000, "result": 130110001}],
//     "dismember": {"items": [330110000], "price": 25000, "rewards": [[389010000, 3, 2500]], "success":
//     true}, "seal": {"code": "123456", "fee": 1000000},
//     "move_every_ms": 1500, "destroy_after_ms": 7000, "respawn_after_ms": 0, "robot_after_companion":
//     false, and the zone's extras of WorldZoneFeatures.h ("slaves", "camps", "gate_open", "newcomers"),
//     "exchanges" of WorldExchange.h,
//     "loot": {"coins": 250, "items": [[389010000, 5]], "units": [2002]},
//     "gates": [{"id": 2, "zone": 1, "position": [-8, 0, -14], "scale": 3, "nation": 0, "name": "Gate",
//                "destinations": [{"id": 21, "name": "Velka Plains", "description": "...", "zone": 21,
//                                  "position": [0, 0, 0], "can_teleport": true}]}],
//     "zones": [{"id": 21, "zone": {"name": "Velka Plains", ...}, "units": [...]}]
//   }
// "local" may also give "genie_minutes": the auto-hunt companion's minutes left.
// The first zone's id is "zone"."id" (1 without it).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "testserver/world/WorldExchange.h"
#include "testserver/world/WorldZoneFeatures.h"

namespace testserver {

using Point = std::array<float, 3>;

// A player's clan as the player info record carries it; a player without one writes only "no clan".
struct WorldClan {
    int32_t id = 0;
    std::string name;
    int32_t grade = 1;
    int32_t cape = 0;
    int32_t frame = 0;
    int32_t color = 0;
    int32_t symbol = 0;
    bool top5 = false;
    uint8_t fame = 3;
};

struct WorldUnit {
    enum class Kind { Monster, Npc, Player };
    int32_t id = 0;
    Kind kind = Kind::Monster;
    std::string name;
    int32_t spid = 0;
    int32_t type = 0;  // NPC type; monsters are 0
    uint8_t nation = 0;
    uint8_t race = 1;
    uint8_t bClass = 1;
    uint8_t level = 1;
    Point position{};
    std::vector<Point> patrol;
    float speed = 3.0f;
    int32_t hp = 100;
    int32_t facing = 0;
    bool targetable = true;
    // Players: what they wear, as (equipment slot, item id).
    std::vector<std::pair<uint8_t, int32_t>> equipped;
    std::optional<WorldClan> clan;
};

// One owned item of the local player; "wear" lists the worn slots the server lets it go to (a swap
// into any other worn slot is refused), "coins" the money the own info carries.
struct WorldItem {
    int32_t slot = 0;
    int32_t id = 0;
    int16_t count = 1;
    int16_t durability = 0;
    uint8_t flag = 0;
    int32_t expire = 0;
    uint64_t serial = 0;
    std::vector<int32_t> wear;
};

// A skill the world answers USE_MAGIC for; any other skill is refused. A range of 0 takes the
// world's reach; a radius above 0 hurts every monster that near the aimed point. A skill with buff
// seconds puts that buff on the player (BUFF) until the time runs out or the player ends it.
struct WorldSkill {
    int32_t id = 0;
    int32_t damage = 0;
    float range = 0.0f;
    float radius = 0.0f;
    int32_t buffType = -1;
    int32_t buffSeconds = 0;
};

// A skill unlock the world offers: what it costs when asked (REQ_UNLOCK), granted on confirmation.
struct WorldUnlockOffer {
    int32_t id = 0;
    std::vector<std::pair<int32_t, int32_t>> items;
};

// What the anvil makes of an item (or of three copies of an accessory): the rate in ten-thousandths
// and the coin cost it quotes, the item a success gives (0: the item breaks) and the one a preview
// shows (0: the result).
struct WorldUpgrade {
    int32_t item = 0;
    int32_t rate = 0;
    int32_t cost = 0;
    int32_t result = 0;
    int32_t preview = 0;
};

// What the dismember window is offered: the items it may break, the price and rewards its preview
// quotes, and whether a break succeeds.
struct WorldDismember {
    std::vector<int32_t> items;
    int32_t price = 0;
    // (item id, count, chance in ten-thousandths)
    std::vector<std::array<int32_t, 3>> rewards;
    bool success = true;
};

// The item seal desk: the seal code it accepts (none: it accepts no code) and the coins a seal or an
// unseal costs.
struct WorldSealRules {
    std::string code;
    int32_t fee = 1000000;
};

struct WorldLocal {
    int32_t id = 1;
    std::string name = "Hero";
    uint8_t nation = 1;
    uint8_t race = 1;
    uint8_t bClass = 1;
    uint8_t level = 10;
    Point position{};
    int32_t hp = 500;
    int32_t mp = 100;
    float speed = 6.0f;
    int32_t coins = 0;
    // The auto-hunt companion's minutes left, as the own info carries them.
    int16_t genieMinutes = 0;
    // The skill points: unspent, and spent in each of the four categories.
    uint8_t freeSkillPoints = 0;
    std::array<uint8_t, 4> skillPoints{};
    std::optional<WorldClan> clan;
    // Unspent stat points and the five stats, in the client's stat order.
    int16_t freeStatPoints = 0;
    std::array<uint8_t, 5> stats{10, 10, 10, 10, 10};
};

// The rules of ZONE_SETTIGS in their wire order.
struct WorldZone {
    std::string name;
    std::array<bool, 13> rules{};
    static const std::array<const char*, 13>& RuleNames();
};

// What every monster's chest holds when it dies: coins and items (listed in this order).
struct WorldLoot {
    // The monsters that drop it; every monster when empty.
    std::vector<int32_t> units;
    int32_t coins = 0;
    std::vector<std::pair<int32_t, int32_t>> items;  // (item id, count)
};

// A place a warp gate takes the player to; a destination in another zone changes the zone.
struct WorldDestination {
    int32_t id = 0;
    std::string name;
    std::string description;
    int32_t zone = 1;
    Point position{};
    bool canTeleport = true;
};

// A warp gate of a zone, placed by the gate list the server sends on entering the zone.
struct WorldGate {
    int32_t id = 0;
    int32_t zone = 1;
    Point position{};
    int32_t scale = 3;
    uint8_t nation = 0;
    std::string name;
    std::vector<WorldDestination> destinations;
};

// Another zone of the world: its rules and the units standing in it.
struct WorldOtherZone {
    int32_t id = 0;
    WorldZone zone;
    // The zone the character enters first.
    int32_t zoneId = 1;
    std::vector<WorldUnit> units;
    WorldLoot loot;
    std::vector<WorldGate> gates;
    std::vector<WorldOtherZone> otherZones;
};

struct WorldScript {
    WorldLocal local;
    WorldZone zone;
    // The zone the character enters first.
    int32_t zoneId = 1;
    std::vector<WorldUnit> units;
    WorldLoot loot;
    std::vector<WorldGate> gates;
    std::vector<WorldOtherZone> otherZones;
    // The owned slots the own info sends (the client needs at least 49).
    std::vector<WorldItem> items;
    int32_t slots = 50;
    std::vector<WorldSkill> skills;
    // The skill bar's table the server keeps for the character (at most 100 ids), sent on entering.
    std::vector<int32_t> shortcuts;
    // The unlocks the character owns (sent on entering) and the ones it may buy.
    std::vector<int32_t> unlocked;
    std::vector<WorldUnlockOffer> unlockOffers;
    std::vector<WorldUpgrade> upgrades;
    WorldDismember dismember;
    WorldSealRules seal;
    int32_t damage = 40;
    int32_t counterDamage = 5;
    float reach = 8.0f;
    int moveEveryMs = 1500;
    int destroyAfterMs = 7000;
    int respawnAfterMs = 0;
    // The anti-macro question (ROBOT) follows the companion's stop.
    bool robotAfterCompanion = false;
    // Merchants, camps, the gate and newcomer marks (WorldZoneFeatures.h).
    WorldZoneFeatures features;
    // The exchange offers, combinations, generator and cross-exchange sets (WorldExchange.h).
    WorldExchanges exchanges;

    // Throws ScenarioError naming the origin and the place of a bad value.
    static WorldScript Parse(const nlohmann::json& world, const std::string& origin);
};

}  // namespace testserver
