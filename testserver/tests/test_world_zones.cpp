// The world's chests, warp gates and NPC talks as the local game server plays them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "net/PacketReader.h"
#include "net/PacketWriter.h"
#include "net/Packets.h"
#include "testserver/world/WorldSession.h"

namespace testserver {
namespace {

using vnet::Packets;

// The keep, which the tests see as zone 1, and the plains, zone 21, each have a gate leading to
// the other. The bat's 40 hp equal the damage and it stands 3 away with a reach of 5, so one
// attack kills it. Slots 14 and 15 are filled, which makes 16 the first free bag slot.
WorldScript Script() {
    return WorldScript::Parse(nlohmann::json::parse(R"({
        "local": {"id": 1, "name": "Hero", "position": [0, 0, 0], "hp": 100, "coins": 1000},
        "zone": {"name": "Keep"},
        "units": [
            {"id": 10, "kind": "monster", "name": "Bat", "position": [3, 0, 0], "hp": 40},
            {"id": 11, "kind": "npc", "name": "Keeper", "type": 21, "position": [0, 0, 5]}
        ],
        "items": [{"slot": 14, "id": 389010000, "count": 20}, {"slot": 15, "id": 120110000}],
        "damage": 40, "reach": 5,
        "loot": {"coins": 250, "items": [[389010000, 5], [330110000, 1]]},
        "gates": [
            {"id": 2, "zone": 1, "position": [-10, 0, 2], "scale": 3, "name": "Keep Gate",
             "destinations": [
                {"id": 21, "name": "Plains", "description": "Open plains.", "zone": 21, "position": [4, 0, 6]},
                {"id": 5, "name": "Tower", "zone": 1, "position": [20, 0, 30]},
                {"id": 22, "name": "Crypt", "zone": 30, "can_teleport": false}]},
            {"id": 1, "zone": 21, "position": [10, 0, -2], "name": "Plains Gate",
             "destinations": [{"id": 1, "name": "Keep", "zone": 1}]}
        ],
        "zones": [{"id": 21, "zone": {"name": "Plains"},
                   "units": [{"id": 30, "kind": "npc", "name": "Smith", "position": [-6, 0, 2]}]}]
    })"),
                              "test");
}

// Keeps the order of the payloads, so comparing the result checks the sequence as well as the set
// of opcodes.
std::vector<uint16_t> Opcodes(const WorldSession::Out& out) {
    std::vector<uint16_t> ops;
    for (const auto& p : out.payloads) {
        ops.push_back(vnet::PacketReader(p, true).Opcode());
    }
    return ops;
}

// Writes the values from left to right, each by its own type, and hands the packet to the session
// as if a client had sent it. Callers spell out int32_t{...} because the argument's type decides
// what goes on the wire.
WorldSession::Out Send(WorldSession& world, uint16_t opcode, auto... values) {
    vnet::PacketWriter w(opcode);
    (w.WriteObject(values), ...);
    vnet::PacketReader r(w.ToArray(), true);
    return world.OnClientPayload(opcode, r, 0);
}

// Finds the first payload with the opcode and returns a new reader on it, so the caller starts at
// the first field after the opcode.
vnet::PacketReader Payload(const WorldSession::Out& out, uint16_t opcode) {
    for (const auto& p : out.payloads) {
        if (vnet::PacketReader(p, true).Opcode() == opcode) {
            return vnet::PacketReader(p, true);
        }
    }
    ADD_FAILURE() << "no payload " << opcode;
    // ADD_FAILURE records the failure without leaving the function, so a reader over two zero
    // bytes is returned to give the caller something to hold.
    return vnet::PacketReader(std::vector<uint8_t>{0, 0}, true);
}

// The chest's list: (coins, [(index, item id, count)]).
std::pair<int32_t, std::vector<std::array<int32_t, 3>>> ReadList(vnet::PacketReader r,
                                                                 const std::string& key) {
    EXPECT_EQ(r.ReadString(), key);
    const int32_t coins = r.ReadInt();
    const int32_t n = r.ReadInt();
    std::vector<std::array<int32_t, 3>> items;
    for (int32_t i = 0; i < n; ++i) {
        // Braces evaluate their elements from left to right, so the three reads follow the wire
        // order. The same reads as arguments of a function call would have no fixed order.
        std::array<int32_t, 3> e{r.ReadInt(), r.ReadInt(), r.ReadInt()};
        // Each entry has five ints; the last two are read only to reach the next entry.
        r.ReadInt();
        r.ReadInt();
        items.push_back(e);
    }
    return {coins, items};
}

// GoogleTest builds a new fixture for each test, so each starts with a fresh world that SetUp has
// already entered.
class WorldZonesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto entered = Send(world, Packets::GAME_START);
        // The keep's gates come with the units.
        auto gates = Payload(entered, Packets::WARP);
        EXPECT_EQ(gates.ReadInt(), 2);
        // One gate is expected although the script has two, because the other belongs to zone 21.
        ASSERT_EQ(gates.ReadInt(), 1);
        EXPECT_EQ(gates.ReadInt(), 2);
        // The position travels as whole numbers without its middle coordinate: [-10, 0, 2] arrives
        // as -10 and 2, followed by the scale of 3.
        EXPECT_EQ(gates.ReadInt(), -10);
        EXPECT_EQ(gates.ReadInt(), 2);
        EXPECT_EQ(gates.ReadInt(), 3);
        EXPECT_EQ(gates.ReadByte(), 0);
        EXPECT_EQ(gates.ReadString(), "Keep Gate");
    }
    // Kills the bat with a single attack and returns the key of its chest, which the later list
    // and claim requests must name.
    std::string Kill() {
        const auto out = Send(world, Packets::BASIC_ATTACK, int32_t{10});
        auto drop = Payload(out, Packets::DROP_LOOT);
        EXPECT_EQ(drop.ReadInt(), 10);
        return drop.ReadString();
    }

    WorldSession world{Script()};
};

TEST_F(WorldZonesTest, ADeadMonstersChestListsItsLootAndEachClaimGivesItsPart) {
    const std::string key = Kill();
    const auto opened = ReadList(
        Payload(Send(world, Packets::DROP_LOOT_ITEM_LIST, key, true), Packets::DROP_LOOT_ITEM_LIST), key);
    EXPECT_EQ(opened.first, 250);
    ASSERT_EQ(opened.second.size(), 2u);

    // Claiming the id 900000000 pays out the chest's coins: 1000 + 250 = 1250. The answer has the
    // changed field first and then the list, now with 0 coins.
    const auto coins = Send(world, Packets::DROP_LOOT_RECEIVE_ITEM, key, int32_t{900000000});
    EXPECT_EQ(Opcodes(coins), (std::vector<uint16_t>{Packets::FIELD_CHANGED, Packets::DROP_LOOT_ITEM_LIST}));
    EXPECT_EQ(world.Coins(), 1250);
    EXPECT_EQ(ReadList(Payload(coins, Packets::DROP_LOOT_ITEM_LIST), key).first, 0);

    // The potions join the stack, the ring takes the first free bag slot.
    const auto ring = Send(world, Packets::DROP_LOOT_RECEIVE_ITEM, key, opened.second[1][0]);
    EXPECT_EQ(world.Slot(16).id, 330110000);
    EXPECT_EQ(ReadList(Payload(ring, Packets::DROP_LOOT_ITEM_LIST), key).second.size(), 1u);
    // Index 100 is the potions' entry: 20 in slot 14 plus 5 from the chest make 25. With the coins
    // and ring already claimed, this empties the chest.
    const auto rest = Send(world, Packets::DROP_LOOT_RECEIVE_ITEM, key, int32_t{100});
    EXPECT_EQ(world.Slot(14).count, 25);
    const auto empty = ReadList(Payload(rest, Packets::DROP_LOOT_ITEM_LIST), key);
    EXPECT_EQ(empty.first, 0);
    EXPECT_TRUE(empty.second.empty());
    // The chest is gone: a claim gets the empty list and gives nothing.
    const auto again = Send(world, Packets::DROP_LOOT_RECEIVE_ITEM, key, int32_t{100});
    EXPECT_EQ(Opcodes(again), (std::vector<uint16_t>{Packets::DROP_LOOT_ITEM_LIST}));
    EXPECT_EQ(world.Coins(), 1250);
}

// The content must match the ordinary list; only the opcode of the answer follows the request.
TEST_F(WorldZonesTest, TheFairysRequestGetsTheListUnderItsOwnOpcode) {
    const std::string key = Kill();
    const auto out = Send(world, Packets::DROP_LOOT_ITEM_LIST_FAIRY, key, true);
    EXPECT_EQ(ReadList(Payload(out, Packets::DROP_LOOT_ITEM_LIST_FAIRY), key).first, 250);
}

TEST_F(WorldZonesTest, AGateListsItsDestinationsAndTeleportsWithinTheZoneOrIntoAnother) {
    // A leading 0 asks for the destinations of gate 2, a leading 1 for a teleport. All three
    // destinations are counted, the closed one included.
    auto list = Payload(Send(world, Packets::WARP, int32_t{0}, int32_t{2}), Packets::WARP);
    EXPECT_EQ(list.ReadInt(), 0);
    EXPECT_EQ(list.ReadInt(), 2);
    ASSERT_EQ(list.ReadInt(), 3);
    EXPECT_EQ(list.ReadInt(), 21);
    EXPECT_EQ(list.ReadString(), "Plains");
    EXPECT_EQ(list.ReadString(), "Open plains.");

    // A destination that is closed is refused.
    EXPECT_TRUE(Send(world, Packets::WARP, int32_t{1}, int32_t{2}, int32_t{22}).payloads.empty());
    // Destination 5 lies in the gate's own zone, so a single answer completes the move: a leading
    // 2, zone 1, then 20 and 30 from the position [20, 0, 30].
    auto same = Payload(Send(world, Packets::WARP, int32_t{1}, int32_t{2}, int32_t{5}), Packets::TELEPORT);
    EXPECT_EQ(same.ReadInt(), 2);
    EXPECT_EQ(same.ReadInt(), 1);
    EXPECT_EQ(same.ReadInt(), 20);
    EXPECT_EQ(same.ReadInt(), 30);

    // Another zone takes two steps. The answer starts with 0 and names zone 21, but the session
    // stays in zone 1 until the client reports its arrival.
    auto start = Payload(Send(world, Packets::WARP, int32_t{1}, int32_t{2}, int32_t{21}), Packets::TELEPORT);
    EXPECT_EQ(start.ReadInt(), 0);
    EXPECT_EQ(start.ReadInt(), 21);
    EXPECT_EQ(world.ZoneId(), 1);
    // The arrival switches the zone and sends the new surroundings in this order, with the gates
    // of zone 21 last.
    const auto arrived = Send(world, Packets::TELEPORT, int32_t{1});
    EXPECT_EQ(Opcodes(arrived),
              (std::vector<uint16_t>{Packets::TELEPORT, Packets::MYINFO, Packets::ZONE_SETTIGS,
                                     Packets::FIELD_CHANGED, Packets::OTHER_INFO, Packets::WARP}));
    EXPECT_EQ(world.ZoneId(), 21);
    EXPECT_TRUE(world.UnitPresent(30));
    EXPECT_FALSE(world.UnitPresent(10));
    // A second arrival without a teleport is nothing.
    EXPECT_TRUE(Send(world, Packets::TELEPORT, int32_t{1}).payloads.empty());

    // And back: the keep's units return.
    Send(world, Packets::WARP, int32_t{1}, int32_t{1}, int32_t{1});
    Send(world, Packets::TELEPORT, int32_t{1});
    EXPECT_EQ(world.ZoneId(), 1);
    EXPECT_TRUE(world.UnitPresent(10));
}

// The second int is the type from the script's unit, 21 for the keeper. Unit 10 is a monster, so
// talking to it gets no payload.
TEST_F(WorldZonesTest, ATalkWithAnNpcAnswersWithItsType) {
    auto talk =
        Payload(Send(world, Packets::NPC_INTERACTION, int32_t{0}, int32_t{11}), Packets::NPC_INTERACTION);
    EXPECT_EQ(talk.ReadInt(), 0);
    EXPECT_EQ(talk.ReadInt(), 21);
    EXPECT_TRUE(Send(world, Packets::NPC_INTERACTION, int32_t{0}, int32_t{10}).payloads.empty());
}

}  // namespace
}  // namespace testserver
