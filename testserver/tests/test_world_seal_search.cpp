// The local game server's item seal desk (the seal code, seals and unseals for the fee, and the
// refusals) and its merchant item search (every stall's goods after a clear marker).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "net/PacketReader.h"
#include "net/PacketWriter.h"
#include "net/Packets.h"
#include "testserver/world/WorldSession.h"

namespace testserver {
namespace {

using vnet::Packets;

// Both ids also stand as literals in the JSON of Entered() and must be kept equal to them.
constexpr int32_t kShield = 160110000;
constexpr int32_t kPotion = 389010000;

// Returns a world in which the player has already entered, so tests can start with their own
// request. The answer to GAME_START is dropped. The coins are spliced into the JSON text as
// digits, between two raw strings.
WorldSession Entered(int32_t coins) {
    WorldSession world(WorldScript::Parse(nlohmann::json::parse(R"({
        "local": {"id": 1, "name": "Hero", "coins": )" + std::to_string(coins) +
                                                                R"(},
        "items": [{"slot": 15, "id": 160110000}, {"slot": 16, "id": 389010000, "count": 20}],
        "seal": {"code": "246810", "fee": 1000000},
        "slaves": [
            {"id": 7001, "owner": "Mira", "position": [0, 0, 0],
             "goods": [{"slot": 0, "id": 389010000, "count": 20, "price": 150, "serial": 9},
                       {"slot": 4, "id": 160110000, "count": 1, "duration": 30, "price": 9000}]},
            {"id": 7002, "owner": "Bran", "position": [5, 0, 0], "goods": []}
        ]
    })"),
                                          "test"));
    vnet::PacketWriter w(Packets::GAME_START);
    vnet::PacketReader r(w.ToArray(), true);
    world.OnClientPayload(Packets::GAME_START, r, 0);
    return world;
}

template <class... V>
WorldSession::Out Send(WorldSession& world, uint16_t opcode, const V&... values) {
    vnet::PacketWriter w(opcode);
    (w.WriteObject(values), ...);
    const std::vector<uint8_t> bytes = w.ToArray();
    vnet::PacketReader r(bytes, true);
    return world.OnClientPayload(opcode, r, 0);
}

// The last ITEM_SEAL answer: (sub-opcode, bool).
std::pair<int32_t, bool> SealAnswer(const WorldSession::Out& out) {
    // The -1 stays if no ITEM_SEAL payload came, so a missing answer cannot pass for a refusal:
    // every expected pair has a sub-opcode of 1, 2 or 3.
    std::pair<int32_t, bool> answer{-1, false};
    for (const auto& p : out.payloads) {
        vnet::PacketReader r(p, true);
        if (r.Opcode() == Packets::ITEM_SEAL) {
            const int32_t sub = r.ReadInt();
            answer = {sub, r.ReadBool()};
        }
    }
    return answer;
}

// Sub-opcode 0 submits the code and is answered with 1; 2 seals and 3 unseals, each answered with
// its own number. An accepted code stays in force for the requests that follow, so the order of
// the steps matters.
TEST(WorldSeal, ACodeIsCheckedThenSealsAndUnsealsCostTheFee) {
    WorldSession world = Entered(2500000);
    // Item, slot and coins are all in order here; only the code has not been given yet.
    EXPECT_EQ(SealAnswer(Send(world, Packets::ITEM_SEAL, int32_t{2}, kShield, int32_t{15})),
              std::make_pair(2, false))
        << "no seal before a code is accepted";
    EXPECT_EQ(SealAnswer(Send(world, Packets::ITEM_SEAL, int32_t{0}, std::string("111111"))),
              std::make_pair(1, false));
    const auto accepted = Send(world, Packets::ITEM_SEAL, int32_t{0}, std::string("246810"));
    EXPECT_EQ(SealAnswer(accepted), std::make_pair(1, true));
    for (const std::string& line : accepted.lines) {
        EXPECT_EQ(line.find("246810"), std::string::npos) << "the code is never printed";
    }

    // The flag is read from slot 15 after each case, even when the request names another slot,
    // which shows that a refusal leaves the shield alone.
    struct Case {
        int32_t sub, item, slot;
        bool ok;
        uint8_t flagAfter;
    };
    // The cases share one world and build on each other. Of 2,500,000 coins the first seal leaves
    // 1,500,000 and the unseal 500,000, so the last seal fails on the fee of 1,000,000.
    const Case cases[] = {
        {3, kShield, 15, false, 0},                              // not sealed yet
        {2, kPotion, 15, false, 0},                              // the slot holds another item
        {2, kShield, 40, false, 0},                              // an empty bag slot
        {2, kShield, 99, false, 0},                              // outside the bag
        {2, kShield, 15, true, 1},  {2, kShield, 15, false, 1},  // sealed already
        {3, kShield, 15, true, 0},  {2, kShield, 15, false, 0},  // 500,000 coins left: too few
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SealAnswer(Send(world, Packets::ITEM_SEAL, c.sub, c.item, c.slot)),
                  std::make_pair(c.sub, c.ok))
            << c.sub << " " << c.item << " " << c.slot;
        EXPECT_EQ(world.Slot(15).flag, c.flagAfter);
    }
    // Two successful requests were paid for; the refused ones cost nothing.
    EXPECT_EQ(world.Coins(), 500000);
}

TEST(WorldMerchantSearch, TheListFollowsAClearMarkerAndNamesOnlyStallsWithGoods) {
    WorldSession world = Entered(0);
    const auto out = Send(world, Packets::MERCHANT_ITEM_SEARCH, int32_t{0});
    // Two payloads with the same opcode: the marker carries -1 where the list carries its number
    // of stalls.
    ASSERT_EQ(out.payloads.size(), 2u);
    vnet::PacketReader clear(out.payloads[0], true);
    EXPECT_EQ(clear.Opcode(), Packets::MERCHANT_ITEM_SEARCH);
    EXPECT_EQ(clear.ReadInt(), 0);
    EXPECT_EQ(clear.ReadShort(), -1);

    vnet::PacketReader list(out.payloads[1], true);
    EXPECT_EQ(list.ReadInt(), 0);
    // One stall, not two: Bran's goods are empty, so the answer leaves 7002 out.
    ASSERT_EQ(list.ReadShort(), 1);
    EXPECT_EQ(list.ReadInt(), 7001);
    EXPECT_EQ(list.ReadString(), "Mira");
    // Two goods follow, each as id, count, duration, price and serial, in the order the script
    // gives them.
    ASSERT_EQ(list.ReadByte(), 2);
    EXPECT_EQ(list.ReadInt(), kPotion);
    EXPECT_EQ(list.ReadShort(), 20);
    // The script sets no duration for the potions, which goes out as 0.
    EXPECT_EQ(list.ReadShort(), 0);
    EXPECT_EQ(list.ReadInt(), 150);
    EXPECT_EQ(list.ReadULong(), 9u);
    EXPECT_EQ(list.ReadInt(), kShield);
    EXPECT_EQ(list.ReadShort(), 1);
    EXPECT_EQ(list.ReadShort(), 30);
    EXPECT_EQ(list.ReadInt(), 9000);
    // The script gives this item no serial, so the value is not checked, but it has to be read for
    // the test of the remaining bytes to reach 0.
    list.ReadULong();
    EXPECT_EQ(list.Remaining(), 0u);

    // Sub-opcode 2 names a stall to go to. It sends the client nothing and only leaves a line in
    // the session's output.
    const auto move = Send(world, Packets::MERCHANT_ITEM_SEARCH, int32_t{2}, int32_t{7001});
    EXPECT_TRUE(move.payloads.empty());
    ASSERT_EQ(move.lines.size(), 1u);
    EXPECT_NE(move.lines[0].find("go to stall 7001"), std::string::npos);
}

}  // namespace
}  // namespace testserver
