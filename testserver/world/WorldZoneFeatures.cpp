/*
 * Turns the zone extras of a JSON scenario into packets. Parse checks the JSON and fills plain
 * lists and optionals, which the other methods only read. OnEnter builds what goes out on arrival,
 * while OnCampPacket and OnMerchantSearch read a client's request, whose first int selects the
 * operation. Payloads are returned and log lines are added to the caller's list, so sending is
 * left to the caller. The packet builders rely on limits that Parse enforces, such as the slot
 * range and list lengths.
 */
#include "testserver/world/WorldZoneFeatures.h"

#include <algorithm>
#include <cmath>

#include "net/PacketWriter.h"
#include "net/Packets.h"
#include "testserver/tcp/Scenario.h"

namespace testserver {

namespace {

using nlohmann::json;
using vnet::Packets;

constexpr int32_t kSlaveInfo = 0;
// First int of a camp packet: 0 goes out with the list, and 1 is the only request from a client
// that is acted on.
constexpr int32_t kCampList = 0;
constexpr int32_t kCampChange = 1;
constexpr int32_t kChickenVisibility = 0;
// First int of a merchant search in both directions; the requests 1 and 2 below are only logged.
constexpr int32_t kGetAllItems = 0;
constexpr int32_t kSendPm = 1;
constexpr int32_t kMoveTo = 2;

// One value of an entry, read as `T`; a missing key gives the fallback, a wrong kind a ScenarioError.
template <class T>
T Value(const json& entry, const char* key, T fallback, const std::string& where) {
    const auto it = entry.find(key);
    if (it == entry.end()) {
        return fallback;
    }
    try {
        if constexpr (std::is_integral_v<T>) {
            // Without this check the library would convert quietly, turning 3.7 into 3 and true
            // into 1.
            if (!it->is_number_integer()) {
                throw std::invalid_argument("expected a whole number");
            }
        } else if constexpr (std::is_floating_point_v<T>) {
            // Whole numbers pass too, so a facing may be written as 200; infinities and NaN are
            // refused.
            if (!it->is_number() || !std::isfinite(it->get<double>())) {
                throw std::invalid_argument("expected a number");
            }
        } else if (!it->is_string()) {
            throw std::invalid_argument("expected a text");
        }
        return it->get<T>();
    } catch (const std::exception& e) {
        // Also catches the throws above, so each failure names its place, as in "origin:
        // world.slaves[0].id: expected a whole number".
        throw ScenarioError(where + "." + key + ": " + e.what());
    }
}

const json& ListOf(const json& world, const char* key, const std::string& where) {
    // Static because a reference is returned; a local array would be gone by the time the caller
    // loops over it.
    static const json empty = json::array();
    const auto it = world.find(key);
    if (it == world.end()) {
        return empty;
    }
    // CampList and MerchantItems write their camp and goods counts as one byte, so 255 entries is
    // the most that fits.
    if (!it->is_array() || it->size() > 255) {
        throw ScenarioError(where + "." + key + ": expected a list of at most 255 entries");
    }
    return *it;
}

std::vector<uint8_t> Payload(const vnet::PacketWriter& w) {
    return w.ToArray();
}

}  // namespace

// Absent keys are no error: lists stay empty and optionals unset, and OnEnter then sends nothing
// for them. The first bad value throws, so no half-filled result gets out.
WorldZoneFeatures WorldZoneFeatures::Parse(const json& world, const std::string& origin) {
    WorldZoneFeatures f;
    const std::string where = origin + ": world";
    const json& slaves = ListOf(world, "slaves", where);
    for (std::size_t i = 0; i < slaves.size(); ++i) {
        const std::string at = where + ".slaves[" + std::to_string(i) + "]";
        const json& s = slaves[i];
        if (!s.is_object()) {
            throw ScenarioError(at + ": expected an object");
        }
        WorldStall stall;
        stall.id = Value<int32_t>(s, "id", 0, at);
        stall.owner = Value<std::string>(s, "owner", "", at);
        stall.facing = Value<float>(s, "facing", 0.0f, at);
        if (const auto p = s.find("position"); p != s.end()) {
            if (!p->is_array() || p->size() != 3) {
                throw ScenarioError(at + ".position: expected [x, y, z]");
            }
            for (std::size_t k = 0; k < 3; ++k) {
                // Value looks things up by key, so each bare array element is wrapped in a small
                // object to get the same number check.
                stall.position[k] = Value<float>(json{{"v", (*p)[k]}}, "v", 0.0f, at + ".position");
            }
        }
        const json& goods = ListOf(s, "goods", at);
        for (std::size_t k = 0; k < goods.size(); ++k) {
            const std::string g = at + ".goods[" + std::to_string(k) + "]";
            WorldStallGoods item;
            // Without a slot, the place in the list is used, so the third entry lands in slot 2.
            item.slot = Value<int32_t>(goods[k], "slot", static_cast<int32_t>(k), g);
            // SlaveInfo uses the slot as an array index without checking it, so the range has to
            // be enforced here. A thirteenth entry with no slot given gets 12 and is refused.
            if (item.slot < 0 || item.slot >= kStallSlots) {
                throw ScenarioError(g + ".slot: a stall has slots 0 to 11");
            }
            item.id = Value<int32_t>(goods[k], "id", 0, g);
            item.count = Value<int32_t>(goods[k], "count", 1, g);
            item.duration = Value<int32_t>(goods[k], "duration", 0, g);
            item.price = Value<int32_t>(goods[k], "price", 0, g);
            item.serial = Value<uint64_t>(goods[k], "serial", 0, g);
            stall.goods.push_back(item);
        }
        f.slaves.push_back(std::move(stall));
    }
    if (const auto c = world.find("camps"); c != world.end()) {
        const std::string at = where + ".camps";
        if (!c->is_object()) {
            throw ScenarioError(at + ": expected {\"zone\", \"list\"}");
        }
        // Setting the optional is what marks the zone as having camps. An empty camps object
        // therefore still yields zone 0 and an empty list to send.
        f.campZone = Value<int32_t>(*c, "zone", 0, at);
        const json& list = ListOf(*c, "list", at);
        for (std::size_t k = 0; k < list.size(); ++k) {
            const std::string e = at + ".list[" + std::to_string(k) + "]";
            f.camps.push_back({Value<int32_t>(list[k], "id", 0, e),
                               Value<std::string>(list[k], "name", "", e),
                               Value<int32_t>(list[k], "zone", 0, e)});
        }
    }
    if (const auto g = world.find("gate_open"); g != world.end()) {
        if (!g->is_boolean()) {
            throw ScenarioError(where + ".gate_open: expected true or false");
        }
        // False is not the same as absent: false is sent to the client, a missing key sends
        // nothing.
        f.gateOpen = g->get<bool>();
    }
    for (const json& id : ListOf(world, "newcomers", where)) {
        if (!id.is_number_integer()) {
            throw ScenarioError(where + ".newcomers: expected socket ids");
        }
        f.newcomers.push_back(id.get<int32_t>());
    }
    return f;
}

// Writes one stall with all twelve slots in slot order, whatever the order or number of its goods,
// so no slot numbers or count are needed.
std::vector<uint8_t> WorldZoneFeatures::SlaveInfo(const WorldStall& stall) {
    vnet::PacketWriter w(Packets::SLAVE);
    w.WriteInt(kSlaveInfo);
    w.WriteInt(stall.id);
    w.WriteString(stall.owner);
    for (float v : stall.position) {
        w.WriteFloat(v);
    }
    w.WriteFloat(stall.facing);
    std::array<WorldStallGoods, kStallSlots> slots{};
    for (const WorldStallGoods& item : stall.goods) {
        // If two goods name the same slot, the later one replaces the earlier.
        slots[static_cast<std::size_t>(item.slot)] = item;
    }
    for (const WorldStallGoods& item : slots) {
        w.WriteInt(item.id);
        // An unfilled slot holds a default record whose count is 1, so the count is forced to 0
        // when there is no item id.
        w.WriteInt(item.id != 0 ? item.count : 0);
        w.WriteInt(item.duration);
        w.WriteInt(item.price);
        w.WriteULong(item.serial);
    }
    return Payload(w);
}

// The zone is the one the list is seen from, not a filter: every camp is written whatever its own
// zone.
std::vector<uint8_t> WorldZoneFeatures::CampList(int32_t zone, const std::vector<WorldCamp>& camps) {
    vnet::PacketWriter w(Packets::MILITARY_CAMP);
    w.WriteInt(kCampList);
    w.WriteInt(zone);
    w.WriteByte(static_cast<uint8_t>(camps.size()));
    for (const WorldCamp& camp : camps) {
        w.WriteInt(camp.id);
        w.WriteString(camp.name);
        w.WriteInt(camp.zone);
    }
    return Payload(w);
}

// Packets come in a fixed order: stalls, camps, gate state, then one mark per newcomer. A part the
// scenario leaves out adds no packet.
std::vector<std::vector<uint8_t>> WorldZoneFeatures::OnEnter() const {
    std::vector<std::vector<uint8_t>> out;
    for (const WorldStall& stall : slaves) {
        out.push_back(SlaveInfo(stall));
    }
    if (campZone) {
        out.push_back(CampList(*campZone, camps));
    }
    if (gateOpen) {
        vnet::PacketWriter gate(Packets::VARROW_GATE_STATE);
        gate.WriteBool(*gateOpen);
        out.push_back(Payload(gate));
    }
    for (int32_t id : newcomers) {
        vnet::PacketWriter mark(Packets::CHICKEN_SYSTEM);
        mark.WriteInt(kChickenVisibility);
        mark.WriteInt(id);
        mark.WriteBool(true);
        out.push_back(Payload(mark));
    }
    return out;
}

// Answers a camp change with the list seen from the new zone. The choice is not stored, so each
// request is worked out from the scenario alone.
std::vector<std::vector<uint8_t>> WorldZoneFeatures::OnCampPacket(vnet::PacketReader& reader,
                                                                  std::vector<std::string>& lines) {
    if (reader.ReadInt() != kCampChange) {
        return {};
    }
    const int32_t campId = reader.ReadInt();
    if (!campZone) {
        lines.push_back("world: camp change to " + std::to_string(campId) +
                        " ignored: the zone has no camps");
        return {};
    }
    int32_t zone = *campZone;
    std::string name = "Base";
    // Id 0 stands for the base and keeps campZone. With campZone 1 and a camp 4 in zone 31, a
    // request for 4 sends the list with zone 31 and a request for 0 sends it with zone 1.
    if (campId != 0) {
        const auto it =
            std::find_if(camps.begin(), camps.end(), [&](const WorldCamp& c) { return c.id == campId; });
        if (it == camps.end()) {
            lines.push_back("world: camp change to unknown camp " + std::to_string(campId) + " ignored");
            return {};
        }
        zone = it->zone;
        name = it->name;
    }
    lines.push_back("world: moved to camp " + name);
    return {CampList(zone, camps)};
}

// Lists the stalls that have at least one item. They are gathered first because their number is
// written ahead of them.
std::vector<uint8_t> WorldZoneFeatures::MerchantItems(const std::vector<WorldStall>& stalls) {
    vnet::PacketWriter w(vnet::Packets::MERCHANT_ITEM_SEARCH);
    w.WriteInt(kGetAllItems);
    std::vector<const WorldStall*> offering;
    for (const WorldStall& stall : stalls) {
        if (std::any_of(stall.goods.begin(), stall.goods.end(),
                        [](const WorldStallGoods& g) { return g.id != 0; })) {
            offering.push_back(&stall);
        }
    }
    w.WriteShort(static_cast<int16_t>(offering.size()));
    for (const WorldStall* stall : offering) {
        w.WriteInt(stall->id);
        w.WriteString(stall->owner);
        // Must count by the same test as the skip in the loop below, or the count would not match
        // the entries and the rest of the packet would be misread.
        const auto goods = std::count_if(stall->goods.begin(), stall->goods.end(),
                                         [](const WorldStallGoods& g) { return g.id != 0; });
        w.WriteByte(static_cast<uint8_t>(goods));
        for (const WorldStallGoods& g : stall->goods) {
            if (g.id == 0) {
                continue;
            }
            w.WriteInt(g.id);
            // Count and duration are 16 bits wide here, while SlaveInfo writes them as 32 bits.
            w.WriteShort(static_cast<int16_t>(g.count));
            w.WriteShort(static_cast<int16_t>(g.duration));
            w.WriteInt(g.price);
            w.WriteULong(g.serial);
        }
    }
    return w.ToArray();
}

// Answers a list request with two packets in order, the clear marker and then the goods. Message
// and move requests carry a stall id and leave only a line.
std::vector<std::vector<uint8_t>> WorldZoneFeatures::OnMerchantSearch(vnet::PacketReader& reader,
                                                                      std::vector<std::string>& lines) const {
    const int32_t sub = reader.ReadInt();
    if (sub == kGetAllItems) {
        vnet::PacketWriter clear(vnet::Packets::MERCHANT_ITEM_SEARCH);
        clear.WriteInt(kGetAllItems);
        // The marker has -1 where the list has its stall count, which at most 255 stalls can never
        // produce.
        clear.WriteShort(-1);
        // Counts all stalls, so the number can be higher than in the packet, which leaves out
        // stalls without goods.
        lines.push_back("world: the merchant search lists " + std::to_string(slaves.size()) + " stalls");
        return {clear.ToArray(), MerchantItems(slaves)};
    }
    if (sub == kSendPm || sub == kMoveTo) {
        const int32_t slave = reader.ReadInt();
        lines.push_back(std::string("world: the merchant search asks to ") +
                        (sub == kSendPm ? "message" : "go to") + " stall " + std::to_string(slave));
        return {};
    }
    lines.push_back("world: merchant search sub-op " + std::to_string(sub) + " not understood");
    return {};
}

}  // namespace testserver
