// The exchange windows against the packets the server sends them: the item exchange's offers and
// picks, the combination's row, preview and result, the generator by hand and automatically, and the
// cross exchange's quote and result, with the refusals of stale bag slots, of a second run while one
// is pending, of runs the server never answers and of counts that do not fit their packet.
#include <gtest/gtest.h>

#include <array>

#include "core/testing/RecordedSystemLines.h"
#include "core/ui/messagebox/MessageBoxLayouts.h"
#include "core/ui/messagebox/UIMessageBox.h"
#include "core/ui/messagebox/UIQuantityMessageBox.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Toggle.h"
#include "items/exchange/ExchangeLayout.h"
#include "items/exchange/UIChaoticGeneratorController.h"
#include "items/exchange/UICrossExchangeController.h"
#include "items/exchange/UIItemExchangeController.h"
#include "items/exchange/UIShojinController.h"
#include "items/tests/WindowFixture.h"
#include "items/widgets/UIMoveArea.h"
#include "world/interact/NpcInteractionController.h"

namespace game::testing {
namespace {

using namespace items;
using C = UIInventoryController;

// Base fixture for the four window groups below. It builds all the windows on one canvas, and it
// offers two ways in for server packets: Handle for a fixed list of values, and Dispatch for a
// packet written by hand. What the client sends back is read from the sent record that SentOf
// searches by packet and sub-code, the first int of these packets.
class ExchangeTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        talks = engine::GameObject::Create("NpcInteraction")->AddComponent<NpcInteractionController>();
        engine::GameObject* root = engine::GameObject::Create("ExchangeInterface");
        {
            // The scope ends before Step, so the first frame runs with the canvas, the windows and
            // the quantity prompt all in place.
            engine::Engine::BuildScope scope;
            engine::ui::MakeCanvas(*root, 12);
            windows = BuildItemExchanges(*root);
            // The game's one quantity prompt, which the windows find when they first open.
            BuildQuantityMessageBox(*engine::ui::MakeChild(*root, "UIQuantityMessageBox", {520.f, 260.f}));
        }
        Step();
    }
    // Serves packets that Handle's argument list cannot express, such as one whose length comes
    // from a loop, or one whose count is larger than what follows it. The bytes are kept in a
    // named local, so they live until HandlePacket has returned.
    void Dispatch(vnet::PacketWriter& w) {
        const std::vector<uint8_t> bytes = w.ToArray();
        vnet::PacketReader r(bytes, true);
        game->HandlePacket(r);
    }
    // The server's answer to a talk with an NPC of `type`.
    void TalkReply(int32_t type) {
        // The leading 0 is the sub-code and the type picks the window. Callers check that the
        // window is active right after this returns, so the two frames have to pass here.
        Handle(vnet::Packets::NPC_INTERACTION, int32_t{0}, type);
        Frames(2);
    }
    // Confirms the quantity prompt of `box` with `count`.
    void Quantity(UIQuantityMessageBox& box, int32_t count) {
        // A fatal assertion in a helper ends the helper and not the test that called it. If the
        // prompt is not open, nothing is confirmed and the failure shows up here first, before the
        // counts checked by the test.
        ASSERT_TRUE(box.gameObject().activeInHierarchy());
        box._inputField->SetText(std::to_string(count));
        box.OnOkClicked();
    }

    NpcInteractionController* talks = nullptr;

    ExchangeParts windows;
    // Records the lines the windows show to the player. Tests that read Lines().back() need at
    // least one line to have been written, since back() on an empty list is undefined.
    RecordedInfoBar infoBar;
};

// Packets of this window carry sub-code 0 for the server's list, 1 for the client asking for an
// offer on a bag slot, 2 for the offer and 3 for the client's choice. The usual path is List,
// ReqExchange, Offer, Pick and then the exchange button, but a test may start at Offer, because an
// offer is shown even when no list came before it.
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
        // The number of rewards the player has to pick. 0 means that all of them are given and
        // nothing can be unpicked.
        w.WriteByte(select);
        w.WriteByte(static_cast<uint8_t>(rewards));
        for (int k = 1; k <= rewards; ++k) {
            // One reward is five ints: entry id, item id, count and two more that stay 0 here. The
            // count is five times the entry id, so the third reward gives 15 potions, which lets a
            // test tell the entries apart by count.
            for (int32_t v : {k, kPotion, 5 * k, 0, 0}) {
                w.WriteInt(v);
            }
        }
        Dispatch(w);
        // Gives the window a frame to take in the offer before a test reaches for its entries.
        Step();
    }
    // Counts from zero by position, while the entry ids sent to the server count from one: Pick(2)
    // is the entry that goes out as id 3.
    engine::ui::Toggle& Pick(int entry) {
        return *exchange()._selectableItems[static_cast<std::size_t>(entry)]->Toggle();
    }
    // The entry ids of the one choice sent, after checking its slot and item.
    std::vector<int32_t> SentChoice() {
        const auto choices = SentOf(vnet::Packets::EXCHANGE_ITEM, 3);
        // The count is checked with EXPECT and an early return, because ASSERT macros only compile
        // in functions that return void. The return also keeps choices[0] from being read when
        // nothing was sent.
        EXPECT_EQ(choices.size(), 1u);
        if (choices.size() != 1) {
            return {};
        }
        auto r = choices[0].Reader();
        r.ReadInt();
        EXPECT_EQ(r.ReadByte(), kBoxSlot);
        EXPECT_EQ(r.ReadInt(), kBox);
        // The byte read here is the number of ids, and it sizes the vector that the loop then
        // fills. Remaining must be 0 afterwards, so a choice with extra data at its end fails as
        // well.
        std::vector<int32_t> ids(r.ReadByte());
        for (int32_t& id : ids) {
            id = r.ReadInt();
        }
        EXPECT_EQ(r.Remaining(), 0u);
        return ids;
    }
};

// The list is the filter for requests: slot 17 holds a potion that is not on it and slot 18 holds
// nothing, so neither may reach the server. The inventory reaches the window through
// InventoryHooks, so the test goes through the hooks as well as through the window itself.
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

// With a select value of 0 the toggles start on and return to on when switched off. Pick(1) is
// switched off before the button is pressed, so the three ids in the choice also prove that the
// attempt left no trace in what is sent.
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

// One pick out of two is too few: the press sends nothing, repeats the demand in red and leaves
// the window open so the player can go on. With picks 0 and 2 set, the third pick is undone and
// the earlier two stay, which gives entry ids 1 and 3.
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

// A limit of one behaves differently from a higher limit. The new pick wins and the old one is
// cleared, so the player can change their mind without first switching the old pick off.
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
    // Searches the scene and not just _selectableItems, because an entry dropped from that list
    // could still be visible in the window.
    for (UIItemExchangeItemData* entry : engine::FindObjectsOfType<UIItemExchangeItemData>()) {
        shownEntries += entry->gameObject().activeInHierarchy();
    }
    EXPECT_EQ(shownEntries, 0) << "the first offer's entries are gone";
    exchange()._btnExchange->onClick.Invoke();
    // SentChoice also expects exactly one packet, so an empty result here means a choice that was
    // sent with a count of 0, not a choice that was never sent.
    EXPECT_TRUE(SentChoice().empty());
}

// The slot is still occupied, but by another item id, so a check for an empty slot would not be
// enough. Unlike a press with too few picks, this one closes the window, since the offer no longer
// matches the bag.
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
    // Claims a million ids with a single one behind it. The handler has to compare the count with
    // what is left in the packet before it touches the current list, or the box would no longer be
    // exchangeable.
    list.WriteInt(1000000);
    list.WriteInt(kPotion);
    Dispatch(list);
    EXPECT_TRUE(exchange().IsExchangableItem(kBox)) << "the old list stays";
    vnet::PacketWriter offer(vnet::Packets::EXCHANGE_ITEM);
    offer.WriteInt(2);
    offer.WriteByte(kBoxSlot);
    offer.WriteInt(kBox);
    offer.WriteByte(0);
    // Claims 200 rewards, which at five ints each would need 1000 ints, and one int follows. Both
    // entries of the earlier offer must survive, and each of the two dropped packets adds at least
    // one log line.
    offer.WriteByte(200);
    offer.WriteInt(1);
    Dispatch(offer);
    EXPECT_EQ(exchange()._selectableItems.size(), 2u) << "the old offer stays";
    EXPECT_GE(log.Count("EXCHANGE_ITEM"), 2u);
}

// Sub-codes of this window: the client sends 2 with the current row after a change and 0 to
// combine, and the server answers with 3 for the preview and 1 for the result. Units placed in the
// row are taken off the bag widgets at once, so the tests follow both sides: Filled for the row
// and BagOf for what the bag still shows.
class CombinationTest : public ExchangeTest {
protected:
    UIShojinController& shojin() { return *windows.combination; }
    // The widget list starts at the first bag slot, while slots are numbered over the whole
    // inventory, hence the subtraction. The slot must not be below kBagFirst.
    UIItemBasev2& BagOf(int32_t slot) {
        return *shojin()._inventoryItems[static_cast<std::size_t>(slot - C::kBagFirst)];
    }
    void Open(const std::vector<std::pair<int32_t, int32_t>>& items) {
        // The items are given before the window opens, so its bag widgets have something to show
        // by the time Drop takes hold of them.
        GiveItems(items);
        TalkReply(ExchangeNpcTypes::kCombination);
        ASSERT_TRUE(shojin().gameObject().activeInHierarchy());
    }
    // Drags a bag slot over the drop zone and lets go there.
    void Drop(int32_t slot) {
        engine::ui::PointerEventData pointer;
        pointer.position = {10.f, 10.f};
        shojin().OnDragging(BagOf(slot), pointer);
        ASSERT_TRUE(shojin()._moveArea->gameObject().activeSelf()) << "the drop zone shows during a drag";
        // Hover is set by hand because no real pointer moves here; the release counts as a drop
        // only over the zone. It is cleared afterwards so that it does not carry over to a later
        // drag. For a stack, the quantity prompt is open when this returns and the test has to
        // answer it with Quantity.
        shojin()._moveArea->IsHover = true;
        shojin().OnPointerUp(BagOf(slot));
        shojin()._moveArea->IsHover = false;
    }
    // An unknown combination is a packet that ends after the flag, with no id or rate. The rate is
    // in hundredths of a percent.
    void Preview(bool known, int32_t id = 0, int32_t rate = 0) {
        if (known) {
            Handle(vnet::Packets::SHOJIN_EXCHANGE, int32_t{3}, true, id, rate);
        } else {
            Handle(vnet::Packets::SHOJIN_EXCHANGE, int32_t{3}, false);
        }
    }
    // The (slot, id, count) entries of the last request of `sub`.
    std::vector<std::array<int32_t, 3>> LastEntries(int32_t sub) {
        const auto all = SentOf(vnet::Packets::SHOJIN_EXCHANGE, sub);
        EXPECT_FALSE(all.empty());
        if (all.empty()) {
            return {};
        }
        auto r = all.back().Reader();
        r.ReadInt();
        std::vector<std::array<int32_t, 3>> entries(r.ReadByte());
        for (auto& e : entries) {
            const int32_t slot = r.ReadByte();
            const int32_t id = r.ReadInt();
            // The count travels as a short, while the slot is a byte and the id an int. Reading
            // them in another order or width would shift the entries that follow.
            e = {slot, id, r.ReadShort()};
        }
        return entries;
    }
    int Filled() {
        int n = 0;
        for (const auto& slot : shojin()._combinationItems) {
            n += !slot->IsEmptySlot();
        }
        return n;
    }
};

// Two drops of 5 from a stack of 20 leave 10 in one row slot and 10 in the bag, and the request
// carries a single entry of 10, not two of 5. When the ring follows, it stands first in the
// request although it was dropped last, so neither drop order nor bag slot decides the order.
TEST_F(CombinationTest, TheNpcOpensTheWindowAndAStackIsTakenInTheCountsChosen) {
    Open({{16, kPotion}, {17, kRing}});
    SlotUpdate(16, kPotion, 20);
    EXPECT_EQ(shojin()._txtRate->text(), "Rate : --");
    for (int k = 0; k < 2; ++k) {
        Drop(16);
        Quantity(*shojin()._quantityMessageBox, 5);
    }
    EXPECT_EQ(Filled(), 1) << "a second drop of the same stack adds to its slot";
    EXPECT_EQ(shojin()._combinationItems[0]->ItemCount(), 10);
    EXPECT_EQ(BagOf(16).ItemCount(), 10) << "the bag shows what is left";
    EXPECT_EQ(LastEntries(2), (std::vector<std::array<int32_t, 3>>{{16, kPotion, 10}}));
    Drop(17);
    EXPECT_FALSE(shojin()._quantityMessageBox->gameObject().activeInHierarchy()) << "a ring is placed as one";
    EXPECT_EQ(LastEntries(2), (std::vector<std::array<int32_t, 3>>{{17, kRing, 1}, {16, kPotion, 10}}))
        << "entries go out by item id";
    shojin()._btnCancel->onClick.Invoke();
    EXPECT_EQ(Filled(), 0);
    EXPECT_EQ(BagOf(16).ItemCount(), 20) << "cancel gives everything back";
}

// Nine rings share an id but lie in bag slots 14 to 22. They must not merge, since a request entry
// names one bag slot. Eight fill the row, and the ring in slot 22 keeps its unit in the bag, so a
// drop on a full row must not reserve anything.
TEST_F(CombinationTest, EqualItemsFromTwoSlotsTakeTwoSlotsAndAFullRowTakesNoMore) {
    std::vector<std::pair<int32_t, int32_t>> rings;
    for (int32_t slot = 14; slot < 14 + 9; ++slot) {
        rings.emplace_back(slot, kRing);
    }
    Open(rings);
    Drop(14);
    Drop(15);
    EXPECT_EQ(Filled(), 2);
    for (int32_t slot = 16; slot < 14 + 9; ++slot) {
        Drop(slot);
    }
    EXPECT_EQ(Filled(), static_cast<int>(shojin()._combinationItems.size()));
    EXPECT_EQ(BagOf(22).ItemCount(), 1) << "the ninth ring finds no slot";
}

TEST_F(CombinationTest, ThePreviewShowsTheServersItemAndRate) {
    Open({{17, kRing}});
    Drop(17);
    Preview(true, int32_t{320110}, 2500);
    // 2500 hundredths give 25.00 and, further down, 1 gives 0.01, so both decimals are kept and
    // small rates do not turn into zero.
    EXPECT_EQ(shojin()._txtRate->text(), "Rate : %25.00");
    EXPECT_EQ(shojin()._previewItem->ItemID(), UIShojinController::kPreviewStandIn)
        << "a low id shows the stand-in";
    Preview(true, kOtherRing, 1);
    EXPECT_EQ(shojin()._previewItem->ItemID(), kOtherRing);
    EXPECT_EQ(shojin()._txtRate->text(), "Rate : %0.01");
    Preview(false);
    EXPECT_EQ(shojin()._txtRate->text(), "Rate : --");
    EXPECT_TRUE(shojin()._previewItem->IsEmptySlot());
}

TEST_F(CombinationTest, ACombineRunsOnceAtATimeAndItsResultFillsTheBar) {
    Open({{16, kPotion}, {17, kRing}});
    Drop(17);
    shojin()._btnCombination->onClick.Invoke();
    shojin()._btnCombination->onClick.Invoke();
    // Calls the method directly, past the button. The guard against a second run therefore has to
    // sit in SendExchange itself, as a greyed button alone would not stop this call.
    shojin().SendExchange();
    EXPECT_EQ(SentOf(vnet::Packets::SHOJIN_EXCHANGE, 0).size(), 1u) << "one combine until it is answered";
    EXPECT_FALSE(shojin()._btnCombination->interactable());
    // The flag says that the combine was carried out and the id says what came of it: 0 is a
    // failed attempt that still uses up the items and turns the bar red, while a real id, as in
    // the second half, is a success and turns it green.
    Handle(vnet::Packets::SHOJIN_EXCHANGE, int32_t{1}, true, int32_t{0});
    EXPECT_EQ(Filled(), 0);
    EXPECT_EQ(BagOf(17).ItemCount(), 0) << "the consumed ring stays taken until the bag's update";
    // The bar fills over time, so it is given 30 frames before it is expected to be full.
    Frames(30);
    EXPECT_EQ(shojin()._imgSuccessFail->color(), (engine::Color{1.f, 0.f, 0.f, 1.f}));
    EXPECT_FLOAT_EQ(shojin()._imgSuccessFail->fillAmount(), 1.f);

    SlotUpdate(17, kRing);
    Drop(17);
    shojin().SendExchange();
    Handle(vnet::Packets::SHOJIN_EXCHANGE, int32_t{1}, true, kOtherRing);
    EXPECT_EQ(shojin()._resultItem->ItemID(), kOtherRing);
    EXPECT_EQ(shojin()._imgSuccessFail->color(), (engine::Color{0.f, 1.f, 0.f, 1.f}));
    EXPECT_TRUE(shojin()._btnCombination->interactable());
}

TEST_F(CombinationTest, ARefusedCombineGivesEverythingBackAndAnUnansweredOneEndsWithALine) {
    Open({{16, kPotion}, {17, kRing}});
    Drop(17);
    shojin().SendExchange();
    // A false flag means that no combine took place, so the ring returns to the bag. This differs
    // from a true flag with id 0, where the unit stays taken.
    Handle(vnet::Packets::SHOJIN_EXCHANGE, int32_t{1}, false);
    EXPECT_EQ(Filled(), 0);
    EXPECT_EQ(BagOf(17).ItemCount(), 1);
    Drop(17);
    shojin().SendExchange();
    // 110 frames of 0.1 seconds make 11 seconds without an answer, so the window's waiting limit
    // has to be shorter than that. Running out of time gives the ring back just as a refusal does.
    Frames(110, 0.1f);
    EXPECT_FALSE(shojin().IsWaitingReply());
    EXPECT_EQ(infoBar.Lines().back(), UIShojinController::kNoReply);
    EXPECT_EQ(BagOf(17).ItemCount(), 1);
}

// The slot holds another ring by the time of the combine, so the row describes an item that is no
// longer there. SendExchange has to compare item ids before it sends, tell the player and empty
// the row.
TEST_F(CombinationTest, AnItemThatLeftItsBagSlotIsNotCombined) {
    Open({{16, kPotion}, {17, kRing}});
    Drop(17);
    SlotUpdate(17, kOtherRing);
    sent.clear();
    shojin().SendExchange();
    EXPECT_TRUE(SentOf(vnet::Packets::SHOJIN_EXCHANGE, 0).empty());
    EXPECT_EQ(infoBar.Lines().back(), UIShojinController::kStaleSlot);
    EXPECT_EQ(Filled(), 0);
}

// One input slot feeds the runs, with sub-code 0 for a request and 1 for its result. The units in
// the input are held back from the bag widget until they are used up or returned, so for stone the
// input, the bag widget and the server's slot count have to add up at each step.
class GeneratorTest : public ExchangeTest {
protected:
    static constexpr int32_t kStone = kMonsterStone;
    UIChaoticGeneratorController& generator() { return *windows.generator; }
    UIItemBasev2& BagOf(int32_t slot) {
        return *generator()._inventoryItems[static_cast<std::size_t>(slot - C::kBagFirst)];
    }
    UIItemBasev2& Input() { return *generator()._exchangeItem; }
    void Open(int16_t stones) {
        GiveItems({{16, kStone}, {17, kPotion}});
        // GiveItems takes no counts, so the slot updates that follow set the sizes of the stacks.
        SlotUpdate(16, kStone, stones);
        SlotUpdate(17, kPotion, 4);
        TalkReply(ExchangeNpcTypes::kChaoticGenerator);
        ASSERT_TRUE(generator().gameObject().activeInHierarchy());
    }
    void Drop(int32_t slot, int32_t count) {
        engine::ui::PointerEventData pointer;
        generator().OnDrag(BagOf(slot), pointer);
        generator()._moveArea->IsHover = true;
        generator().PointerUp(BagOf(slot));
        generator()._moveArea->IsHover = false;
        // Answers the prompt itself, unlike the combination's Drop. If a drop opens no prompt,
        // count has no effect.
        if (generator()._quantityMessageBox->gameObject().activeInHierarchy()) {
            Quantity(*generator()._quantityMessageBox, count);
        }
    }
    size_t Requests() { return SentOf(vnet::Packets::CHAOTIC_EXCHANGE, 0).size(); }
    void Result(bool accepted, int32_t id = kPotion, int32_t count = 1) {
        if (accepted) {
            Handle(vnet::Packets::CHAOTIC_EXCHANGE, int32_t{1}, true, id, count);
        } else {
            Handle(vnet::Packets::CHAOTIC_EXCHANGE, int32_t{1}, false);
        }
    }
};

// Traced with three stones: all three move to the input and the bag shows 0. Start and stop send
// one request, the server lowers the slot to 2, and the result brings the input down to 2 with the
// bag still at 0. A stop without a start then moves those 2 back to the bag.
TEST_F(GeneratorTest, ByHandStartAndStopSendOneRequestAndStopAloneReturnsTheInput) {
    Open(3);
    EXPECT_TRUE(generator().IsManual());
    generator()._btnStart->onClick.Invoke();
    generator()._btnStop->onClick.Invoke();
    EXPECT_FALSE(generator().running) << "an empty input starts nothing";
    Drop(16, 3);
    EXPECT_EQ(Input().ItemCount(), 3);
    EXPECT_EQ(BagOf(16).ItemCount(), 0);
    Drop(17, 1);
    EXPECT_EQ(Input().ItemID(), kStone) << "a second stack changes nothing";
    generator()._btnStart->onClick.Invoke();
    Frames(10);
    generator()._btnStop->onClick.Invoke();
    ASSERT_EQ(Requests(), 1u);
    auto r = SentOf(vnet::Packets::CHAOTIC_EXCHANGE, 0)[0].Reader();
    r.ReadInt();
    EXPECT_EQ(r.ReadByte(), 16);
    EXPECT_EQ(r.ReadInt(), kStone);
    EXPECT_FALSE(r.ReadBool());
    generator()._btnStart->onClick.Invoke();
    EXPECT_FALSE(generator().running) << "no new run while the last is unanswered";
    // The bag's update arrives before the result, so for a moment the input still holds more than
    // the slot does. The window must not take this for a stale slot.
    SlotUpdate(16, kStone, 2);
    Result(true, kRing, 1);
    EXPECT_EQ(generator()._animationItems[1]->ItemID(), kRing);
    EXPECT_EQ(Input().ItemCount(), 2);
    EXPECT_EQ(BagOf(16).ItemCount(), 0) << "the bag still shows the two units reserved";
    generator()._btnStop->onClick.Invoke();
    EXPECT_TRUE(Input().IsEmptySlot());
    EXPECT_EQ(BagOf(16).ItemCount(), 2) << "stop without start gives the input back";
}

// Frames last 0.05 seconds: the first one sends a request and four more, 0.2 seconds, bring the
// second. The next 40 frames would have time for ten, but unanswered requests count against the
// three units in the input, so the total stops at 3.
TEST_F(GeneratorTest, AutomaticallyRequestsGoOutEveryFifthOfASecondButNeverBeyondTheInput) {
    Open(3);
    Drop(16, 3);
    generator()._toggleManuel->SetIsOn(false);
    generator()._btnStart->onClick.Invoke();
    Frames(1, 0.05f);
    EXPECT_EQ(Requests(), 1u);
    Frames(4, 0.05f);
    EXPECT_EQ(Requests(), 2u);
    Frames(40, 0.05f);
    EXPECT_EQ(Requests(), 3u) << "three units allow three requests, answered or not";
    // Answers the three requests in turn, with the slot going to 2, 1 and 0. The last update also
    // clears the item id, and that must end the run quietly and not be reported as a changed slot.
    for (int16_t left = 2; left >= 0; --left) {
        SlotUpdate(16, left > 0 ? kStone : 0, left);
        Result(true);
    }
    EXPECT_TRUE(Input().IsEmptySlot());
    EXPECT_FALSE(generator().running);
    Frames(10, 0.05f);
    EXPECT_EQ(Requests(), 3u);
    EXPECT_TRUE(infoBar.Lines().empty()) << "the slot emptied by the server is no stale slot";
}

TEST_F(GeneratorTest, ARejectedReplyGivesTheWholeInputBackAndSilenceEndsTheRun) {
    Open(3);
    Drop(16, 2);
    EXPECT_EQ(BagOf(16).ItemCount(), 1);
    generator()._btnStart->onClick.Invoke();
    generator()._btnStop->onClick.Invoke();
    // A refusal returns both units, including the one the request was for: the bag goes from 1
    // back to 3.
    Result(false);
    EXPECT_TRUE(Input().IsEmptySlot());
    EXPECT_EQ(BagOf(16).ItemCount(), 3);
    Drop(16, 3);
    generator()._toggleManuel->SetIsOn(false);
    generator()._btnStart->onClick.Invoke();
    Frames(110, 0.1f);
    EXPECT_FALSE(generator().running);
    // Requests that were never answered must be dropped from the count as well, because a leftover
    // one would block the next start.
    EXPECT_EQ(generator().Pending(), 0);
    EXPECT_EQ(infoBar.Lines().back(), UIChaoticGeneratorController::kNoReply);
}

TEST_F(GeneratorTest, AnInputWhoseBagSlotChangedIsClearedWithoutARequest) {
    Open(3);
    Drop(16, 3);
    SlotUpdate(16, kPotion, 3);
    // No button is pressed before the check: the window compares its input with the bag on its own
    // as frames pass. The count stays 3 and only the id changes, so the id is what gives it away.
    Step();
    EXPECT_TRUE(Input().IsEmptySlot());
    EXPECT_EQ(infoBar.Lines().back(), UIChaoticGeneratorController::kStaleSlot);
    generator()._btnStart->onClick.Invoke();
    generator()._btnStop->onClick.Invoke();
    EXPECT_EQ(Requests(), 0u);
}

// Opened from the bag and not by an NPC. Sub-code 2 fetches the descriptions and the list of
// exchangeable items, 0 asks for a quote on one of them and 1 runs the exchange. The order
// matters: a bag item, its quote, a target from the quote, then the exchange.
class CrossTest : public ExchangeTest {
protected:
    UICrossExchangeController& cross() { return *windows.cross; }
    UIItemBasev2& BagOf(int32_t slot) {
        return *cross()._inventoryItemBases[static_cast<std::size_t>(slot - C::kBagFirst)];
    }
    void Open() {
        GiveItems({{14, kSword}, {15, kRing}});
        ASSERT_TRUE(InventoryHooks::OpenCrossExchange);
        InventoryHooks::OpenCrossExchange();
        Frames(2);
        ASSERT_TRUE(cross().gameObject().activeInHierarchy());
        ASSERT_EQ(SentOf(vnet::Packets::CROSS_EXCHANGE, 2).size(), 1u);
        // Two descriptions, then a count and the ids that may be exchanged. The sword is among
        // them and the ring is not, and this is why slot 15 is greyed in the tests.
        Handle(vnet::Packets::CROSS_EXCHANGE, int32_t{2}, std::string("Takas"), std::string("Swap"),
               int32_t{2}, kSword, kDagger);
    }
    void Quote(int32_t rate, int32_t cost) {
        Handle(vnet::Packets::CROSS_EXCHANGE, int32_t{0}, true, rate, cost, uint8_t{2}, kDagger, kGreatsword);
    }
    // Finds the box by its title, as other boxes may exist at the same time. Boxes that are
    // closing are skipped, because a box on its way out can still be found in the scene. Returns
    // null when there is none, which one test relies on.
    UIMessageBox* ResultBox() {
        for (UIMessageBox* b : engine::FindObjectsOfType<UIMessageBox>()) {
            if (b->_txtTittle && b->_txtTittle->text() == "Exchange Result" && !b->isClosing()) {
                return b;
            }
        }
        return nullptr;
    }
};

TEST_F(CrossTest, TheBagOpensItGreysWhatCannotBeExchangedAndAGreyedItemAsksNothing) {
    Open();
    EXPECT_EQ(cross()._txtENDesc->text(), "Swap");
    EXPECT_FALSE(cross().IsPassive(BagOf(14)));
    EXPECT_TRUE(cross().IsPassive(BagOf(15)));
    cross().ChooseBagItem(BagOf(15));
    EXPECT_TRUE(SentOf(vnet::Packets::CROSS_EXCHANGE, 0).empty());
    EXPECT_TRUE(cross()._currentItem->IsEmptySlot());
}

TEST_F(CrossTest, AQuotedItemIsExchangedForAChosenTargetAndTheResultBoxResetsTheView) {
    Open();
    cross().ChooseBagItem(BagOf(14));
    EXPECT_TRUE(cross().IsWaiting());
    ASSERT_EQ(SentOf(vnet::Packets::CROSS_EXCHANGE, 0).size(), 1u);
    // 9999 hundredths show as 99: the fraction is cut off and not rounded, so a rate just short of
    // certain is not shown as 100. The quote offers two targets, so the third widget stays empty.
    Quote(9999, 1500000);
    EXPECT_FALSE(cross().IsWaiting());
    EXPECT_EQ(cross()._txtSuccessRate->text(), "%99");
    EXPECT_EQ(cross()._txtNeedCoins->text(), "1,500,000");
    EXPECT_EQ(cross()._availableItemBases[1]->ItemID(), kGreatsword);
    EXPECT_TRUE(cross()._availableItemBases[2]->IsEmptySlot());
    cross().SendExchange();
    EXPECT_TRUE(SentOf(vnet::Packets::CROSS_EXCHANGE, 1).empty()) << "no target chosen yet";
    cross().ChooseTarget(*cross()._availableItemBases[1]);
    cross()._btnExchange->onClick.Invoke();
    // The second press comes while the first exchange is unanswered and must not send another.
    cross()._btnExchange->onClick.Invoke();
    const auto sentExchange = SentOf(vnet::Packets::CROSS_EXCHANGE, 1);
    ASSERT_EQ(sentExchange.size(), 1u) << "one exchange until it is answered";
    auto r = sentExchange[0].Reader();
    r.ReadInt();
    EXPECT_EQ(r.ReadInt(), kSword);
    EXPECT_EQ(r.ReadByte(), 14);
    EXPECT_EQ(r.ReadInt(), kGreatsword);
    Handle(vnet::Packets::CROSS_EXCHANGE, int32_t{1}, true, true, int32_t{0});
    UIMessageBox* box = ResultBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->_txtMessage->text(), "<color=#00FF00FF>Exchange Success!</color>");
    EXPECT_TRUE(cross()._currentItem->IsEmptySlot());
    EXPECT_EQ(cross()._txtNeedCoins->text(), "-");
}

// The passes share one window and start with the same bag slot, so each also proves that the one
// before it left nothing waiting; otherwise the next ChooseBagItem would have no effect.
TEST_F(CrossTest, RefusedQuotesHiddenResultsStaleSlotsAndSilenceAllEndInAClearView) {
    Open();
    cross().ChooseBagItem(BagOf(14));
    Handle(vnet::Packets::CROSS_EXCHANGE, int32_t{0}, false);
    EXPECT_EQ(cross()._txtSuccessRate->text(), "-");
    EXPECT_TRUE(cross()._availableItemBases[0]->IsEmptySlot());
    EXPECT_FALSE(cross().IsWaiting());

    cross().ChooseBagItem(BagOf(14));
    Quote(2550, 10);
    EXPECT_EQ(cross()._txtSuccessRate->text(), "%25");
    cross().ChooseTarget(*cross()._availableItemBases[0]);
    cross().SendExchange();
    // A false flag in the result means that no box is shown. The view must be cleared all the
    // same.
    Handle(vnet::Packets::CROSS_EXCHANGE, int32_t{1}, false);
    EXPECT_EQ(ResultBox(), nullptr);
    EXPECT_TRUE(cross()._currentItem->IsEmptySlot());

    cross().ChooseBagItem(BagOf(14));
    Quote(2550, 10);
    cross().ChooseTarget(*cross()._availableItemBases[0]);
    // The dagger replaces the sword between quote and exchange. It is on the server's list too, so
    // the slot can still be chosen in the next pass.
    SlotUpdate(14, kDagger);
    sent.clear();
    cross().SendExchange();
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(infoBar.Lines().back(), UICrossExchangeController::kStaleSlot);

    cross().ChooseBagItem(BagOf(14));
    Frames(110, 0.1f);
    EXPECT_FALSE(cross().IsWaiting());
    EXPECT_EQ(infoBar.Lines().back(), UICrossExchangeController::kNoReply);
    // A quote whose target count does not fit its packet leaves nothing waiting.
    cross().ChooseBagItem(BagOf(14));
    // The packet claims 200 targets and carries one. Dropping it must still end the wait, or the
    // window would be stuck until its time limit.
    Handle(vnet::Packets::CROSS_EXCHANGE, int32_t{0}, true, int32_t{1}, int32_t{1}, uint8_t{200}, kDagger);
    EXPECT_FALSE(cross().IsWaiting());
}

}  // namespace
}  // namespace game::testing
