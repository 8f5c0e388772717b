// The local game server's answers to the item requests: what the own info carries, swaps accepted
// or refused by the items' wear lists, the arrange button, removals and used scrolls.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "net/PacketReader.h"
#include "net/PacketWriter.h"
#include "net/Packets.h"
#include "testserver/tcp/Scenario.h"
#include "testserver/world/WorldSession.h"

namespace testserver {
namespace {

using vnet::Packets;

// The later cases lean on these four: a sword in the bag that may be worn in slot 6, a helmet worn
// in slot 1, boots in the bag for slot 13, and a potion stack with no wear list. The tests repeat
// the ids and slots as literals, so a change here has to be made there too.
WorldScript Script() {
    return WorldScript::Parse(nlohmann::json::parse(R"({
        "local": {"id": 1, "name": "Hero", "coins": 125000},
        "items": [
            {"slot": 14, "id": 120110000, "wear": [6], "serial": 9},
            {"slot": 16, "id": 389010000, "count": 5},
            {"slot": 1, "id": 210110000, "wear": [1]},
            {"slot": 20, "id": 230110000, "wear": [13]}
        ]
    })"),
                              "test");
}

// Plays the client: encodes the values in order behind the opcode and hands the payload straight
// to the session at time 0. The C++ type of a value is all WriteObject has to go by, so callers
// spell out int32_t{1} or uint8_t{15}.
WorldSession::Out Send(WorldSession& world, uint16_t opcode, auto... values) {
    vnet::PacketWriter w(opcode);
    (w.WriteObject(values), ...);
    // With true the reader takes the opcode off the front, so the next read yields the first
    // field.
    vnet::PacketReader r(w.ToArray(), true);
    return world.OnClientPayload(opcode, r, 0);
}

// The slot updates of an answer as (slot, item id, count).
std::vector<std::tuple<int32_t, int32_t, int16_t>> Updates(const WorldSession::Out& out) {
    std::vector<std::tuple<int32_t, int32_t, int16_t>> updates;
    for (const auto& p : out.payloads) {
        vnet::PacketReader r(p, true);
        if (r.Opcode() == Packets::INVENTORY_SLOT_UPDATE) {
            // Slot and id are read into locals first because C++ leaves the evaluation order of
            // function arguments open; three reads inside one call could swap the fields.
            const int32_t slot = r.ReadInt();
            const int32_t id = r.ReadInt();
            updates.emplace_back(slot, id, r.ReadShort());
        }
    }
    return updates;
}

// Collects each look change as (slot, item id) and checks on the way that it concerns unit 1, the
// local player of Script(), and ends in a zero short. An item id of 0 means the slot now shows
// nothing.
std::vector<std::pair<int32_t, int32_t>> Visuals(const WorldSession::Out& out) {
    std::vector<std::pair<int32_t, int32_t>> visuals;
    for (const auto& p : out.payloads) {
        vnet::PacketReader r(p, true);
        if (r.Opcode() == Packets::EQUIPMENT_VISUAL_UPDATE) {
            EXPECT_EQ(r.ReadInt(), 1);
            const int32_t slot = r.ReadByte();
            visuals.emplace_back(slot, r.ReadInt());
            EXPECT_EQ(r.ReadShort(), 0);
        }
    }
    return visuals;
}

TEST(WorldItemsTest, TheOwnInfoCarriesEveryOwnedSlotAndTheCoinsFollow) {
    WorldSession world(Script());
    const auto out = Send(world, Packets::GAME_START);
    vnet::PacketReader info(out.payloads[0], true);
    ASSERT_EQ(info.Opcode(), Packets::MYINFO);
    const auto& bytes = out.payloads[0];
    // The records are the last 50 * 21 bytes before the two expiries, the companion time and the lock.
    const std::size_t tail = 4 + 4 + 2 + 1;
    // The records are found from the end, so the fields before them may change length without
    // breaking this. One record is 4 + 2 + 2 + 1 + 4 + 8 = 21 bytes, which gives 1050 bytes for 50
    // slots.
    const std::size_t records = bytes.size() - tail - 50 * 21;
    // Starts four bytes early to take in the record count. The slice has no opcode in front, hence
    // false.
    vnet::PacketReader at(std::vector<uint8_t>(bytes.begin() + static_cast<long>(records) - 4, bytes.end()),
                          false);
    EXPECT_EQ(at.ReadInt(), 50);
    for (int slot = 0; slot < 50; ++slot) {
        const int32_t id = at.ReadInt();
        const int16_t count = at.ReadShort();
        // The unchecked fields still have to be read, or the serial and all later records would be
        // read from the wrong offset.
        at.ReadShort();
        at.ReadByte();
        at.ReadInt();
        const uint64_t serial = at.ReadULong();
        const int32_t want = slot == 14   ? 120110000
                             : slot == 16 ? 389010000
                             : slot == 1  ? 210110000
                             : slot == 20 ? 230110000
                                          : 0;
        EXPECT_EQ(id, want) << slot;
        if (slot == 16) {
            EXPECT_EQ(count, 5);
        }
        if (slot == 14) {
            EXPECT_EQ(serial, 9u);
        }
    }
    bool coins = false;
    for (const auto& p : out.payloads) {
        vnet::PacketReader r(p, true);
        // The reads run left to right and stop at the first mismatch, so on a match the reader
        // stands right at the value. Each payload has its own reader, so a half-read one disturbs
        // nothing.
        if (r.Opcode() == Packets::FIELD_CHANGED && r.ReadInt() == -1 && r.ReadInt() == 18) {
            coins = r.ReadInt() == 125000;
        }
    }
    EXPECT_TRUE(coins);
}

TEST(WorldItemsTest, SwapsTheWearListsAllowAreAnsweredWithBothSlotsAndTheLook) {
    // A refused swap is still answered: its updates restate both slots as they stand, and its
    // visuals stay empty. The order counts, with the source slot before the target.
    struct Case {
        const char* what;
        int32_t from, to;
        std::vector<std::tuple<int32_t, int32_t, int16_t>> updates;
        std::vector<std::pair<int32_t, int32_t>> visuals;
    };
    // Both directions of a swap must be allowed. In the fourth case the helmet could go into the
    // bag, but the boots would land in slot 1 while their list names only 13, so neither item
    // moves.
    const Case cases[] = {
        {"a sword into the right hand", 14, 6, {{14, 0, 0}, {6, 120110000, 1}}, {{6, 120110000}}},
        {"a sword onto the head: refused", 14, 1, {{14, 120110000, 1}, {1, 210110000, 1}}, {}},
        {"a helmet into the bag", 1, 30, {{1, 0, 0}, {30, 210110000, 1}}, {{1, 0}}},
        {"boots in the bag swapped with the helmet: refused",
         1,
         20,
         {{1, 210110000, 1}, {20, 230110000, 1}},
         {}},
        {"a potion into another bag slot", 16, 17, {{16, 0, 0}, {17, 389010000, 5}}, {}},
        {"from an empty slot: refused", 15, 17, {{15, 0, 0}, {17, 0, 0}}, {}},
    };
    for (const Case& c : cases) {
        // A fresh world for each case keeps one swap from changing the slots the next one starts
        // from.
        WorldSession world(Script());
        const auto out = Send(world, Packets::INVENTORY_SLOT_SWAP, int32_t{1}, c.from, int32_t{1}, c.to);
        EXPECT_EQ(Updates(out), c.updates) << c.what;
        EXPECT_EQ(Visuals(out), c.visuals) << c.what;
    }
    WorldSession world(Script());
    // The same request with 2 instead of 1 before the source slot: nothing moves, yet two slot
    // updates still come back.
    const auto other =
        Send(world, Packets::INVENTORY_SLOT_SWAP, int32_t{2}, int32_t{14}, int32_t{1}, int32_t{15});
    EXPECT_EQ(world.Slot(14).id, 120110000) << "only the bag's own slots move";
    EXPECT_EQ(Updates(other).size(), 2u);
}

TEST(WorldItemsTest, ArrangeRemoveAndScrollsChangeTheSlotsTheyName) {
    WorldSession world(Script());
    // Arranging closes the gaps in the bag and keeps the order: the sword stays in 14, the potions
    // go from 16 to 15 and the boots from 20 to 16. The steps below count on the potions being in
    // 15.
    const auto arranged = Send(world, Packets::INVENTORY_SLOT_ARRANGE);
    EXPECT_EQ(world.Slot(15).id, 389010000);
    EXPECT_EQ(world.Slot(16).id, 230110000);
    EXPECT_EQ(world.Slot(20).id, 0);
    EXPECT_FALSE(Updates(arranged).empty());

    const auto used = Send(world, Packets::USE_SCROLL, int32_t{0}, int32_t{490010}, int32_t{1},
                           int32_t{389010000}, uint8_t{15});
    EXPECT_EQ(Updates(used), (std::vector<std::tuple<int32_t, int32_t, int16_t>>{{15, 389010000, 4}}));
    // The id names the sword while slot 15 holds potions, so the count stays at 4 and a single
    // update answers the request.
    const auto wrong = Send(world, Packets::USE_SCROLL, int32_t{0}, int32_t{490010}, int32_t{1},
                            int32_t{120110000}, uint8_t{15});
    EXPECT_EQ(world.Slot(15).count, 4) << "a scroll the slot does not hold is refused";
    EXPECT_EQ(Updates(wrong).size(), 1u);

    // Taking 4 of the 4 left empties the slot, which is reported as id 0 and count 0.
    const auto removed =
        Send(world, Packets::INVENTORY_ITEM_REMOVE, uint8_t{15}, int32_t{389010000}, int32_t{4});
    EXPECT_EQ(Updates(removed), (std::vector<std::tuple<int32_t, int32_t, int16_t>>{{15, 0, 0}}));
    // The same removal again finds the slot empty and gets no slot update, unlike a refused swap
    // or scroll.
    const auto none =
        Send(world, Packets::INVENTORY_ITEM_REMOVE, uint8_t{15}, int32_t{389010000}, int32_t{4});
    EXPECT_TRUE(Updates(none).empty());
}

TEST(WorldItemsTest, AScriptWithABadItemNamesIt) {
    for (const char* bad :
         {R"({"items": [{"slot": 60, "id": 1}]})", R"({"items": [{"slot": 3}, {"slot": 3}]})",
          R"({"items": [{"slot": 3, "wear": 6}]})", R"({"items": {}})"}) {
        // Each text is well-formed JSON, so the throw has to come from WorldScript::Parse; a
        // syntax error would raise the JSON library's own exception type and fail the check.
        EXPECT_THROW(WorldScript::Parse(nlohmann::json::parse(bad), "test"), ScenarioError) << bad;
    }
}

}  // namespace
}  // namespace testserver
