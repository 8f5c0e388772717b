// The zone's extras of a world scenario: hired merchants, camps, the gate and
// newcomer marks sent on entering, and camp changes answered with the list.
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

// Two camps lie in different zones and the newcomer mark falls on id 1, the local player. Both
// session tests build their own WorldSession from this script, so changes made by one are not seen
// by the other.
WorldScript Script() {
    return WorldScript::Parse(nlohmann::json::parse(R"({
        "local": {"id": 1, "name": "Hero"},
        "slaves": [{"id": 7001, "owner": "Mira", "position": [3, 0, -7], "facing": 200,
                    "goods": [{"slot": 4, "id": 389010000, "count": 20, "price": 150, "serial": 9}]}],
        "camps": {"zone": 31, "list": [{"id": 4, "name": "North Camp", "zone": 31},
                                      {"id": 5, "name": "River Camp", "zone": 32}]},
        "gate_open": true,
        "newcomers": [1]
    })"),
                              "test");
}

TEST(WorldZoneFeatures, EnteringSendsTheStallsCampsGateAndMarksAfterTheUnits) {
    WorldSession world(Script());
    vnet::PacketWriter start(Packets::GAME_START);
    vnet::PacketReader r(start.ToArray(), true);
    const WorldSession::Out out = world.OnClientPayload(Packets::GAME_START, r, 0);
    std::vector<uint16_t> tail;
    // Compares just the last four payloads, in order, so what entering sends ahead of them can
    // change without touching this test.
    for (std::size_t i = out.payloads.size() - 4; i < out.payloads.size(); ++i) {
        tail.push_back(vnet::PacketReader(out.payloads[i], true).Opcode());
    }
    EXPECT_EQ(tail, (std::vector<uint16_t>{Packets::SLAVE, Packets::MILITARY_CAMP, Packets::VARROW_GATE_STATE,
                                           Packets::CHICKEN_SYSTEM}));

    vnet::PacketReader stall(out.payloads[out.payloads.size() - 4], true);
    EXPECT_EQ(stall.ReadInt(), 0);
    EXPECT_EQ(stall.ReadInt(), 7001);
    EXPECT_EQ(stall.ReadString(), "Mira");
    // The twelve bytes between the owner's name and the facing are skipped unchecked.
    stall.ReadBytes(12);
    EXPECT_EQ(stall.ReadFloat(), 200.0f);
    // Twelve slots of the basic form; slot 4 holds the potions.
    stall.ReadBytes(4 * 24);
    EXPECT_EQ(stall.ReadInt(), 389010000);
    EXPECT_EQ(stall.ReadInt(), 20);
    stall.ReadInt();
    EXPECT_EQ(stall.ReadInt(), 150);
    EXPECT_EQ(stall.ReadULong(), 9u);
    // Slots 0 to 3 were skipped as 4 * 24 bytes and slot 4 has just been read as four ints and a
    // long, 16 + 8 = 24. Slots 5 to 11 must be all that is left, which also shows that nothing
    // follows the goods.
    EXPECT_EQ(stall.Remaining(), 7u * 24);

    vnet::PacketReader mark(out.payloads.back(), true);
    EXPECT_EQ(mark.ReadInt(), 0);
    EXPECT_EQ(mark.ReadInt(), 1);
    EXPECT_TRUE(mark.ReadBool());
}

TEST(WorldZoneFeatures, ACampChangeIsAnsweredWithTheListSeenFromThatCamp) {
    struct Case {
        int32_t camp;
        int32_t zone;  // 0: no answer
        const char* line;
    };
    // Camp 5 answers with the zone of its own entry, 32. Camp 0 is not in the script's list, yet
    // it is known as Base and answers with the zone of the camps object, 31. Camp 9 is in neither
    // place.
    const Case cases[] = {
        {5, 32, "world: moved to camp River Camp"},
        {0, 31, "world: moved to camp Base"},
        {9, 0, "world: camp change to unknown camp 9 ignored"},
    };
    for (const Case& c : cases) {
        // A new session for each case keeps an earlier camp change from affecting the next one.
        WorldSession world(Script());
        vnet::PacketWriter change(Packets::MILITARY_CAMP);
        change.WriteInt(1);
        change.WriteInt(c.camp);
        vnet::PacketReader r(change.ToArray(), true);
        const WorldSession::Out out = world.OnClientPayload(Packets::MILITARY_CAMP, r, 0);
        ASSERT_EQ(out.lines, (std::vector<std::string>{c.line}));
        if (c.zone == 0) {
            EXPECT_TRUE(out.payloads.empty());
            continue;
        }
        ASSERT_EQ(out.payloads.size(), 1u);
        vnet::PacketReader list(out.payloads[0], true);
        EXPECT_EQ(list.ReadInt(), 0);
        EXPECT_EQ(list.ReadInt(), c.zone);
        // Both camps are listed whichever camp was entered, so the count stays 2 while the zone
        // before it differs.
        EXPECT_EQ(list.ReadByte(), 2);
    }
}

TEST(WorldZoneFeatures, BadEntriesNameTheirPlace) {
    // Each text holds one bad entry and the path the error must name, with the index inside a
    // list. Slot 12 is refused because a stall's twelve slots run from 0 to 11.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"slaves": [{"id": "x"}]})", "world.slaves[0].id"},
        {R"({"slaves": [{"goods": [{"slot": 12}]}]})", "world.slaves[0].goods[0].slot"},
        {R"({"slaves": [{"position": [1, 2]}]})", "world.slaves[0].position"},
        {R"({"camps": [1]})", "world.camps"},
        {R"({"gate_open": 1})", "world.gate_open"},
        {R"({"newcomers": ["a"]})", "world.newcomers"},
    };
    for (const auto& [text, where] : cases) {
        try {
            WorldScript::Parse(nlohmann::json::parse(text), "test");
            ADD_FAILURE() << text;
        } catch (const ScenarioError& e) {
            // Only the path is looked for, so the rest of the message may be reworded freely.
            EXPECT_NE(std::string(e.what()).find(where), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace testserver
