// The exchange windows against the packets the server sends them: the item exchange's offers and
// picks, with the refusals of a stale bag slot and of counts that do not fit their packet.
#include <gtest/gtest.h>

#include "core/testing/RecordedSystemLines.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "items/exchange/ExchangeLayout.h"
#include "items/exchange/UIItemExchangeController.h"
#include "items/tests/WindowFixture.h"

namespace game::testing {
namespace {

using namespace items;
using C = UIInventoryController;

class ExchangeTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        engine::GameObject* root = engine::GameObject::Create("ExchangeInterface");
        {
            engine::Engine::BuildScope scope;
            engine::ui::MakeCanvas(*root, 12);
            windows = BuildItemExchanges(*root);
        }
        Step();
    }

    ExchangeParts windows;
    RecordedInfoBar infoBar;
};

class ItemExchangeTest : public ExchangeTest {
protected:
    static constexpr int32_t kBox = kMonsterStone;
    static constexpr int32_t kBoxSlot = 16;

    UIItemExchangeController& exchange() { return *windows.exchange; }
    void List(const std::vector<int32_t>& ids) {
        vnet::PacketWriter w(vnet::Packets::EXCHANGE_ITEM);
        w.WriteInt(0);
        w.WriteInt(static_cast<int32_t>(ids.size()));
        for (int32_t id : ids) {
            w.WriteInt(id);
        }
        Dispatch(w);
    }
    // An offer for the box in its slot: `rewards` entry ids 1, 2, ... giving potions.
    void Offer(uint8_t select, int rewards, int32_t slot = kBoxSlot) {
        vnet::PacketWriter w(vnet::Packets::EXCHANGE_ITEM);
        w.WriteInt(2);
        w.WriteByte(static_cast<uint8_t>(slot));
        w.WriteInt(kBox);
        w.WriteByte(select);
        w.WriteByte(static_cast<uint8_t>(rewards));
        for (int k = 1; k <= rewards; ++k) {
            for (int32_t v : {k, kPotion, 5 * k, 0, 0}) {
                w.WriteInt(v);
            }
        }
        Dispatch(w);
        Step();
    }
    void Dispatch(vnet::PacketWriter& w) {
        const std::vector<uint8_t> bytes = w.ToArray();
        vnet::PacketReader r(bytes, true);
        game->HandlePacket(r);
    }
    engine::ui::Toggle& Pick(int entry) {
        return *exchange()._selectableItems[static_cast<std::size_t>(entry)]->Toggle();
    }
    // The entry ids of the one choice sent, after checking its slot and item.
    std::vector<int32_t> SentChoice() {
        const auto choices = SentOf(vnet::Packets::EXCHANGE_ITEM, 3);
        EXPECT_EQ(choices.size(), 1u);
        if (choices.size() != 1) {
            return {};
        }
        auto r = choices[0].Reader();
        r.ReadInt();
        EXPECT_EQ(r.ReadByte(), kBoxSlot);
        EXPECT_EQ(r.ReadInt(), kBox);
        std::vector<int32_t> ids(r.ReadByte());
        for (int32_t& id : ids) {
            id = r.ReadInt();
        }
        EXPECT_EQ(r.Remaining(), 0u);
        return ids;
    }
};

TEST_F(ItemExchangeTest, TheServersListDecidesWhichBagItemsAskForAnOffer) {
    GiveItems({{kBoxSlot, kBox}, {17, kPotion}});
    List({kBox});
    EXPECT_TRUE(exchange().IsExchangableItem(kBox));
    ASSERT_TRUE(InventoryHooks::IsExchangableItem);
    EXPECT_FALSE(InventoryHooks::IsExchangableItem(kPotion));
    exchange().ReqExchange(17);
    exchange().ReqExchange(18);
    EXPECT_TRUE(sent.empty()) << "an item off the list and an empty slot send nothing";
    InventoryHooks::ReqExchange(kBoxSlot);
    const auto asked = SentOf(vnet::Packets::EXCHANGE_ITEM, 1);
    ASSERT_EQ(asked.size(), 1u);
    auto r = asked[0].Reader();
    r.ReadInt();
    EXPECT_EQ(r.ReadByte(), kBoxSlot);
    EXPECT_EQ(r.ReadInt(), kBox);
    EXPECT_EQ(r.Remaining(), 0u);
    // A new list replaces the old one whole.
    List({kPotion});
    EXPECT_FALSE(exchange().IsExchangableItem(kBox));
}

TEST_F(ItemExchangeTest, AnOfferOfEveryRewardSendsThemAllAndKeepsThemPicked) {
    GiveItems({{kBoxSlot, kBox}});
    Offer(0, 3);
    ASSERT_TRUE(exchange().gameObject().activeInHierarchy());
    EXPECT_FALSE(exchange()._txtSelectItemCount->gameObject().activeSelf());
    EXPECT_EQ(exchange()._exchangeItemBase->ItemID(), kBox);
    ASSERT_EQ(exchange()._selectableItems.size(), 3u);
    EXPECT_EQ(exchange()._selectableItems[2]->_itemBase->ItemCount(), 15);
    Pick(1).SetIsOn(false);
    EXPECT_TRUE(Pick(1).isOn()) << "no reward can be dropped";
    exchange()._btnExchange->onClick.Invoke();
    EXPECT_EQ(SentChoice(), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_FALSE(exchange().gameObject().activeInHierarchy());
}

TEST_F(ItemExchangeTest, PicksAreKeptToTheNumberTheOfferAsksFor) {
    GiveItems({{kBoxSlot, kBox}});
    Offer(2, 4);
    EXPECT_EQ(exchange()._txtSelectItemCount->text(), "Select 2 Item(s)");
    Pick(0).SetIsOn(true);
    exchange()._btnExchange->onClick.Invoke();
    EXPECT_TRUE(SentOf(vnet::Packets::EXCHANGE_ITEM, 3).empty());
    EXPECT_EQ(infoBar.Lines().back(), "<color=#FF0000FF>Select 2 Item(s)</color>");
    EXPECT_TRUE(exchange().gameObject().activeInHierarchy());
    Pick(2).SetIsOn(true);
    Pick(3).SetIsOn(true);
    EXPECT_FALSE(Pick(3).isOn()) << "a third pick flips back off";
    EXPECT_EQ(exchange().TotalSelectedItemCount(), 2);
    exchange()._btnExchange->onClick.Invoke();
    EXPECT_EQ(SentChoice(), (std::vector<int32_t>{1, 3}));
}

TEST_F(ItemExchangeTest, WithOnePickANewPickDropsThePreviousOne) {
    GiveItems({{kBoxSlot, kBox}});
    Offer(1, 3);
    Pick(0).SetIsOn(true);
    Pick(2).SetIsOn(true);
    EXPECT_FALSE(Pick(0).isOn());
    exchange()._btnExchange->onClick.Invoke();
    EXPECT_EQ(SentChoice(), (std::vector<int32_t>{3}));
}

TEST_F(ItemExchangeTest, ASecondOfferReplacesEveryEntryAndAnEmptyOfferSendsNone) {
    GiveItems({{kBoxSlot, kBox}});
    Offer(2, 4);
    Offer(0, 0);
    Step();
    EXPECT_TRUE(exchange()._selectableItems.empty());
    int shownEntries = 0;
    for (UIItemExchangeItemData* entry : engine::FindObjectsOfType<UIItemExchangeItemData>()) {
        shownEntries += entry->gameObject().activeInHierarchy();
    }
    EXPECT_EQ(shownEntries, 0) << "the first offer's entries are gone";
    exchange()._btnExchange->onClick.Invoke();
    EXPECT_TRUE(SentChoice().empty());
}

TEST_F(ItemExchangeTest, AnOfferWhoseItemLeftItsSlotIsNotSent) {
    GiveItems({{kBoxSlot, kBox}});
    Offer(0, 2);
    SlotUpdate(kBoxSlot, kPotion, 3);
    exchange()._btnExchange->onClick.Invoke();
    EXPECT_TRUE(SentOf(vnet::Packets::EXCHANGE_ITEM, 3).empty());
    EXPECT_NE(infoBar.Lines().back().find("moved in the bag"), std::string::npos);
    EXPECT_FALSE(exchange().gameObject().activeInHierarchy());
}

TEST_F(ItemExchangeTest, CountsThatDoNotFitTheirPacketAreDroppedWithTheOfferKept) {
    GiveItems({{kBoxSlot, kBox}});
    List({kBox});
    Offer(0, 2);
    RecordedLogLines log;
    vnet::PacketWriter list(vnet::Packets::EXCHANGE_ITEM);
    list.WriteInt(0);
    list.WriteInt(1000000);
    list.WriteInt(kPotion);
    Dispatch(list);
    EXPECT_TRUE(exchange().IsExchangableItem(kBox)) << "the old list stays";
    vnet::PacketWriter offer(vnet::Packets::EXCHANGE_ITEM);
    offer.WriteInt(2);
    offer.WriteByte(kBoxSlot);
    offer.WriteInt(kBox);
    offer.WriteByte(0);
    offer.WriteByte(200);
    offer.WriteInt(1);
    Dispatch(offer);
    EXPECT_EQ(exchange()._selectableItems.size(), 2u) << "the old offer stays";
    EXPECT_GE(log.Count("EXCHANGE_ITEM"), 2u);
}

}  // namespace
}  // namespace game::testing
