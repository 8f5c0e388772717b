// The loot chest window: what a chest's list shows, the claims it sends and the one claim per
// chest that may be on its way.
#include <gtest/gtest.h>

#include <optional>

#include "engine/Log.h"
#include "items/loot/LootLayout.h"
#include "items/loot/UIDropController.h"
#include "items/tests/WindowFixture.h"
#include "world/interact/LootItemData.h"

namespace game::testing {
namespace {

using vnet::Packets;

// One record of a chest's list. List writes the five fields in this order, so the order is that of
// the packet.
struct Entry {
    int32_t index;
    int32_t id;
    int32_t count;
    int32_t durability;
    int32_t hours;
};

// Feeds chest lists to the loot window as packets and reads back the slots it shows and the claims
// it sends. A list sets the current chest and frees the window for a new claim, so tests call List
// both to open a chest and to answer a claim.
class LootWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        engine::GameObject* root = engine::GameObject::Create("LootInterface");
        {
            engine::Engine::BuildScope scope;
            engine::ui::MakeCanvas(*root, 20);
            loot = BuildLootWindow(*root);
        }
        Frames(2);
        sent.clear();
    }

    void List(const std::string& key, int32_t coins, const std::vector<Entry>& entries,
              std::optional<int32_t> count = std::nullopt) {
        vnet::PacketWriter w(Packets::DROP_LOOT_ITEM_LIST);
        w.WriteString(key);
        w.WriteInt(coins);
        // The count normally matches the records written; a test may pass another one to announce
        // records that are not there.
        w.WriteInt(count.value_or(static_cast<int32_t>(entries.size())));
        for (const Entry& e : entries) {
            for (int32_t v : {e.index, e.id, e.count, e.durability, e.hours}) {
                w.WriteInt(v);
            }
        }
        const std::vector<uint8_t> bytes = w.ToArray();
        vnet::PacketReader r(bytes, true);
        game->HandlePacket(r);
        Frames(2);
    }
    std::vector<UIItemBasev2*> Shown() const {
        std::vector<UIItemBasev2*> out;
        // Hidden slots are passed over, so position i in the result is the i-th visible slot, in
        // the window's own order.
        for (const auto& h : loot->_items) {
            if (h && h->gameObject().activeSelf()) {
                out.push_back(h.get());
            }
        }
        return out;
    }
    // The claims sent, as (key, claim).
    std::vector<std::pair<std::string, int32_t>> Claims() const {
        std::vector<std::pair<std::string, int32_t>> out;
        for (const Sent& s : sent) {
            if (s.opcode == Packets::DROP_LOOT_RECEIVE_ITEM) {
                auto r = s.Reader();
                std::string key = r.ReadString();
                out.emplace_back(key, r.ReadInt());
            }
        }
        return out;
    }

    UIDropController* loot = nullptr;
};

TEST_F(LootWindowTest, AListShowsTheCoinsFirstThenEachEntry) {
    struct Case {
        const char* what;
        int32_t coins;
        std::vector<Entry> entries;
        // (item id, count, durability) of each slot shown, in order.
        std::vector<std::array<int32_t, 3>> shown;
    };
    // Coins are no record of the list but take a slot of their own in front, with the amount as
    // their count. A record with durability 0 shows its count there as well, so 7 potions read (7,
    // 7), while a sword with durability 40 keeps 40.
    const Case cases[] = {
        {"one record, no coins", 0, {{3, items::kSword, 1, 40, 0}}, {{items::kSword, 1, 40}}},
        {"coins alone", 50, {}, {{LootItemData::kCoinsItemID, 50, 0}}},
        {"a stack counted where its durability is 0",
         0,
         {{0, items::kPotion, 7, 0, 0}},
         {{items::kPotion, 7, 7}}},
        {"coins then two records",
         120,
         {{0, items::kPotion, 2, 0, 0}, {1, items::kShield, 1, 40, 0}},
         {{LootItemData::kCoinsItemID, 120, 0}, {items::kPotion, 2, 2}, {items::kShield, 1, 40}}},
    };
    for (const Case& c : cases) {
        List("chest", c.coins, c.entries);
        ASSERT_TRUE(loot->IsShown()) << c.what;
        const auto shown = Shown();
        ASSERT_EQ(shown.size(), c.shown.size()) << c.what;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i]->ItemID(), c.shown[i][0]) << c.what << " slot " << i;
            EXPECT_EQ(shown[i]->ItemCount(), c.shown[i][1]) << c.what << " slot " << i;
            EXPECT_EQ(shown[i]->ItemDuration(), c.shown[i][2]) << c.what << " slot " << i;
        }
    }
}

TEST_F(LootWindowTest, TouchingASlotClaimsItsEntryAndCollectAllClaimsEverything) {
    List("chest-a", 30, {{4, items::kPotion, 2, 0, 0}});
    auto shown = Shown();
    ASSERT_EQ(shown.size(), 2u);
    // Slot 0 holds the coins, so the potion is slot 1. The claim must carry the record's own
    // index, 4, and not the position touched.
    driver->Tap(Center(shown[1]->gameObject()));
    Frames(2);
    // Answers the first claim; until a list arrives the collect button would send nothing. The 30
    // coins keep the window open although no records are left.
    List("chest-a", 30, {});
    loot->_btnCollectAll->onClick.Invoke();
    const std::vector<std::pair<std::string, int32_t>> want = {{"chest-a", 4}, {"chest-a", 100}};
    // Collect all goes out with the same opcode, with 100 in place of a record's index.
    EXPECT_EQ(Claims(), want);
}

TEST_F(LootWindowTest, OneClaimPerChestIsOnItsWayUntilTheNextListOrTheTimeOut) {
    List("chest-b", 30, {{0, items::kPotion, 2, 0, 0}});
    auto* claimAll = loot->_btnCollectAll.get();
    claimAll->onClick.Invoke();
    EXPECT_FALSE(claimAll->interactable());
    // A second press, and a touch on a slot, before the chest has answered send nothing.
    claimAll->onClick.Invoke();
    driver->Tap(Center(Shown()[1]->gameObject()));
    Frames(2);
    EXPECT_EQ(Claims().size(), 1u);

    // A new list for the same chest counts as the answer and lets the next claim through.
    List("chest-b", 0, {{0, items::kPotion, 2, 0, 0}});
    EXPECT_TRUE(claimAll->interactable());
    claimAll->onClick.Invoke();
    EXPECT_EQ(Claims().size(), 2u);

    // No answer: after the time-out the window says so and takes claims again.
    Advance(UIDropController::kClaimTimeout + 0.2f);
    // The 0.2 seconds beyond the time-out make sure it has passed; then the button works again and
    // the status line says why.
    EXPECT_TRUE(claimAll->interactable());
    EXPECT_EQ(loot->_txtStatus->text(), UIDropController::kNoAnswer);
    claimAll->onClick.Invoke();
    EXPECT_EQ(Claims().size(), 3u);
}

TEST_F(LootWindowTest, AnEmptyListClosesTheWindowEvenForAChestNotInTheScene) {
    List("chest-c", 10, {});
    ASSERT_TRUE(loot->IsShown());
    // Neither coins nor records closes the window. The key is still taken over, so the current
    // chest is the one named last.
    List("nobody", 0, {});
    EXPECT_FALSE(loot->IsShown());
    EXPECT_EQ(loot->CurrentDropKey, "nobody");
}

TEST_F(LootWindowTest, ACountTheListCannotHoldChangesNothingAndSurplusEntriesAreLeftOut) {
    List("chest-d", 10, {});
    // One record of five ints is written each time. A count of 3 would need fifteen, so the list
    // is refused whole: the key stays "chest-d" and its coins remain the one slot shown.
    for (int32_t bad : {-1, 3, 100000}) {
        engine::ScopedLogCapture log;
        List("chest-x", 0, {{0, items::kPotion, 1, 0, 0}}, bad);
        EXPECT_EQ(loot->CurrentDropKey, "chest-d") << bad;
        EXPECT_EQ(Shown().size(), 1u) << bad;
    }
    std::vector<Entry> many;
    for (int32_t i = 0; i < 12; ++i) {
        many.push_back({i, items::kPotion, i + 1, 0, 0});
    }
    engine::ScopedLogCapture log;
    // Coins and twelve records ask for 13 slots. The window fills those it has and logs the rest
    // instead of refusing the list.
    List("chest-e", 5, many);
    EXPECT_EQ(Shown().size(), loot->_items.size());
    EXPECT_TRUE(log.Contains("do not fit its slots"));
}

}  // namespace
}  // namespace game::testing
