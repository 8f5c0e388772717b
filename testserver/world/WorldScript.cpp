/*
 * Turns the "world" object of a scenario into a WorldScript, section by section, and stops at the
 * first bad value with a ScenarioError that names its place. Small readers at the top fetch one
 * value each and hand back the caller's default when the key is absent, so nearly every key is
 * optional. Builders for clans, zones and units sit on top of them and are shared by the local
 * player, the starting zone and the other zones. Parse runs the sections in an order that matters,
 * because later ones check against or default to values read earlier.
 */
#include "testserver/world/WorldScript.h"

#include <cmath>
#include <limits>

#include "testserver/tcp/Scenario.h"

namespace testserver {

namespace {

using nlohmann::json;

// Builds the one message form used here: slot 99 on the third item of a smaller bag reads
// "<origin>: world.items[2].slot: outside the owned slots". It never returns, so the code after a
// failed check can rely on the check having held.
[[noreturn]] void Fail(const std::string& origin, const std::string& where, const std::string& what) {
    throw ScenarioError(origin + ": world." + where + ": " + what);
}

// Reads an optional whole number into the type the caller names. An absent key gives the fallback,
// which is not range-checked itself; a key that is present with null, text or a fraction such as
// 2.0 throws instead of falling back.
template <class Int>
Int IntOf(const json& j, const char* key, Int fallback, const std::string& origin, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) {
        return fallback;
    }
    if (!it->is_number_integer()) {
        Fail(origin, where + "." + key, "expected a whole number");
    }
    const auto v = it->get<int64_t>();
    // The comparison is made in 64 bits, before the narrowing cast. A level of 300 read as uint8_t
    // fails here against 255; cast first, it would have passed as 44.
    if (v < static_cast<int64_t>(std::numeric_limits<Int>::min()) ||
        v > static_cast<int64_t>(std::numeric_limits<Int>::max())) {
        Fail(origin, where + "." + key, "out of range");
    }
    return static_cast<Int>(v);
}

// Accepts whole numbers as well as fractions, so a speed of 45 and one of 45.0 both work. As in
// IntOf, a key of the wrong type throws, and just an absent one gives the fallback.
float FloatOf(const json& j, const char* key, float fallback, const std::string& origin,
              const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) {
        return fallback;
    }
    if (!it->is_number() || !std::isfinite(it->get<double>())) {
        Fail(origin, where + "." + key, "expected a number");
    }
    return it->get<float>();
}

// Takes the value itself and not a key, so that it serves both a "position" and the entries of a
// patrol. There is no partial point: two or four numbers are refused, and an error names the
// point, not the coordinate.
Point PointOf(const json& v, const std::string& origin, const std::string& where) {
    if (!v.is_array() || v.size() != 3) {
        Fail(origin, where, "expected [x, y, z]");
    }
    Point p{};
    for (std::size_t i = 0; i < 3; ++i) {
        if (!v[i].is_number() || !std::isfinite(v[i].get<double>())) {
            Fail(origin, where, "expected numbers");
        }
        p[i] = v[i].get<float>();
    }
    return p;
}

// The lenient reader: a value that is not text gives the fallback without an error, unlike IntOf
// and FloatOf. A unit with "name": 7 therefore gets its default name.
std::string TextOf(const json& j, const char* key, const std::string& fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// No "clan" key means no clan, while an empty object means a clan with the default values of
// WorldClan. The two must stay apart, so the result is optional and not a default clan.
std::optional<WorldClan> ClanOf(const json& owner, const std::string& origin, const std::string& where) {
    auto it = owner.find("clan");
    if (it == owner.end()) {
        return std::nullopt;
    }
    const json& c = *it;
    if (!c.is_object()) {
        Fail(origin, where + ".clan", "expected an object");
    }
    const std::string at = where + ".clan";
    WorldClan clan;
    clan.id = IntOf<int32_t>(c, "id", clan.id, origin, at);
    clan.name = TextOf(c, "name", clan.name);
    clan.grade = IntOf<int32_t>(c, "grade", clan.grade, origin, at);
    clan.cape = IntOf<int32_t>(c, "cape", clan.cape, origin, at);
    clan.frame = IntOf<int32_t>(c, "frame", clan.frame, origin, at);
    clan.color = IntOf<int32_t>(c, "color", clan.color, origin, at);
    clan.symbol = IntOf<int32_t>(c, "symbol", clan.symbol, origin, at);
    // A wrong type throws here, unlike "targetable" and "can_teleport" further down, which ignore
    // anything but a boolean.
    if (auto top = c.find("top5"); top != c.end()) {
        if (!top->is_boolean()) {
            Fail(origin, at + ".top5", "expected true or false");
        }
        clan.top5 = top->get<bool>();
    }
    clan.fame = IntOf<uint8_t>(c, "fame", clan.fame, origin, at);
    return clan;
}

// Reads the name and the rules of a zone. The starting zone keeps its id in the same object and
// passes a pointer for it; an entry of "zones" has its id one level up and passes null.
WorldZone ParseZone(const json& z, int32_t* id, const std::string& origin, const std::string& where) {
    if (!z.is_object()) {
        Fail(origin, where, "expected an object");
    }
    WorldZone zone;
    zone.name = TextOf(z, "name", "");
    // The pointed-to value is both the fallback and the target, so a zone without an "id" leaves
    // the caller's id as it was.
    if (id != nullptr) {
        *id = IntOf<int32_t>(z, "id", *id, origin, where);
    }
    // The index ties the two arrays together: rules[i] is the switch named RuleNames()[i]. A rule
    // that is absent keeps the default of WorldZone.
    for (std::size_t i = 0; i < zone.rules.size(); ++i) {
        const char* rule = WorldZone::RuleNames()[i];
        if (auto r = z.find(rule); r != z.end()) {
            if (!r->is_boolean()) {
                Fail(origin, where + "." + rule, "expected true or false");
            }
            zone.rules[i] = r->get<bool>();
        }
    }
    return zone;
}

}  // namespace

// These names are the JSON keys, matched with their case, and their positions are the indexes into
// WorldZone::rules. Moving or inserting a name moves the switch it sets, so the order has to agree
// with whatever reads rules by index.
const std::array<const char*, 13>& WorldZone::RuleNames() {
    static const std::array<const char*, 13> kNames{"CanTown",
                                                    "CanTalkOtherNation",
                                                    "CanAttackOtherNation",
                                                    "CanAttackSameNation",
                                                    "CanAttackOtherNationNPC",
                                                    "CanAttackSameNationNPC",
                                                    "CanMerchant",
                                                    "CanTradeOtherNation",
                                                    "CanTradeSameNation",
                                                    "RankableZone",
                                                    "IsClanWarArea",
                                                    "MapGenieActive",
                                                    "ComboHelperActive"};
    return kNames;
}

namespace {

// Reads a list of units for the starting zone or for another one; "list" is the path put in front
// of error places, such as "zones[1].units". One bad unit fails the whole list.
std::vector<WorldUnit> ParseUnits(const json& all, int32_t localId, const std::string& origin,
                                  const std::string& list) {
    std::vector<WorldUnit> units;
    if (!all.is_array()) {
        Fail(origin, list, "expected a list");
    }
    const json* it = &all;
    for (std::size_t i = 0; i < it->size(); ++i) {
        const std::string where = list + "[" + std::to_string(i) + "]";
        const json& u = (*it)[i];
        if (!u.is_object() || !u.contains("id")) {
            Fail(origin, where, "a unit needs an \"id\"");
        }
        WorldUnit unit;
        unit.id = IntOf<int32_t>(u, "id", 0, origin, where);
        // The kind is settled before "type" is read, because it chooses the default for it. An npc
        // without a "type" gets 1, an npc with "type": 5 ends up with 5, and the other kinds start
        // from the default of WorldUnit.
        const std::string kind = TextOf(u, "kind", "monster");
        if (kind == "monster") {
            unit.kind = WorldUnit::Kind::Monster;
        } else if (kind == "npc") {
            unit.kind = WorldUnit::Kind::Npc;
            unit.type = 1;
        } else if (kind == "player") {
            unit.kind = WorldUnit::Kind::Player;
        } else {
            Fail(origin, where + ".kind", "monster, npc or player");
        }
        // Units and the local player share one range of ids here, so a unit may not take the
        // player's. This holds for the units of other zones as well.
        if (unit.id == localId) {
            Fail(origin, where + ".id", "is the local player's id");
        }
        unit.name = TextOf(u, "name", "Unit " + std::to_string(unit.id));
        // Without a "spid" the unit's own id is used, so this line has to stay below the one that
        // reads the id.
        unit.spid = IntOf<int32_t>(u, "spid", unit.id, origin, where);
        unit.type = IntOf<int32_t>(u, "type", unit.type, origin, where);
        unit.nation = IntOf<uint8_t>(u, "nation", unit.nation, origin, where);
        unit.race = IntOf<uint8_t>(u, "race", unit.race, origin, where);
        unit.bClass = IntOf<uint8_t>(u, "class", unit.bClass, origin, where);
        unit.level = IntOf<uint8_t>(u, "level", unit.level, origin, where);
        unit.clan = ClanOf(u, origin, where);
        // The test for the key is needed before the brackets: on a const JSON object, operator[]
        // requires the key to exist.
        if (u.contains("position")) {
            unit.position = PointOf(u["position"], origin, where + ".position");
        }
        // The points are kept in the order of the list. Without the key the patrol stays as
        // WorldUnit sets it up.
        if (auto p = u.find("patrol"); p != u.end()) {
            if (!p->is_array()) {
                Fail(origin, where + ".patrol", "expected a list of points");
            }
            for (std::size_t k = 0; k < p->size(); ++k) {
                unit.patrol.push_back(PointOf((*p)[k], origin, where + ".patrol[" + std::to_string(k) + "]"));
            }
        }
        unit.speed = FloatOf(u, "speed", unit.speed, origin, where);
        unit.hp = IntOf<int32_t>(u, "hp", unit.hp, origin, where);
        unit.facing = IntOf<int32_t>(u, "facing", unit.facing, origin, where);
        // A value that is not a boolean is passed over and the default stays.
        if (auto t = u.find("targetable"); t != u.end() && t->is_boolean()) {
            unit.targetable = t->get<bool>();
        }
        if (auto e = u.find("equipped"); e != u.end()) {
            // At most 255 pairs, so the number of them still fits in one byte.
            if (!e->is_array() || e->size() > 255) {
                Fail(origin, where + ".equipped", "expected a list of [slot, item id]");
            }
            for (std::size_t k = 0; k < e->size(); ++k) {
                const json& pair = (*e)[k];
                // The shape and the types are tested first, since reading a number out of an entry
                // of another type would throw the library's own error without the place. The slot
                // is compared as a 64-bit value: 256 is refused here, where a direct read as
                // uint8_t would give 0.
                if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number_integer() ||
                    !pair[1].is_number_integer() || pair[0].get<int64_t>() < 0 ||
                    pair[0].get<int64_t>() > 255) {
                    Fail(origin, where + ".equipped[" + std::to_string(k) + "]", "expected [slot, item id]");
                }
                unit.equipped.emplace_back(pair[0].get<uint8_t>(), pair[1].get<int32_t>());
            }
        }
        units.push_back(std::move(unit));
    }
    return units;
}

}  // namespace

// Gives back a complete script or throws; a caller never sees a half-filled one. Three
// dependencies fix the order: the items need the slot count, the units need the local player's id,
// and the gates need the id of the starting zone.
WorldScript WorldScript::Parse(const json& world, const std::string& origin) {
    if (!world.is_object()) {
        Fail(origin, "", "expected an object");
    }
    WorldScript s;
    // Without this block the player keeps the defaults of the script, and each field inside it is
    // optional in the same way.
    if (auto it = world.find("local"); it != world.end()) {
        const json& l = *it;
        if (!l.is_object()) {
            Fail(origin, "local", "expected an object");
        }
        s.local.id = IntOf<int32_t>(l, "id", s.local.id, origin, "local");
        s.local.name = TextOf(l, "name", s.local.name);
        s.local.nation = IntOf<uint8_t>(l, "nation", s.local.nation, origin, "local");
        s.local.race = IntOf<uint8_t>(l, "race", s.local.race, origin, "local");
        s.local.bClass = IntOf<uint8_t>(l, "class", s.local.bClass, origin, "local");
        s.local.level = IntOf<uint8_t>(l, "level", s.local.level, origin, "local");
        if (l.contains("position")) {
            s.local.position = PointOf(l["position"], origin, "local.position");
        }
        s.local.hp = IntOf<int32_t>(l, "hp", s.local.hp, origin, "local");
        s.local.mp = IntOf<int32_t>(l, "mp", s.local.mp, origin, "local");
        s.local.speed = FloatOf(l, "speed", s.local.speed, origin, "local");
        s.local.coins = IntOf<int32_t>(l, "coins", s.local.coins, origin, "local");
        s.local.genieMinutes = IntOf<int16_t>(l, "genie_minutes", s.local.genieMinutes, origin, "local");
        s.local.clan = ClanOf(l, origin, "local");
        s.local.freeStatPoints =
            IntOf<int16_t>(l, "free_stat_points", s.local.freeStatPoints, origin, "local");
        // The field is a signed 16-bit number, so IntOf lets -1 through and the lower bound has to
        // be tested here.
        if (s.local.freeStatPoints < 0) {
            Fail(origin, "local.free_stat_points", "below 0");
        }
    }
    // Must be read before the items, whose slots are checked against it. With "slots": 42 an item
    // may lie in slots 0 to 41.
    s.slots = IntOf<int32_t>(world, "slots", s.slots, origin, "world");
    if (s.slots < 0 || s.slots > 1000) {
        Fail(origin, "slots", "out of range");
    }
    if (auto it = world.find("items"); it != world.end()) {
        if (!it->is_array()) {
            Fail(origin, "items", "expected a list");
        }
        for (std::size_t i = 0; i < it->size(); ++i) {
            const json& e = (*it)[i];
            const std::string where = "items[" + std::to_string(i) + "]";
            if (!e.is_object()) {
                Fail(origin, where, "expected an object");
            }
            WorldItem item;
            // The fallback of -1 makes a missing slot fail the range test that follows, so an item
            // cannot land in slot 0 by omission.
            item.slot = IntOf<int32_t>(e, "slot", -1, origin, where);
            if (item.slot < 0 || item.slot >= s.slots) {
                Fail(origin, where + ".slot", "outside the owned slots");
            }
            item.id = IntOf<int32_t>(e, "id", 0, origin, where);
            item.count = IntOf<int16_t>(e, "count", item.count, origin, where);
            item.durability = IntOf<int16_t>(e, "durability", item.durability, origin, where);
            item.flag = IntOf<uint8_t>(e, "flag", item.flag, origin, where);
            item.expire = IntOf<int32_t>(e, "expire", item.expire, origin, where);
            item.serial = static_cast<uint64_t>(IntOf<int64_t>(e, "serial", 0, origin, where));
            // Optional; the slots are taken over in list order, and an item without the key keeps
            // an empty list unless WorldItem fills it.
            if (auto w = e.find("wear"); w != e.end()) {
                if (!w->is_array()) {
                    Fail(origin, where + ".wear", "expected a list of slots");
                }
                for (const json& slot : *w) {
                    if (!slot.is_number_integer()) {
                        Fail(origin, where + ".wear", "expected a list of slots");
                    }
                    item.wear.push_back(slot.get<int32_t>());
                }
            }
            // Two items may not share a slot. The later one in the list is reported, so a second
            // item in slot 14 fails under its own index. The scan over all earlier items stays
            // short because the slots, at most 1000, also bound their number.
            for (const WorldItem& other : s.items) {
                if (other.slot == item.slot) {
                    Fail(origin, where + ".slot", "holds another item");
                }
            }
            s.items.push_back(std::move(item));
        }
    }
    // Fills in both the zone and s.zoneId, which the gates use as their default, so it has to run
    // before them.
    if (auto it = world.find("zone"); it != world.end()) {
        s.zone = ParseZone(*it, &s.zoneId, origin, "zone");
    }
    // Passes the local id, so the "local" block must have been read by now; otherwise the clash
    // test would compare with the default id.
    if (auto it = world.find("units"); it != world.end()) {
        s.units = ParseUnits(*it, s.local.id, origin, "units");
    }
    if (auto it = world.find("skills"); it != world.end()) {
        if (!it->is_array()) {
            Fail(origin, "skills", "expected a list");
        }
        for (std::size_t i = 0; i < it->size(); ++i) {
            const std::string where = "skills[" + std::to_string(i) + "]";
            const json& k = (*it)[i];
            if (!k.is_object() || !k.contains("id")) {
                Fail(origin, where, "a skill needs an \"id\"");
            }
            // Just the id is required. A skill without the other keys has damage, range, radius
            // and buff seconds of 0 and a buff type of -1. Entries with the same id are all kept,
            // in list order.
            WorldSkill skill;
            skill.id = IntOf<int32_t>(k, "id", 0, origin, where);
            skill.damage = IntOf<int32_t>(k, "damage", 0, origin, where);
            skill.range = FloatOf(k, "range", 0.0f, origin, where);
            skill.radius = FloatOf(k, "radius", 0.0f, origin, where);
            skill.buffType = IntOf<int32_t>(k, "buff_type", -1, origin, where);
            skill.buffSeconds = IntOf<int32_t>(k, "buff_seconds", 0, origin, where);
            s.skills.push_back(skill);
        }
    }
    // The position in the list is kept, so an entry cannot be left out without moving those behind
    // it.
    if (auto it = world.find("shortcuts"); it != world.end()) {
        if (!it->is_array() || it->size() > 100) {
            Fail(origin, "shortcuts", "expected a list of at most 100 ids");
        }
        for (const json& id : *it) {
            if (!id.is_number_integer()) {
                Fail(origin, "shortcuts", "expected whole numbers");
            }
            s.shortcuts.push_back(id.get<int32_t>());
        }
    }
    // These points are stored with the local player although the section stands beside "local" and
    // not in it. It works without a "local" block too.
    if (auto it = world.find("skill_points"); it != world.end()) {
        if (!it->is_object()) {
            Fail(origin, "skill_points", "expected an object");
        }
        s.local.freeSkillPoints = IntOf<uint8_t>(*it, "free", 0, origin, "skill_points");
        if (auto c = it->find("categories"); c != it->end()) {
            // The entry's position picks the element of skillPoints, so the cap of four keeps the
            // index between 0 and 3. A shorter list, say [10, 20], sets the first two and leaves
            // the others at their defaults.
            if (!c->is_array() || c->size() > 4) {
                Fail(origin, "skill_points.categories", "expected at most four numbers");
            }
            for (std::size_t i = 0; i < c->size(); ++i) {
                if (!(*c)[i].is_number_integer() || (*c)[i].get<int>() < 0 || (*c)[i].get<int>() > 255) {
                    Fail(origin, "skill_points.categories", "expected numbers from 0 to 255");
                }
                s.local.skillPoints[i] = (*c)[i].get<uint8_t>();
            }
        }
    }
    if (auto it = world.find("unlocks"); it != world.end()) {
        if (!it->is_object()) {
            Fail(origin, "unlocks", "expected an object");
        }
        // A missing list is replaced by an empty one, so the loop simply does not run. The same
        // pattern serves the offers, the dismember lists and the loot units.
        for (const json& id : it->value("owned", json::array())) {
            if (!id.is_number_integer()) {
                Fail(origin, "unlocks.owned", "expected whole numbers");
            }
            s.unlocked.push_back(id.get<int32_t>());
        }
        for (const json& offer : it->value("offers", json::array())) {
            if (!offer.is_object() || !offer.contains("id")) {
                Fail(origin, "unlocks.offers", "an offer needs an \"id\"");
            }
            // An offer needs its id but no items; without "items" it is kept with an empty list.
            // The pairs stay in order and are not merged when an item id comes twice.
            WorldUnlockOffer o;
            o.id = IntOf<int32_t>(offer, "id", 0, origin, "unlocks.offers");
            for (const json& pair : offer.value("items", json::array())) {
                if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number_integer() ||
                    !pair[1].is_number_integer()) {
                    Fail(origin, "unlocks.offers.items", "expected [item id, count] pairs");
                }
                o.items.emplace_back(pair[0].get<int32_t>(), pair[1].get<int32_t>());
            }
            s.unlockOffers.push_back(std::move(o));
        }
    }
    if (auto it = world.find("upgrades"); it != world.end()) {
        if (!it->is_array()) {
            Fail(origin, "upgrades", "expected a list");
        }
        for (std::size_t i = 0; i < it->size(); ++i) {
            const json& e = (*it)[i];
            const std::string where = "upgrades[" + std::to_string(i) + "]";
            if (!e.is_object()) {
                Fail(origin, where, "expected an object");
            }
            WorldUpgrade rule;
            rule.item = IntOf<int32_t>(e, "item", 0, origin, where);
            rule.rate = IntOf<int32_t>(e, "rate", 0, origin, where);
            rule.cost = IntOf<int32_t>(e, "cost", 0, origin, where);
            rule.result = IntOf<int32_t>(e, "result", 0, origin, where);
            rule.preview = IntOf<int32_t>(e, "preview", 0, origin, where);
            // The fallback of 0 for "item" makes a rule without an item fail here. The rate may be
            // 0 and 10000 themselves, so 10001 is the first one refused. The result and the
            // preview are not tested and are 0 when absent.
            if (rule.item <= 0 || rule.rate < 0 || rule.rate > 10000 || rule.cost < 0) {
                Fail(origin, where, "expected an item, a rate of 0 to 10000 and a cost of 0 or more");
            }
            s.upgrades.push_back(rule);
        }
    }
    if (auto it = world.find("dismember"); it != world.end()) {
        if (!it->is_object()) {
            Fail(origin, "dismember", "expected an object");
        }
        for (const json& id : it->value("items", json::array())) {
            if (!id.is_number_integer()) {
                Fail(origin, "dismember.items", "expected whole numbers");
            }
            s.dismember.items.push_back(id.get<int32_t>());
        }
        s.dismember.price = IntOf<int32_t>(*it, "price", 0, origin, "dismember");
        for (const json& reward : it->value("rewards", json::array())) {
            // The size and all three types are tested before the values are read, so the three
            // indexes below exist.
            if (!reward.is_array() || reward.size() != 3 || !reward[0].is_number_integer() ||
                !reward[1].is_number_integer() || !reward[2].is_number_integer()) {
                Fail(origin, "dismember.rewards", "expected [item id, count, chance] triples");
            }
            s.dismember.rewards.push_back(
                {reward[0].get<int32_t>(), reward[1].get<int32_t>(), reward[2].get<int32_t>()});
        }
        s.dismember.success = it->value("success", true);
    }
    if (auto it = world.find("seal"); it != world.end()) {
        // The order of the tests matters: the code is looked up once the value is known to be an
        // object that contains it. A "seal" object without a code is accepted and leaves the code
        // empty, and then WorldItemSeal accepts no code at all.
        if (!it->is_object() || (it->contains("code") && !(*it)["code"].is_string())) {
            Fail(origin, "seal", "expected an object with a text code");
        }
        s.seal.code = it->value("code", std::string());
        s.seal.fee = IntOf<int32_t>(*it, "fee", s.seal.fee, origin, "seal");
        // WorldItemSeal subtracts the fee from the coins, so a fee of -100 would pay the player
        // 100 for each seal. A fee of 0 is allowed.
        if (s.seal.fee < 0) {
            Fail(origin, "seal.fee", "expected 0 or more");
        }
    }
    if (auto it = world.find("loot"); it != world.end()) {
        if (!it->is_object()) {
            Fail(origin, "loot", "expected an object");
        }
        s.loot.coins = IntOf<int32_t>(*it, "coins", 0, origin, "loot");
        for (const json& id : it->value("units", json::array())) {
            if (!id.is_number_integer()) {
                Fail(origin, "loot.units", "expected unit ids");
            }
            s.loot.units.push_back(id.get<int32_t>());
        }
        // Counts run from 1 to 32767, the largest signed 16-bit value, and are compared in 64 bits
        // before they are narrowed. A count of 0 is therefore an error and not an empty entry,
        // while an absent list means no items.
        if (auto items = it->find("items"); items != it->end()) {
            if (!items->is_array() || items->size() > 50) {
                Fail(origin, "loot.items", "expected a list of at most 50 [item id, count]");
            }
            for (const json& pair : *items) {
                if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number_integer() ||
                    !pair[1].is_number_integer() || pair[1].get<int64_t>() <= 0 ||
                    pair[1].get<int64_t>() > 32767) {
                    Fail(origin, "loot.items", "expected [item id, count]");
                }
                s.loot.items.emplace_back(pair[0].get<int32_t>(), pair[1].get<int32_t>());
            }
        }
    }
    if (auto it = world.find("gates"); it != world.end()) {
        if (!it->is_array()) {
            Fail(origin, "gates", "expected a list");
        }
        for (std::size_t i = 0; i < it->size(); ++i) {
            const std::string where = "gates[" + std::to_string(i) + "]";
            const json& g = (*it)[i];
            if (!g.is_object()) {
                Fail(origin, where, "expected an object");
            }
            WorldGate gate;
            gate.id = IntOf<int32_t>(g, "id", 0, origin, where);
            // Defaults pass down from level to level. With a starting zone of 21, a gate without a
            // "zone" lies in 21; a gate with "zone": 30 hands 30 to each destination that names
            // none.
            gate.zone = IntOf<int32_t>(g, "zone", s.zoneId, origin, where);
            if (g.contains("position")) {
                gate.position = PointOf(g["position"], origin, where + ".position");
            }
            gate.scale = IntOf<int32_t>(g, "scale", gate.scale, origin, where);
            gate.nation = IntOf<uint8_t>(g, "nation", 0, origin, where);
            // The default name is built from the id, so the id has to be read first; the
            // destinations do the same.
            gate.name = TextOf(g, "name", "Gate " + std::to_string(gate.id));
            if (auto d = g.find("destinations"); d != g.end()) {
                if (!d->is_array()) {
                    Fail(origin, where + ".destinations", "expected a list");
                }
                for (std::size_t k = 0; k < d->size(); ++k) {
                    const std::string at = where + ".destinations[" + std::to_string(k) + "]";
                    const json& e = (*d)[k];
                    if (!e.is_object()) {
                        Fail(origin, at, "expected an object");
                    }
                    WorldDestination to;
                    to.id = IntOf<int32_t>(e, "id", 0, origin, at);
                    to.name = TextOf(e, "name", "Destination " + std::to_string(to.id));
                    to.description = TextOf(e, "description", "");
                    to.zone = IntOf<int32_t>(e, "zone", gate.zone, origin, at);
                    if (e.contains("position")) {
                        to.position = PointOf(e["position"], origin, at + ".position");
                    }
                    // Anything but a boolean is ignored here and leaves the default.
                    if (auto c = e.find("can_teleport"); c != e.end() && c->is_boolean()) {
                        to.canTeleport = c->get<bool>();
                    }
                    gate.destinations.push_back(std::move(to));
                }
            }
            s.gates.push_back(std::move(gate));
        }
    }
    if (auto it = world.find("zones"); it != world.end()) {
        if (!it->is_array()) {
            Fail(origin, "zones", "expected a list");
        }
        for (std::size_t i = 0; i < it->size(); ++i) {
            const std::string where = "zones[" + std::to_string(i) + "]";
            const json& z = (*it)[i];
            if (!z.is_object() || !z.contains("id")) {
                Fail(origin, where, "a zone needs an \"id\"");
            }
            // One of the further zones: its id is required and stands beside the "zone" object
            // that holds the name and the rules. Both "zone" and "units" may be absent, which
            // leaves the defaults of WorldOtherZone.
            WorldOtherZone other;
            other.id = IntOf<int32_t>(z, "id", 0, origin, where);
            if (auto rules = z.find("zone"); rules != z.end()) {
                other.zone = ParseZone(*rules, nullptr, origin, where + ".zone");
            }
            if (auto units = z.find("units"); units != z.end()) {
                other.units = ParseUnits(*units, s.local.id, origin, where + ".units");
            }
            s.otherZones.push_back(std::move(other));
        }
    }
    // The settings that belong to no section lie directly in the world object, and each keeps the
    // script's own default when absent.
    s.damage = IntOf<int32_t>(world, "damage", s.damage, origin, "");
    s.counterDamage = IntOf<int32_t>(world, "counter_damage", s.counterDamage, origin, "");
    s.reach = FloatOf(world, "reach", s.reach, origin, "");
    s.moveEveryMs = IntOf<int>(world, "move_every_ms", s.moveEveryMs, origin, "");
    s.destroyAfterMs = IntOf<int>(world, "destroy_after_ms", s.destroyAfterMs, origin, "");
    s.respawnAfterMs = IntOf<int>(world, "respawn_after_ms", s.respawnAfterMs, origin, "");
    if (auto r = world.find("robot_after_companion"); r != world.end()) {
        if (!r->is_boolean()) {
            Fail(origin, "robot_after_companion", "expected true or false");
        }
        s.robotAfterCompanion = r->get<bool>();
    }
    // Both parsers get the whole world object and pick out their own keys, so a section of theirs
    // is not looked at in this function. An error from either one ends the parse like the others.
    s.features = WorldZoneFeatures::Parse(world, origin);
    s.exchanges = WorldExchanges::Parse(world, origin);
    // Tested on the final value, so it covers the default as well as a value from the file; 100
    // itself passes and 99 does not.
    if (s.moveEveryMs < 100) {
        Fail(origin, "move_every_ms", "at least 100");
    }
    return s;
}

}  // namespace testserver
