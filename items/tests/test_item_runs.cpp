// The windows that work through a row of slots one request at a time: the fast upgrade (its price
// table, which items it takes, the run and its marks) and the dismember (the server's list, the
// preview of rewards, the run), with the refusals and the end of a run the server never answers.
#include <gtest/gtest.h>

#include "combat/CombatReceivers.h"
#include "core/testing/RecordedSystemLines.h"
#include "core/ui/messagebox/UIMessageBox.h"
#include "core/ui/window/UIWindow.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "items/dismember/UIItemDismemberController.h"
#include "items/tests/WindowFixture.h"
#include "items/upgrade/UIFastItemUpgradeController.h"
#include "items/upgrade/UIItemUpgradeSelect.h"
#include "items/upgrade/UpgradeLayout.h"
#include "world/WorldServices.h"

namespace game::testing {
namespace {

using namespace items;
using C = UIInventoryController;

// Base fixture for both run windows, which are built together with the window that selects between
// them. A run sends the request for one filled slot and waits, and the reply marks that slot and
// sends the next, so the tests drive a run by feeding it replies.
class RunTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The prompt flag and the price table are static and outlive the windows. They are reset
        // here against whatever ran earlier, and again in TearDown so that this test's prices and
        // flag do not reach the next one.
        UIRobotController::RobotActive = false;
        UIFastItemUpgradeController::ResetPrices();
        engine::GameObject* root = engine::GameObject::Create("OperationsInterface");
        {
            engine::Engine::BuildScope scope;
            engine::ui::MakeCanvas(*root, 12);
            windows = BuildItemUpgrade(*root);
        }
        Step();
    }
    void TearDown() override {
        UIRobotController::RobotActive = false;
        UIFastItemUpgradeController::ResetPrices();
        WindowTest::TearDown();
    }
    UIFastItemUpgradeController& fast() { return *windows.fast; }
    UIItemDismemberController& dismember() { return *windows.dismember; }
    // Opens the window the way a player does, through the select window and its button. Each step
    // gets two frames, because the button can only be pressed once the select window is up.
    void OpenFast(const std::vector<std::pair<int32_t, int32_t>>& slots) {
        GiveItems(slots);
        WorldServices::OpenUpgradeSelect();
        Frames(2);
        windows.select->_btnFastItemUpgrade->onClick.Invoke();
        Frames(2);
        ASSERT_TRUE(fast().gameObject().activeInHierarchy());
    }
    UIItemBasev2& FastBag(int32_t slot) { return *fast()._inventoryItemList[slot - C::kBagFirst]; }
    UIItemBasev2& DismemberBag(int32_t slot) { return *dismember()._inventoryItemList[slot - C::kBagFirst]; }
    // The runs ask for confirmation before they send anything. The box is found by its title,
    // closing ones are passed over, and it is confirmed once the search is over. A missing box
    // fails here with the title in the message.
    void ConfirmBox(const std::string& title) {
        UIMessageBox* found = nullptr;
        for (UIMessageBox* b : engine::FindObjectsOfType<UIMessageBox>()) {
            if (b->_txtTittle && b->_txtTittle->text() == title && !b->isClosing()) {
                found = b;
            }
        }
        ASSERT_NE(found, nullptr) << title;
        found->OnOkClicked();
        Step();
    }
    // Result is the item id after the attempt: a new id is an upgraded item, and 0 is an item that
    // broke, even though ok is true in both cases.
    void FastResult(bool ok, int32_t result) {
        Handle(vnet::Packets::ITEM_UPGRADE_FAST, int32_t{1}, ok, result);
    }
    std::string PriceText() const { return fast()._txtReqCoin->text(); }
    const UIFastItemUpgradeController& fast() const { return *windows.fast; }

    UpgradeParts windows;
    RecordedInfoBar infoBar;
};

TEST_F(RunTest, TheFastUpgradeAsksForItsPricesAndTotalsThemByClass) {
    OpenFast({{14, kKnightBlade + 3}, {15, kTrainingAxe}});
    ASSERT_EQ(SentOf(vnet::Packets::ITEM_UPGRADE_FAST, 2).size(), 1u)
        << "the window asks for the price table";
    fast().AddUpgradeItem(FastBag(14));
    // The training axe then adds 30,000 to the blade's 1,000,000, so the label is a sum over the
    // row and not the price of the last item.
    EXPECT_EQ(PriceText(), "1,000,000") << "grade 7: the middle price and the chitin price";
    fast().AddUpgradeItem(FastBag(15));
    EXPECT_EQ(PriceText(), "1,030,000");
    // A new table counts for every later total.
    Handle(vnet::Packets::ITEM_UPGRADE_FAST, int32_t{2}, int32_t{10}, int32_t{20}, int32_t{30}, int32_t{40},
           std::string("Quick Forge"), int32_t{5});
    EXPECT_EQ(fast()._txtTittle->text(), "Quick Forge");
    // The total is recalculated by hand here, so the test makes no claim that the label follows as
    // soon as a new table arrives.
    fast().UpdateTotalNeedPrice();
    EXPECT_EQ(PriceText(), "35");
}

TEST_F(RunTest, TheFastUpgradeTakesOnlyItemsBelowLevelFiveWithAnUpgradeName) {
    OpenFast({{14, kKnightBlade + 5}, {15, kSword}, {16, kRing}, {17, kKnightBlade + 4}});
    struct Case {
        int32_t slot;
        bool valid;
    };
    // Level 5 is the first one refused and level 4 the last one taken, so the two blades sit on
    // either side of the limit. The mark on the bag widget must be visible exactly when the item
    // is invalid.
    for (const Case& c : {Case{14, false}, Case{15, false}, Case{16, false}, Case{17, true}}) {
        EXPECT_EQ(UIFastItemUpgradeController::IsValidUpgradeItem(FastBag(c.slot)), c.valid) << c.slot;
        EXPECT_EQ(FastBag(c.slot).ExtraImage()->gameObject().activeSelf(), !c.valid) << c.slot;
    }
    fast().AddUpgradeItem(FastBag(14));
    fast().AddUpgradeItem(FastBag(17));
    fast().AddUpgradeItem(FastBag(17));
    int filled = 0;
    for (const auto& slot : fast()._upgradeItemList) {
        filled += !slot->IsEmptySlot();
    }
    EXPECT_EQ(filled, 1) << "an invalid item and a second press of one stack add nothing";
}

TEST_F(RunTest, AFastRunSendsOneSlotAtATimeAndMarksEach) {
    OpenFast({{14, kKnightBlade}, {15, kTrainingAxe}});
    // The row is filled by hand with a gap at index 1, so the run has to step over an empty slot
    // and not stop there. SlotIndex is what the request sends as the bag slot, so it is set to
    // match the widget copied from.
    fast()._upgradeItemList[0]->SetFromSource(&FastBag(14), 1);
    fast()._upgradeItemList[0]->SlotIndex = 14;
    fast()._upgradeItemList[2]->SetFromSource(&FastBag(15), 1);
    fast()._upgradeItemList[2]->SlotIndex = 15;
    sent.clear();
    fast()._btnOK->onClick.Invoke();
    ConfirmBox("Fast Upgrade");
    auto runs = SentOf(vnet::Packets::ITEM_UPGRADE_FAST, 0);
    ASSERT_EQ(runs.size(), 1u) << "the second slot waits for the first reply";
    auto r = runs[0].Reader();
    r.ReadInt();
    EXPECT_EQ(r.ReadInt(), kKnightBlade);
    EXPECT_EQ(r.ReadByte(), 14);
    // This reply does two things: it writes the new id and the mark into row slot 0, and it sends
    // the request for row slot 2.
    FastResult(true, kKnightBlade + 1);
    EXPECT_EQ(fast()._upgradeItemList[0]->ItemID(), kKnightBlade + 1);
    EXPECT_EQ(fast()._upgradeItemList[0]->ExtraImage()->sprite(), fast()._successSprite);
    runs = SentOf(vnet::Packets::ITEM_UPGRADE_FAST, 0);
    ASSERT_EQ(runs.size(), 2u);
    auto second = runs[1].Reader();
    second.ReadInt();
    EXPECT_EQ(second.ReadInt(), kTrainingAxe);
    // The broken item empties its row slot but leaves the failed mark visible. No filled slot is
    // left, so the number of requests stays at 2.
    FastResult(true, 0);
    EXPECT_TRUE(fast()._upgradeItemList[2]->IsEmptySlot());
    EXPECT_EQ(fast()._upgradeItemList[2]->ExtraImage()->sprite(), fast()._failedSprite);
    EXPECT_EQ(SentOf(vnet::Packets::ITEM_UPGRADE_FAST, 0).size(), 2u);
    // Cancel carries the outcome over to the bag widgets, which this test checks without any slot
    // update from the server.
    fast()._btnCancel->onClick.Invoke();
    EXPECT_EQ(FastBag(14).ItemID(), kKnightBlade + 1) << "the bag widget shows the upgraded item";
    EXPECT_TRUE(FastBag(15).IsEmptySlot()) << "and the broken one as gone";
}

TEST_F(RunTest, AFastRunRefusesUnderTheAntiMacroPromptStaleSlotsAndEndsWithoutAReply) {
    OpenFast({{14, kKnightBlade}, {15, kTrainingAxe}});
    fast().AddUpgradeItem(FastBag(14));
    fast().AddUpgradeItem(FastBag(15));
    UIRobotController::RobotActive = true;
    fast()._btnOK->onClick.Invoke();
    // Compares the whole list of lines, so nothing may have been shown before the press. The
    // refusal leaves the row as it is, and the same two items are used below.
    EXPECT_EQ(infoBar.Lines(), (std::vector<std::string>{"Are you Robot?", "Robot musun?"}));
    UIRobotController::RobotActive = false;
    SlotUpdate(14, kSword);
    sent.clear();
    // Starts the run directly, without the confirmation box. Slot 14 now holds a sword in place of
    // the blade; that entry is skipped with a line to the player, and the run goes on with slot 15
    // instead of giving up.
    fast().StartFastUpgrade();
    auto runs = SentOf(vnet::Packets::ITEM_UPGRADE_FAST, 0);
    ASSERT_EQ(runs.size(), 1u);
    auto r = runs[0].Reader();
    r.ReadInt();
    EXPECT_EQ(r.ReadInt(), kTrainingAxe) << "the slot whose bag item changed is left out";
    EXPECT_EQ(infoBar.Lines().back(), UIFastItemUpgradeController::kStaleSlot);
    // 11 seconds pass with no reply, which must be longer than the run's waiting limit. The run
    // has to clear _isUpgrading itself, as no reply will come to do it.
    Frames(110, 0.1f);
    EXPECT_FALSE(fast()._isUpgrading);
    EXPECT_EQ(infoBar.Lines().back(), UIFastItemUpgradeController::kNoReply);
}

// Sub-codes of the dismember: 0 fetches the list, 1 asks for the rewards of the items in the row
// and 2 breaks one item.
class DismemberTest : public RunTest {
protected:
    void OpenDismember(const std::vector<std::pair<int32_t, int32_t>>& slots) {
        GiveItems(slots);
        ASSERT_TRUE(InventoryHooks::OpenDismember);
        InventoryHooks::OpenDismember();
        ASSERT_EQ(SentOf(vnet::Packets::ITEM_DISMEMBER, 0).size(), 1u);
        // The window is checked after this reply and not before it. The reply ends with a count
        // and the two ring ids that may be dismembered, so the sword in slot 15 is the item that
        // gets marked.
        Handle(vnet::Packets::ITEM_DISMEMBER, int32_t{0}, true, std::string("TR"), std::string("Break items"),
               std::string("https://help.example/dismember"), int32_t{2}, kRing, kOtherRing);
        Frames(2);
        ASSERT_TRUE(dismember().gameObject().activeInHierarchy());
        // Clears the list request, so later counts cover what the test itself causes.
        sent.clear();
    }
};

TEST_F(DismemberTest, TappedItemsOfTheServersListAskForThePreviewOfRewards) {
    OpenDismember({{14, kRing}, {15, kSword}, {16, kOtherRing}});
    EXPECT_EQ(dismember()._txtDescEN->text(), "Break items");
    EXPECT_TRUE(DismemberBag(15).ExtraImage()->gameObject().activeSelf()) << "not on the list: marked";
    dismember().OnInventoryItemPointerDown(DismemberBag(15));
    dismember().OnInventoryItemPointerDown(DismemberBag(14));
    dismember().OnInventoryItemPointerDown(DismemberBag(14));
    const auto previews = SentOf(vnet::Packets::ITEM_DISMEMBER, 1);
    // Three taps give one preview request: the sword is not on the list, and the second tap on the
    // ring finds its stack already in the row.
    ASSERT_EQ(previews.size(), 1u) << "the same stack is added once";
    auto r = previews[0].Reader();
    r.ReadInt();
    EXPECT_EQ(r.ReadByte(), 1);
    EXPECT_EQ(r.ReadInt(), kRing);
    // After the price and the number of rewards, each reward is an item id, a count and a rate in
    // hundredths of a percent: 2500 shows as 25.0 and 10000 as 100.0.
    Handle(vnet::Packets::ITEM_DISMEMBER, int32_t{1}, true, int32_t{25000}, int32_t{2}, kPotion, int32_t{3},
           int32_t{2500}, kArrows, int32_t{1}, int32_t{10000});
    EXPECT_EQ(dismember()._txtNeedPrice->text(), "25,000");
    EXPECT_EQ(dismember()._rewardItemList[0]->ItemID(), kPotion);
    EXPECT_EQ(dismember()._rewardItemList[0]->_txtCount->text(), "%25.0");
    EXPECT_EQ(dismember()._rewardItemList[1]->_txtCount->text(), "%100.0");

    // A count that does not fit what follows is dropped whole.
    RecordedLogLines log;
    // The price of 1 comes before the count that does not fit. The label must still read 25,000,
    // so nothing may be applied until the whole packet has been checked.
    Handle(vnet::Packets::ITEM_DISMEMBER, int32_t{1}, true, int32_t{1}, int32_t{50000}, kPotion);
    EXPECT_EQ(dismember()._txtNeedPrice->text(), "25,000");
    EXPECT_GE(log.Count("ITEM_DISMEMBER"), 1u);
}

TEST_F(DismemberTest, ARunSendsOneSlotAtATimeAndCancelGivesBackTheRest) {
    // Row index 1 stays empty, so the run also has to pass over a gap here.
    OpenDismember({{14, kRing}, {15, kOtherRing}, {16, kRing}});
    dismember()._dismemberItemList[0]->SetFromSource(&DismemberBag(14), 1);
    dismember()._dismemberItemList[0]->SlotIndex = 14;
    dismember()._dismemberItemList[2]->SetFromSource(&DismemberBag(15), 1);
    dismember()._dismemberItemList[2]->SlotIndex = 15;
    dismember()._dismemberItemList[3]->SetFromSource(&DismemberBag(16), 1);
    dismember()._dismemberItemList[3]->SlotIndex = 16;
    dismember()._btnOK->onClick.Invoke();
    ConfirmBox("Item Dismember");
    ASSERT_EQ(SentOf(vnet::Packets::ITEM_DISMEMBER, 2).size(), 1u);
    // Breaking the first item empties its slot, marks it as a success and sends the next request,
    // which names the item id first and then bag slot 15.
    Handle(vnet::Packets::ITEM_DISMEMBER, int32_t{2}, true, true);
    EXPECT_TRUE(dismember()._dismemberItemList[0]->IsEmptySlot());
    EXPECT_EQ(dismember()._dismemberItemList[0]->ExtraImage()->sprite(), dismember()._successSprite);
    const auto runs = SentOf(vnet::Packets::ITEM_DISMEMBER, 2);
    ASSERT_EQ(runs.size(), 2u);
    auto r = runs[1].Reader();
    r.ReadInt();
    EXPECT_EQ(r.ReadInt(), kOtherRing);
    EXPECT_EQ(r.ReadByte(), 15);
    // Cancelled with the second answer still out: the last slot's unit goes back to the bag.
    dismember()._btnCancel->onClick.Invoke();
    EXPECT_EQ(DismemberBag(16).ItemCount(), 1);
    // The late answer to the second request arrives after the cancel. It must not restart the run,
    // although a third item had been waiting in the row.
    Handle(vnet::Packets::ITEM_DISMEMBER, int32_t{2}, false, false);
    EXPECT_EQ(SentOf(vnet::Packets::ITEM_DISMEMBER, 2).size(), 2u) << "nothing more after a cancel";
}

}  // namespace
}  // namespace game::testing
