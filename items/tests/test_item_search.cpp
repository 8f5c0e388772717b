// The merchant item search: the server's stall list (clear marker, records of unknown items
// dropped, lists cut short refused), the word search and the price sorts, the rows and their
// requests, the tooltip's price line, and a list asked for that never comes.
#include <gtest/gtest.h>

#include "core/testing/RecordedSystemLines.h"
#include "core/ui/window/UIWindow.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "items/search/ItemSearchLayout.h"
#include "items/search/UIItemSearchController.h"
#include "items/search/UIItemSearchLineElement.h"
#include "items/tests/WindowFixture.h"
#include "world/units/MainPlayer.h"

namespace game::testing {
namespace {

using namespace items;

// Tests describe the market as stalls holding offers; List writes them into a packet, and Receive
// hands the bytes to the game's packet handler and steps once. The results are read back from the
// controller's lists and from its row widgets. Requests in the other direction are checked in the
// fixture's record of sent packets. Every test but the last loads kStalls, so the expected ids,
// prices and row indexes all derive from that one table.
struct Offer {
    int32_t id;
    int16_t count;
    int16_t duration;
    int32_t price;
};
struct Stall {
    int32_t id;
    std::string owner;
    std::vector<Offer> goods;
};

class SearchTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        engine::GameObject* root = engine::GameObject::Create("SearchInterface");
        {
            // The scope closes before Step, so the first step runs on a finished window and not in
            // the middle of its building.
            engine::Engine::BuildScope scope;
            engine::ui::MakeCanvas(*root, 12);
            search = BuildItemSearch(*root);
        }
        Step();
    }
    // The marker is a separate argument because it does not always stand for a number of stalls:
    // -1 with no stalls is the clear marker, while Stalls passes the stall count with the stalls
    // themselves.
    static vnet::PacketWriter List(int16_t marker, const std::vector<Stall>& stalls) {
        vnet::PacketWriter w(vnet::Packets::MERCHANT_ITEM_SEARCH);
        w.WriteInt(0);
        w.WriteShort(marker);
        for (const Stall& s : stalls) {
            w.WriteInt(s.id);
            w.WriteString(s.owner);
            // The number of goods travels in a single byte, so a stall can hold at most 255 here;
            // 256 would be written as 0 with its records still following.
            w.WriteByte(static_cast<uint8_t>(s.goods.size()));
            for (const Offer& o : s.goods) {
                w.WriteInt(o.id);
                w.WriteShort(o.count);
                w.WriteShort(o.duration);
                w.WriteInt(o.price);
                w.WriteULong(77);
            }
        }
        return w;
    }
    // The writer is turned into a local byte vector that outlives the reader walking over it, and
    // the step afterwards lets the window catch up before a test looks at it.
    void Receive(vnet::PacketWriter w) {
        const std::vector<uint8_t> bytes = w.ToArray();
        vnet::PacketReader r(bytes, true);
        game->HandlePacket(r);
        Step();
    }
    // A clear marker, then the stalls.
    void Stalls(const std::vector<Stall>& stalls) {
        // Clearing first makes every call replace the market, so a test that calls this twice sees
        // just the second set.
        Receive(List(-1, {}));
        Receive(List(static_cast<int16_t>(stalls.size()), stalls));
    }
    std::vector<int32_t> ShownIds() const {
        std::vector<int32_t> ids;
        for (const auto& r : *search->_shownItems) {
            ids.push_back(r.ItemID);
        }
        return ids;
    }
    std::vector<int32_t> ShownPrices() const {
        std::vector<int32_t> prices;
        for (const auto& r : *search->_shownItems) {
            prices.push_back(r.ItemPrice);
        }
        return prices;
    }
    // The text goes in before the press, since it is the press that runs the search on whatever
    // the field holds.
    void Search(const std::string& text) {
        search->_inpItemSearch->SetText(text);
        search->_btnRefresh->onClick.Invoke();
    }
    // The vector also holds rows that are not in use, so its size says nothing about the list;
    // only rows whose own active flag is set are counted.
    int ShownRows() const {
        int n = 0;
        for (const auto& row : search->_lineElements) {
            n += row->gameObject().activeSelf();
        }
        return n;
    }

    UIItemSearchController* search = nullptr;
    RecordedInfoBar infoBar;
};

// Six records, of which five survive because kUnknown is dropped. kSword is sold by both stalls
// and 150 is the price of both the potion and the arrows, so the order among equals can be
// checked. The arrows have count 1 but duration 500, which tells the two apart in a row.
const std::vector<Stall> kStalls = {
    {7001, "Mira", {{kSword, 1, 0, 900}, {kPotion, 20, 0, 150}, {kUnknown, 1, 0, 5}}},
    {7002, "<b>Bran</b>", {{kUpgradeBlade + 7, 1, 0, 4000}, {kArrows, 1, 500, 150}, {kSword, 1, 0, 300}}},
};

TEST_F(SearchTest, TheListOpensTheWindowSortedByItemIdWithoutUnknownItems) {
    search->ReqOpen();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].opcode, vnet::Packets::MERCHANT_ITEM_SEARCH);
    EXPECT_EQ(sent[0].Reader().ReadInt(), 0);
    // Typed while the request is pending, so the empty field checked below proves that the
    // arriving list resets the search.
    search->_inpItemSearch->SetText("old words");
    Stalls(kStalls);
    EXPECT_TRUE(search->gameObject().activeInHierarchy());
    EXPECT_EQ(ShownIds(), (std::vector<int32_t>{kSword, kSword, kUpgradeBlade + 7, kPotion, kArrows}))
        << "item id order, equal ids in the order received";
    // Both leading rows are kSword, so only the seller tells them apart: 7001 was received first
    // and must stay in front of 7002.
    EXPECT_EQ((*search->_shownItems)[0].SlaveID, 7001);
    EXPECT_EQ((*search->_shownItems)[1].strUserID, "<b>Bran</b>");
    EXPECT_EQ(search->_inpItemSearch->text(), "");
    EXPECT_EQ(ShownRows(), 5);
    EXPECT_EQ(search->_merchantItems.PageText(), "1/1");

    // A clear marker empties everything; a list after it holds only its own stalls.
    Stalls({kStalls[0]});
    EXPECT_EQ(ShownIds(), (std::vector<int32_t>{kSword, kPotion}));
    EXPECT_EQ(search->_allItems.size(), 2u);
}

TEST_F(SearchTest, AListCutShortOrWithTooManyRecordsChangesNothing) {
    Stalls(kStalls);
    // Recording starts after the good list, so a line logged while that one loaded cannot satisfy
    // the check at the end.
    RecordedLogLines log;
    vnet::PacketWriter w(vnet::Packets::MERCHANT_ITEM_SEARCH);
    w.WriteInt(0);
    w.WriteShort(1);
    w.WriteInt(7003);
    w.WriteString("Kurt");
    // Announces 200 records, but only the item id of the first one follows, so reading runs out
    // inside that record.
    w.WriteByte(200);
    w.WriteInt(kSword);
    Receive(std::move(w));
    // The packet carries no clear marker, so the five earlier records must stay and nothing of the
    // broken stall may be added: a list is applied whole or not at all.
    EXPECT_EQ(search->_allItems.size(), 5u);
    EXPECT_EQ(ShownIds().size(), 5u);
    EXPECT_FALSE(log.lines.empty()) << "the dropped packet leaves a line";
}

TEST_F(SearchTest, EveryWordOfTheSearchMustBeInTheName) {
    Stalls(kStalls);
    struct Case {
        std::string text;
        std::vector<int32_t> ids;
    };
    // Words match as parts of the name in either case, and each must occur in the same name. "holy
    // blade" finds the Holy Titan Blade although another word stands between them, while "blade
    // sword" finds nothing because no single name has both.
    const Case cases[] = {
        {"", {kSword, kSword, kUpgradeBlade + 7, kPotion, kArrows}},
        {"SWORD", {kSword, kSword}},
        {"holy blade", {kUpgradeBlade + 7}},
        {"blade sword", {}},
        {"o", {kSword, kSword, kUpgradeBlade + 7, kPotion, kArrows}},
        // Characters a pattern language would read are plain characters here.
        {".*", {}},
        {"[a-z]", {}},
    };
    for (const Case& c : cases) {
        Search(c.text);
        EXPECT_EQ(ShownIds(), c.ids) << "\"" << c.text << "\"";
    }
    // These checks read what the last case left behind, an empty result, for which the page text
    // counts zero pages while the current page stays 1.
    EXPECT_EQ(ShownRows(), 0) << "a search without results shows no rows";
    EXPECT_EQ(search->_merchantItems.PageText(), "1/0");
}

TEST_F(SearchTest, SortsOrderByPriceKeepingEqualPricesAndASearchGoesBackToIdOrder) {
    Stalls(kStalls);
    search->_btnAsc->onClick.Invoke();
    EXPECT_EQ(ShownPrices(), (std::vector<int32_t>{150, 150, 300, 900, 4000}));
    // In id order the potion comes before the arrows, and both cost 150, so a sort that keeps ties
    // in place must put the potion first.
    EXPECT_EQ(ShownIds()[0], kPotion) << "equal prices keep their order";
    search->_btnDesc->onClick.Invoke();
    EXPECT_EQ(ShownPrices(), (std::vector<int32_t>{4000, 900, 300, 150, 150}));
    // An empty search matches every record, so this shows the whole list again with the price
    // order forgotten.
    Search("");
    EXPECT_EQ(ShownIds(), (std::vector<int32_t>{kSword, kSword, kUpgradeBlade + 7, kPotion, kArrows}));
}

TEST_F(SearchTest, ARowShowsItsRecordAndAsksForTheSeller) {
    Stalls(kStalls);
    UIItemSearchLineElement& arrows = *search->_lineElements[4];
    // The arrows are last in id order, hence index 4; the assertion stops the test early if the
    // row holds something else, before its texts are compared.
    ASSERT_EQ(arrows.Data.ItemID, kArrows);
    EXPECT_EQ(arrows._txtItemCount->text(), "500") << "a durability item counts by durability";
    EXPECT_EQ(arrows._txtItemPrice->text(), "150");
    EXPECT_EQ(arrows._txtUserName->text(), engine::ui::EscapeRichText("<b>Bran</b>"));
    EXPECT_NE(arrows._txtUserName->text(), "<b>Bran</b>") << "another player's name is never markup";
    UIItemSearchLineElement& blade = *search->_lineElements[2];
    EXPECT_NE(blade._txtItemName->text().find("Holy Titan Blade"), std::string::npos);
    EXPECT_EQ(blade._txtItemPrice->text(), "4,000");

    sent.clear();
    blade._btnPM->onClick.Invoke();
    blade._btnTP->onClick.Invoke();
    ASSERT_EQ(sent.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        auto r = sent[k].Reader();
        // The first press sends 1 and the second 2, hence k + 1. Both then name stall 7002, the
        // blade's seller, not the item.
        EXPECT_EQ(r.ReadInt(), static_cast<int32_t>(k + 1));
        EXPECT_EQ(r.ReadInt(), 7002);
    }
}

TEST_F(SearchTest, ThePriceLineSaysWhetherThePlayerCanPay) {
    MainPlayer* me = AddLocalPlayer();
    Stalls(kStalls);
    UIItemSearchLineElement& blade = *search->_lineElements[2];
    struct Case {
        int32_t coins;
        const char* colour;
    };
    // The limit is tried from both sides: 4000 coins exactly meet the price of 4,000, and 3999 are
    // one short. The coins change between presses on the same row, so the colour must be worked
    // out at each press.
    for (const Case& c : {Case{4000, "b436ac"}, Case{3999, "FF0000"}}) {
        me->iCoins = c.coins;
        engine::ui::PointerEventData e;
        blade.OnPointerDown(e);
        EXPECT_TRUE(tooltip->gameObject().activeInHierarchy());
        EXPECT_EQ(tooltip->_txtCustomMessage->text(),
                  std::string("<color=#") + c.colour + ">Purchase Price : 4,000</color>")
            << c.coins;
    }
}

TEST_F(SearchTest, AListThatNeverComesEndsWithALine) {
    search->ReqOpen();
    search->ReqOpen();
    EXPECT_EQ(sent.size(), 1u) << "one list on its way at a time";
    // Advancing by 11 outlasts the wait. Giving up must also release the pending request, or the
    // third ReqOpen below would be swallowed like the second.
    Advance(11.f);
    ASSERT_FALSE(infoBar.Lines().empty());
    EXPECT_EQ(infoBar.Lines().back(), UIItemSearchController::kNoReply);
    EXPECT_FALSE(search->gameObject().activeInHierarchy());
    search->ReqOpen();
    EXPECT_EQ(sent.size(), 2u);
}

}  // namespace
}  // namespace game::testing
