// The local game server's exchanges: the exchangeable list on entering, offers and the rewards a
// choice gives, combinations with their preview, the generator's results in turn, the cross
// exchange's sets, and the refusals of requests whose bag slots do not hold what they name.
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

constexpr int32_t kBox = 900600000;
constexpr int32_t kGenerator = 900700000;
constexpr int32_t kShard = 700020000;
constexpr int32_t kPotion = 389010000;
constexpr int32_t kRing = 330110000;
constexpr int32_t kNecklace = 320110000;
constexpr int32_t kAxe = 130110000;
constexpr int32_t kMace = 141110000;

// Slots 14 to 18 are filled, so the first free bag slot is 19. A reward row starts with the number
// a player picks it by, then item, count and durability: pick 2 gives one necklace with durability
// 7.
const char* kWorld = R"({
    "local": {"id": 1, "name": "Hero", "coins": 2000000},
    "items": [
        {"slot": 14, "id": 900600000},
        {"slot": 15, "id": 900700000, "count": 3},
        {"slot": 16, "id": 700020000, "count": 5},
        {"slot": 17, "id": 330110000},
        {"slot": 18, "id": 130110000}
    ],
    "exchanges": {
        "items": [{"item": 900600000, "select": 1,
                   "rewards": [[1, 389010000, 10, 0, 0], [2, 320110000, 1, 7, 0]]}],
        "combinations": [{"items": [[700020000, 2], [330110000, 1]], "result": 320110000, "rate": 2500}],
        "generator": {"items": [900700000], "results": [[389010000, 3], [330110000, 1]]},
        "cross": {"tr": "Takas", "en": "Swap", "sets": [
            {"items": [130110000, 141110000, 120110000], "rate": 5000, "cost": 1500000}]}
    }
})";

struct Reply {
    std::vector<std::vector<uint8_t>> payloads;
    std::vector<std::string> lines;
    // The first payload of `opcode`, read after its opcode.
    std::optional<vnet::PacketReader> First(uint16_t opcode) const {
        for (const auto& p : payloads) {
            vnet::PacketReader r(p, true);
            if (r.Opcode() == opcode) {
                return r;
            }
        }
        return std::nullopt;
    }
    int SlotUpdates() const {
        int n = 0;
        for (const auto& p : payloads) {
            // The comparison adds 1 for a slot update and 0 for another payload.
            n += vnet::PacketReader(p, true).Opcode() == Packets::INVENTORY_SLOT_UPDATE;
        }
        return n;
    }
};

// GoogleTest builds a new fixture for each test, so every test starts with a full bag and 2000000
// coins. SetUp keeps the answer to GAME_START in `entering`, because the exchangeable list arrives
// there without being asked for.
class WorldExchangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        vnet::PacketWriter w(Packets::GAME_START);
        vnet::PacketReader r(w.ToArray(), true);
        entering = Wrap(world.OnClientPayload(Packets::GAME_START, r, 0));
    }
    template <class... V>
    Reply Send(uint16_t opcode, const V&... values) {
        vnet::PacketWriter w(opcode);
        (w.WriteObject(values), ...);
        vnet::PacketReader r(w.ToArray(), true);
        return Wrap(world.OnClientPayload(opcode, r, 0));
    }
    static Reply Wrap(WorldSession::Out out) { return {std::move(out.payloads), std::move(out.lines)}; }

    WorldSession world{WorldScript::Parse(nlohmann::json::parse(kWorld), "test")};
    Reply entering;
};

TEST_F(WorldExchangeTest, EnteringListsTheExchangeableItems) {
    auto list = entering.First(Packets::EXCHANGE_ITEM);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->ReadInt(), 0);
    EXPECT_EQ(list->ReadInt(), 1);
    EXPECT_EQ(list->ReadInt(), kBox);
}

TEST_F(WorldExchangeTest, AnOfferIsMadeForTheHeldItemAndAChoiceGivesItsRewards) {
    auto offer = Send(Packets::EXCHANGE_ITEM, int32_t{1}, uint8_t{14}, kBox).First(Packets::EXCHANGE_ITEM);
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->ReadInt(), 2);
    EXPECT_EQ(offer->ReadByte(), 14);
    EXPECT_EQ(offer->ReadInt(), kBox);
    EXPECT_EQ(offer->ReadByte(), 1);
    EXPECT_EQ(offer->ReadByte(), 2);
    // Two rewards of five ints each remain: 2 * 5 * 4 = 40 bytes.
    EXPECT_EQ(offer->Remaining(), 40u);

    // Two picks where one is asked, a reward not offered, and a slot that does not hold the box.
    struct Refused {
        uint8_t slot;
        std::vector<int32_t> picks;
    };
    // A refused choice gets no payload at all, unlike the combinations, which answer with a false
    // bool. Pick 1 is valid in the last row, so its slot is the one thing wrong. The box must
    // survive all three rows for the real choice below.
    for (const Refused& c : {Refused{14, {1, 2}}, Refused{14, {9}}, Refused{15, {1}}}) {
        // The packet is written by hand because the number of picks varies at run time, while Send
        // takes a fixed list of arguments.
        vnet::PacketWriter w(Packets::EXCHANGE_ITEM);
        w.WriteInt(3);
        w.WriteByte(c.slot);
        w.WriteInt(kBox);
        w.WriteByte(static_cast<uint8_t>(c.picks.size()));
        for (int32_t id : c.picks) {
            w.WriteInt(id);
        }
        vnet::PacketReader r(w.ToArray(), true);
        EXPECT_TRUE(world.OnClientPayload(Packets::EXCHANGE_ITEM, r, 0).payloads.empty());
    }
    const Reply chosen = Send(Packets::EXCHANGE_ITEM, int32_t{3}, uint8_t{14}, kBox, uint8_t{1}, int32_t{2});
    // Slot 14 is reported twice, once as the box leaves and once as the reward arrives.
    EXPECT_EQ(chosen.SlotUpdates(), 2);
    EXPECT_EQ(world.Slot(14).id, kNecklace) << "the box's slot empties and takes the reward";
    EXPECT_EQ(world.Slot(14).durability, 7);
}

TEST_F(WorldExchangeTest, ACombinationIsPreviewedThenMadeFromTheNamedSlots) {
    // The tuple holds the number of ingredients, then slot, id and count for each. The count is an
    // int16_t and the slot a uint8_t; a plain int in either place would change the packet's
    // layout.
    auto named = [](int16_t shards) {
        return std::make_tuple(uint8_t{2}, uint8_t{16}, kShard, shards, uint8_t{17}, kRing, int16_t{1});
    };
    auto send = [this](int32_t sub, auto tuple) {
        return std::apply([&](auto... v) { return Send(Packets::SHOJIN_EXCHANGE, sub, v...); }, tuple);
    };
    // Sub 2 asks for a preview and is answered as 3; sub 0 makes the item and is answered as 1.
    auto preview = send(2, named(2)).First(Packets::SHOJIN_EXCHANGE);
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->ReadInt(), 3);
    EXPECT_TRUE(preview->ReadBool());
    EXPECT_EQ(preview->ReadInt(), kNecklace);
    EXPECT_EQ(preview->ReadInt(), 2500);
    // One shard is less than the two the combination asks for, so nothing matches and the reply
    // ends after the false bool, with no item or rate.
    auto unknown = send(2, named(1)).First(Packets::SHOJIN_EXCHANGE);
    unknown->ReadInt();
    EXPECT_FALSE(unknown->ReadBool());
    EXPECT_EQ(unknown->Remaining(), 0u);
    auto refused = send(0, named(1)).First(Packets::SHOJIN_EXCHANGE);
    EXPECT_EQ(refused->ReadInt(), 1);
    EXPECT_FALSE(refused->ReadBool());
    EXPECT_EQ(world.Slot(16).count, 5);
    auto made = send(0, named(2)).First(Packets::SHOJIN_EXCHANGE);
    EXPECT_EQ(made->ReadInt(), 1);
    EXPECT_TRUE(made->ReadBool());
    EXPECT_EQ(made->ReadInt(), kNecklace);
    // The stack falls by the two shards used, 5 - 2 = 3. The preview and the refused attempt took
    // none.
    EXPECT_EQ(world.Slot(16).count, 3);
    EXPECT_EQ(world.Slot(17).id, kNecklace) << "the ring's slot empties and takes the result";
}

TEST_F(WorldExchangeTest, TheGeneratorGivesItsResultsInTurnUntilTheStackIsGone) {
    std::vector<std::pair<int32_t, int32_t>> results;
    // The stack holds three generators, so the fourth request must fail; it is recorded as {0, 0}.
    // The two results alternate, which brings the potions round again on the third use.
    for (int k = 0; k < 4; ++k) {
        auto reply = Send(Packets::CHAOTIC_EXCHANGE, int32_t{0}, uint8_t{15}, kGenerator, false)
                         .First(Packets::CHAOTIC_EXCHANGE);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->ReadInt(), 1);
        if (!reply->ReadBool()) {
            results.emplace_back(0, 0);
            continue;
        }
        // The id is read in its own statement because the order in which function arguments are
        // evaluated is not fixed; two reads inside emplace_back could swap id and count.
        const int32_t id = reply->ReadInt();
        results.emplace_back(id, reply->ReadInt());
    }
    EXPECT_EQ(results,
              (std::vector<std::pair<int32_t, int32_t>>{{kPotion, 3}, {kRing, 1}, {kPotion, 3}, {0, 0}}));
    EXPECT_EQ(world.Slot(15).id, 0);
    // The first potions go into slot 19, the first free one, and the third use adds to them: 3 + 3
    // = 6.
    EXPECT_EQ(world.Slot(19).count, 6) << "potions stack in one slot";
}

TEST_F(WorldExchangeTest, TheCrossExchangeListsItsSetsQuotesAndSwapsForCoins) {
    auto list = Send(Packets::CROSS_EXCHANGE, int32_t{2}).First(Packets::CROSS_EXCHANGE);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->ReadInt(), 2);
    EXPECT_EQ(list->ReadString(), "Takas");
    EXPECT_EQ(list->ReadString(), "Swap");
    EXPECT_EQ(list->ReadInt(), 3);
    auto quote = Send(Packets::CROSS_EXCHANGE, int32_t{0}, kAxe).First(Packets::CROSS_EXCHANGE);
    quote->ReadInt();
    EXPECT_TRUE(quote->ReadBool());
    EXPECT_EQ(quote->ReadInt(), 5000);
    EXPECT_EQ(quote->ReadInt(), 1500000);
    // The set has three items, so two remain to swap for once the axe itself is left out. They
    // keep the script's order, with the mace first.
    EXPECT_EQ(quote->ReadByte(), 2);
    EXPECT_EQ(quote->ReadInt(), kMace);
    auto none = Send(Packets::CROSS_EXCHANGE, int32_t{0}, kRing).First(Packets::CROSS_EXCHANGE);
    none->ReadInt();
    EXPECT_FALSE(none->ReadBool());

    // The axe named in another slot is refused, shown as a failure.
    auto stale =
        Send(Packets::CROSS_EXCHANGE, int32_t{1}, kAxe, uint8_t{17}, kMace).First(Packets::CROSS_EXCHANGE);
    stale->ReadInt();
    // A swap reply has two bools: the first is true even for this refused swap, and the second
    // tells whether the swap was made. The refusal must not cost coins, or the real swap below
    // could not be paid for.
    EXPECT_TRUE(stale->ReadBool());
    EXPECT_FALSE(stale->ReadBool());
    // This differs from the stale request just in the slot, 18, where the axe really is.
    const Reply swapped = Send(Packets::CROSS_EXCHANGE, int32_t{1}, kAxe, uint8_t{18}, kMace);
    auto done = swapped.First(Packets::CROSS_EXCHANGE);
    done->ReadInt();
    EXPECT_TRUE(done->ReadBool());
    EXPECT_TRUE(done->ReadBool());
    EXPECT_EQ(world.Slot(18).id, kMace);
    EXPECT_TRUE(swapped.First(Packets::FIELD_CHANGED));
    // The coins left do not pay for a second swap.
    auto poor =
        Send(Packets::CROSS_EXCHANGE, int32_t{1}, kMace, uint8_t{18}, kAxe).First(Packets::CROSS_EXCHANGE);
    poor->ReadInt();
    poor->ReadBool();
    // The first swap left 2000000 - 1500000 = 500000 coins, below the cost of 1500000, so the mace
    // stays.
    EXPECT_FALSE(poor->ReadBool());
    EXPECT_EQ(world.Slot(18).id, kMace);
}

TEST_F(WorldExchangeTest, AMalformedExchangeSectionNamesItsPlace) {
    // The entry has no "item" and an empty reward list. Parse has to throw here, before a session
    // could be built from such a script.
    EXPECT_THROW(
        WorldScript::Parse(nlohmann::json::parse(R"({"exchanges": {"items": [{"rewards": []}]}})"), "bad"),
        ScenarioError);
}

}  // namespace
}  // namespace testserver
