// The local game server's anvil: quotes, previews and upgrades by the world's rules, the slot
// updates and coins a run costs, the anvil's effect, and the refusals of requests whose bag slots
// do not hold what they name.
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

// These ids are repeated as plain numbers inside the JSON of Entered and the dismember test, since
// a raw string cannot refer to a constant. Change both places together, or the slots named in the
// requests no longer match the bag.
constexpr int32_t kAxe = 130110000;
constexpr int32_t kScroll = 379021000;
constexpr int32_t kRing = 330110000;
constexpr int32_t kRingScroll = 379159000;

// Builds a session from a script and sends it GAME_START, so the tests begin with a player already
// in the game. The raw string is cut in two so that `coins` can be spliced in as a number. The
// default of 2000000 pays for one axe upgrade at 1500000 but not for two.
WorldSession Entered(int32_t coins = 2000000) {
    WorldSession world(WorldScript::Parse(nlohmann::json::parse(R"({
        "local": {"id": 1, "name": "Hero", "coins": )" + std::to_string(coins) +
                                                                R"(},
        "items": [
            {"slot": 21, "id": 130110000},
            {"slot": 18, "id": 379021000, "count": 3},
            {"slot": 22, "id": 120110000},
            {"slot": 23, "id": 330110000}, {"slot": 24, "id": 330110000}, {"slot": 25, "id": 330110000},
            {"slot": 26, "id": 379159000, "count": 1}
        ],
        "upgrades": [
            {"item": 130110000, "rate": 2500, "cost": 1500000, "result": 130110001},
            {"item": 120110000, "rate": 100, "cost": 1000, "result": 0},
            {"item": 330110000, "rate": 5000, "cost": 250000, "result": 330110001, "preview": 330110009}
        ]
    })"),
                                          "test"));
    vnet::PacketWriter w(Packets::GAME_START);
    vnet::PacketReader r(w.ToArray(), true);
    world.OnClientPayload(Packets::GAME_START, r, 0);
    return world;
}

// Keeps the raw payloads next to their decoded form: `opcodes` shows the order in which they were
// sent, and AnvilEffect reads `payloads` again.
struct Answer {
    std::vector<std::vector<uint8_t>> payloads;
    std::vector<int32_t> opcodes;
    // The ITEM_UPGRADE reply: the sub-opcode, then what follows it as ints (ok as 0 or 1).
    std::vector<int32_t> reply;
};

// Sends one ITEM_UPGRADE request and decodes the answer. Each named place goes out as a slot byte
// and an id int; an unused place is sent as {0, 0} instead of being left out, so the layout stays
// fixed. The quote subs 0 and 1 carry no flag, so `preview` stays empty for them, while the run
// subs 2 and 3 end with it: true asks for a preview, false for the real upgrade.
Answer Upgrade(WorldSession& world, int32_t sub, std::vector<std::pair<uint8_t, int32_t>> named,
               std::optional<bool> preview = std::nullopt) {
    vnet::PacketWriter w(Packets::ITEM_UPGRADE);
    w.WriteInt(sub);
    for (const auto& [slot, id] : named) {
        w.WriteByte(slot);
        w.WriteInt(id);
    }
    if (preview) {
        w.WriteBool(*preview);
    }
    vnet::PacketReader r(w.ToArray(), true);
    WorldSession::Out out = world.OnClientPayload(Packets::ITEM_UPGRADE, r, 0);
    Answer answer;
    answer.payloads = out.payloads;
    for (const auto& p : out.payloads) {
        vnet::PacketReader pr(p, true);
        answer.opcodes.push_back(pr.Opcode());
        if (pr.Opcode() == Packets::ITEM_UPGRADE) {
            const int32_t replySub = pr.ReadInt();
            answer.reply.push_back(replySub);
            // Replies 4 and 5 answer previews and hold the shown item id directly after the
            // sub-opcode. The other replies have an ok bool there, and reading it as part of an
            // int would shift the values after it.
            if (replySub != 4 && replySub != 5) {
                answer.reply.push_back(pr.ReadBool() ? 1 : 0);
            }
            while (pr.Remaining() >= 4) {
                answer.reply.push_back(pr.ReadInt());
            }
        }
    }
    return answer;
}

// Returns -1 when no MAGIC_ANVIL payload was sent, so that a missing effect cannot pass for 0, the
// value expected on success.
int32_t AnvilEffect(const Answer& answer) {
    for (const auto& p : answer.payloads) {
        vnet::PacketReader r(p, true);
        if (r.Opcode() == Packets::MAGIC_ANVIL) {
            return r.ReadInt();
        }
    }
    return -1;
}

TEST(WorldAnvilTest, QuotesAndPreviewsChangeNothing) {
    WorldSession world = Entered();
    // The expected reply reads as sub 0, ok, then the axe rule's rate 2500 and cost 1500000.
    EXPECT_EQ(Upgrade(world, 0, {{21, kAxe}, {18, kScroll}, {0, 0}}).reply,
              (std::vector<int32_t>{0, 1, 2500, 1500000}));
    // A preview of sub 2 is answered as sub 4. The axe's rule has no "preview" entry, so the item
    // shown is its "result".
    EXPECT_EQ(Upgrade(world, 2, {{21, kAxe}, {18, kScroll}, {0, 0}}, true).reply,
              (std::vector<int32_t>{4, 130110001}));
    EXPECT_EQ(world.Slot(21).id, kAxe);
    EXPECT_EQ(world.Slot(18).count, 3);
}

TEST(WorldAnvilTest, ARunTakesTheScrollAndCoinsAndTurnsOrBreaksTheItem) {
    struct Case {
        const char* what;
        int32_t slot;
        int32_t item;
        int32_t becomes;
        int32_t effect;
    };
    // The outcome comes from the rule's "result", not from its rate: the axe succeeds at 2500, and
    // item 120110000 breaks because its result is 0. A broken item still gets an ok reply, with 0
    // as the id it became.
    for (const Case& c : {Case{"success", 21, kAxe, 130110001, 0}, Case{"broken", 22, 120110000, 0, 1}}) {
        SCOPED_TRACE(c.what);
        WorldSession world = Entered();
        const Answer answer =
            Upgrade(world, 2, {{static_cast<uint8_t>(c.slot), c.item}, {18, kScroll}, {0, 0}}, false);
        // front() on an empty vector is undefined, so the test has to stop here if nothing was
        // answered.
        ASSERT_FALSE(answer.opcodes.empty());
        EXPECT_EQ(answer.opcodes.front(), Packets::ITEM_UPGRADE) << "the reply comes before the slot updates";
        EXPECT_EQ(answer.reply, (std::vector<int32_t>{2, 1, c.becomes}));
        EXPECT_EQ(world.Slot(c.slot).id, c.becomes);
        EXPECT_EQ(world.Slot(18).count, 2);
        EXPECT_EQ(AnvilEffect(answer), c.effect);
    }
}

TEST(WorldAnvilTest, RequestsThatDoNotMatchTheBagAreRefused) {
    struct Case {
        const char* what;
        int32_t sub;
        std::vector<std::pair<uint8_t, int32_t>> named;
        int32_t coins = 2000000;
    };
    // Each row fails for one reason. The scroll named as the item really is in slot 18, so just
    // the missing rule can refuse it. Slot 23 does hold a ring, so checking each place alone would
    // accept it three times; the slots must also differ. With 10 coins the axe request is
    // otherwise valid, but its cost is 1500000.
    const std::vector<Case> cases = {
        {"the slot holds another item", 2, {{22, kAxe}, {18, kScroll}, {0, 0}}},
        {"a slot outside the bag", 0, {{200, kAxe}, {18, kScroll}, {0, 0}}},
        {"no scroll", 0, {{21, kAxe}, {0, 0}, {0, 0}}},
        {"an item without a rule", 0, {{18, kScroll}, {18, kScroll}, {0, 0}}},
        {"too few coins", 2, {{21, kAxe}, {18, kScroll}, {0, 0}}, 10},
        {"one ring named three times", 1, {{23, kRing}, {23, kRing}, {23, kRing}, {26, kRingScroll}, {0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each row keeps the checks on slots 21 and 18 independent of the rows
        // before.
        WorldSession world = Entered(c.coins);
        const Answer answer =
            Upgrade(world, c.sub, c.named, c.sub == 2 ? std::optional<bool>(false) : std::nullopt);
        EXPECT_EQ(answer.reply, (std::vector<int32_t>{c.sub, 0}));
        EXPECT_EQ(answer.opcodes.size(), 1u) << "nothing else changes";
        EXPECT_EQ(world.Slot(21).id, kAxe);
        EXPECT_EQ(world.Slot(18).count, 3);
    }
}

TEST(WorldAnvilTest, ThreeRingsAndTheirScrollMakeOneBetterRing) {
    WorldSession world = Entered();
    const std::vector<std::pair<uint8_t, int32_t>> named = {
        {23, kRing}, {24, kRing}, {25, kRing}, {26, kRingScroll}, {0, 0}};
    EXPECT_EQ(Upgrade(world, 1, named).reply, (std::vector<int32_t>{1, 1, 5000, 250000}));
    // The ring rule has its own "preview", so the id shown is 330110009 while the run below gives
    // 330110001. The preview must leave the rings and the scroll in place, because the run names
    // the same slots.
    EXPECT_EQ(Upgrade(world, 3, named, true).reply, (std::vector<int32_t>{5, 330110009}));
    EXPECT_EQ(Upgrade(world, 3, named, false).reply, (std::vector<int32_t>{3, 1, 330110001}));
    // The better ring takes the first named slot, and the other two empty. Slot 26 empties as
    // well, because it held a single scroll.
    EXPECT_EQ(world.Slot(23).id, 330110001);
    EXPECT_EQ(world.Slot(24).id, 0);
    EXPECT_EQ(world.Slot(25).id, 0);
    EXPECT_EQ(world.Slot(26).id, 0);
}

// The first int after the sub-opcode of each reply of `opcode`, and the bools before it, as ints.
std::vector<int32_t> Replies(const WorldSession::Out& out, uint16_t opcode) {
    std::vector<int32_t> values;
    for (const auto& p : out.payloads) {
        vnet::PacketReader r(p, true);
        if (r.Opcode() == opcode) {
            values.push_back(r.ReadInt());
            while (r.Remaining() > 0) {
                // Takes four bytes at a time and single bytes at the end, without knowing the
                // fields. A bool with three or more bytes after it is therefore read as the low
                // byte of a mixed int, which is why the fast upgrade test masks with 0xff.
                values.push_back(r.Remaining() >= 4 ? r.ReadInt() : r.ReadByte());
            }
        }
    }
    return values;
}

// Writes the values from left to right. The packet's layout follows from the argument types, so
// callers spell out widths such as int32_t{0} and pass slots as uint8_t.
template <class... V>
WorldSession::Out Send(WorldSession& world, uint16_t opcode, const V&... values) {
    vnet::PacketWriter w(opcode);
    (w.WriteObject(values), ...);
    vnet::PacketReader r(w.ToArray(), true);
    return world.OnClientPayload(opcode, r, 0);
}

TEST(WorldAnvilTest, TheFastUpgradeAnswersEachItemByItsRuleAndRefusesAStaleSlot) {
    WorldSession world = Entered();
    struct Case {
        const char* what;
        int32_t id;
        uint8_t slot;
        bool ok;
        int32_t after;
    };
    // The rows share one world and their order matters: the stale request must leave 120110000 in
    // slot 22 for the last row to break. In this request the id comes before the slot, the reverse
    // of ITEM_UPGRADE.
    for (const Case& c :
         {Case{"stale", kAxe, 22, false, 120110000}, Case{"upgraded", kAxe, 21, true, 130110001},
          Case{"broken", 120110000, 22, true, 0}}) {
        SCOPED_TRACE(c.what);
        const WorldSession::Out out = Send(world, Packets::ITEM_UPGRADE_FAST, int32_t{0}, c.id, c.slot);
        const auto replies = Replies(out, Packets::ITEM_UPGRADE_FAST);
        ASSERT_GE(replies.size(), 2u);
        EXPECT_EQ(replies[0], 1);
        EXPECT_EQ(replies[1] & 0xff, c.ok ? 1 : 0);
        EXPECT_EQ(world.Slot(c.slot).id, c.after);
    }
}

TEST(WorldAnvilTest, TheDismemberOffersItsListAndBreaksOnlyListedItemsInTheirSlots) {
    WorldSession world(WorldScript::Parse(nlohmann::json::parse(R"({
        "local": {"coins": 100000},
        "items": [{"slot": 23, "id": 330110000}, {"slot": 24, "id": 120110000}],
        "dismember": {"items": [330110000], "price": 25000, "rewards": [[389010000, 3, 2500]]}
    })"),
                                          "test"));
    EXPECT_FALSE(Replies(Send(world, Packets::ITEM_DISMEMBER, int32_t{0}), Packets::ITEM_DISMEMBER).empty());
    struct Case {
        const char* what;
        int32_t id;
        uint8_t slot;
        bool accepted;
    };
    // The first row names an item that is in its slot but not on the list, the second a listed
    // item that is not in slot 24. The accepted row comes last.
    for (const Case& c : {Case{"not listed", 120110000, 24, false}, Case{"stale", kRing, 24, false},
                          Case{"listed", kRing, 23, true}}) {
        SCOPED_TRACE(c.what);
        const WorldSession::Out out = Send(world, Packets::ITEM_DISMEMBER, int32_t{2}, c.id, c.slot);
        vnet::PacketReader r(out.payloads.at(0), true);
        EXPECT_EQ(r.ReadInt(), 2);
        EXPECT_EQ(r.ReadBool(), c.accepted);
    }
    EXPECT_EQ(world.Slot(23).id, 0);
    // Slot 23 has just been emptied too, but 14 comes first. Lower slots are also empty in this
    // script and are passed over.
    EXPECT_EQ(world.Slot(14).id, 389010000) << "the reward goes into the first empty bag slot";
}

TEST(WorldAnvilTest, ABadUpgradeRuleIsNamed) {
    try {
        // The second argument of Parse names the source and opens the error text, followed by the
        // path to the rule with its index from 0.
        WorldScript::Parse(nlohmann::json::parse(R"({"upgrades": [{"item": 1, "rate": 20000}]})"),
                           "anvil.json");
        FAIL() << "a rate above 10000 was taken";
    } catch (const ScenarioError& e) {
        EXPECT_NE(std::string(e.what()).find("anvil.json: world.upgrades[0]"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace testserver
