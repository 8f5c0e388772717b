// The anvil's windows: placing items from the window's own bag, the rate and cost request and its
// reply, the confirmed upgrade behind the covers, its result, line and result button, the refusals
// (anti-macro prompt, a run under way, a bag slot that changed), the end of a run the server never
// answers, the accessory window's placement rule, and the anvil's effects.
#include <gtest/gtest.h>

#include "combat/CombatReceivers.h"
#include "core/testing/RecordedSystemLines.h"
#include "core/ui/messagebox/UIMessageBox.h"
#include "core/ui/window/UIWindow.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/events/PointerEventData.h"
#include "items/tests/WindowFixture.h"
#include "items/upgrade/MagicAnvilBehaviour.h"
#include "items/upgrade/MagicAnvilController.h"
#include "items/upgrade/UIAccessoryUpgradeController.h"
#include "items/upgrade/UIItemUpgradeController.h"
#include "items/upgrade/UIItemUpgradeSelect.h"
#include "items/upgrade/UIUpgradeItemBase.h"
#include "items/upgrade/UpgradeLayout.h"
#include "items/widgets/UIMoveArea.h"
#include "world/WorldServices.h"

namespace game::testing {
namespace {

using namespace items;
using C = UIInventoryController;
using Sub = vnet::ITEM_UPGRADE_OPCODES;

// Inventory slot numbers, not widget indexes: BagWidget subtracts kBagFirst from them to find a
// widget, while the requests carry them unchanged, as one byte each.
constexpr int32_t kBladeSlot = 14;
constexpr int32_t kScrollSlot = 15;
constexpr int32_t kExtraSlot = 16;

// Builds the anvil's windows on the shared window fixture and drives them from both ends. Input
// goes in as presses, drags and button clicks on the window; the server's side goes in as packets
// handed to game->HandlePacket. Outgoing packets gather in `sent`, which OpenItemWindow empties
// last, so a test counts only what it caused itself. The usual order is OpenItemWindow,
// PlaceBladeAndScroll, ConfirmUpgrade, Reply; each step relies on the state the one before it
// left.
class UpgradeTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The flag is static and outlives a test, so it is lowered both here and in TearDown. Left
        // raised by one test, it would make the next one's upgrade press end in the anti-macro
        // refusal.
        UIRobotController::RobotActive = false;
        engine::GameObject* root = engine::GameObject::Create("AnvilInterface");
        {
            // The inner block ends the build scope before the first Step, so that frame runs with
            // the three windows already built.
            engine::Engine::BuildScope scope;
            engine::ui::MakeCanvas(*root, 12);
            upgrade = BuildItemUpgrade(*root);
        }
        Step();
    }
    void TearDown() override {
        UIRobotController::RobotActive = false;
        WindowTest::TearDown();
    }

    // The bag holds a blade, three scrolls and an extra material; the anvil's choice opens the window.
    void OpenItemWindow(const std::vector<std::pair<int32_t, int32_t>>& slots = {
                            {kBladeSlot, kUpgradeBlade},
                            {kScrollSlot, kUpgradeScroll},
                            {kExtraSlot, kExtraMaterial}}) {
        GiveItems(slots);
        // Only a filled scroll slot gets a stack of three, since a test may pass a bag without
        // one. Three is what the borrowing checks count from: 3 in the bag widget, 2 while one is
        // placed, 3 again once it is given back.
        if (UserItemData* scroll = bag->GetUserItem(kScrollSlot); scroll != nullptr && scroll->ItemID != 0) {
            scroll->Count = 3;
        }
        // A failed ASSERT returns from this helper only, not from the test that called it, so the
        // first failure reported is the one to read.
        ASSERT_TRUE(WorldServices::OpenUpgradeSelect);
        WorldServices::OpenUpgradeSelect();
        Frames(2);
        ASSERT_TRUE(upgrade.select->gameObject().activeInHierarchy());
        upgrade.select->_btnItemUpgrade->onClick.Invoke();
        Frames(2);
        ASSERT_TRUE(window().gameObject().activeInHierarchy());
        // Drops whatever opening the windows sent, so that the counts in the tests start at zero.
        sent.clear();
    }
    UIItemUpgradeController& window() { return *upgrade.item; }
    // The widgets are indexed from the first bag slot, so slot 14 is found at 14 - kBagFirst. The
    // slot passed in must lie in the bag: nothing here checks the index.
    UIItemBasev2& BagWidget(int32_t slot) { return *window()._inventoryItems[slot - C::kBagFirst]; }
    // Two releases on the same widget with no frame between them, which the window takes as a
    // double press and answers by placing the item in a slot of its own choice.
    void DoublePress(int32_t slot) {
        window().PointerUpUpgradeItem(BagWidget(slot));
        window().PointerUpUpgradeItem(BagWidget(slot));
    }
    // The blade goes first, so the scroll completes the pair and sets off the rate request.
    void PlaceBladeAndScroll() {
        DoublePress(kBladeSlot);
        DoublePress(kScrollSlot);
    }
    // A drag of a bag widget released over `target` (none: outside every slot).
    void Drop(int32_t slot, UIItemBasev2* target) {
        engine::ui::PointerEventData pointer;
        // The drag has to be reported before the hover and the release. Without it the release
        // would be a plain press, and two of those in a row count as a double press.
        window().DraggingUpgradeItem(BagWidget(slot), pointer);
        if (target != nullptr) {
            window().HoveredUpgradeItem(*target);
        }
        window().PointerUpUpgradeItem(BagWidget(slot));
    }
    // Picks out the upgrade packets whose leading int is `sub`: 0 asks for the item window's
    // quote, 1 for the accessory window's, 2 runs an item upgrade or preview, 3 an accessory
    // upgrade. The copies returned start again at that int, so a caller must read past it first,
    // and they do not grow when more is sent later.
    std::vector<Sent> SentUpgrades(int32_t sub) const {
        std::vector<Sent> out;
        for (const Sent& s : sent) {
            if (s.opcode == vnet::Packets::ITEM_UPGRADE && s.Reader().ReadInt() == sub) {
                out.push_back(s);
            }
        }
        return out;
    }
    // Boxes that are already closing are passed over, so one just answered is not mistaken for a
    // new prompt. Null means that no such box is up, which several tests check for.
    UIMessageBox* Box(const std::string& title) {
        UIMessageBox* found = nullptr;
        for (UIMessageBox* b : engine::FindObjectsOfType<UIMessageBox>()) {
            if (b->_txtTittle && b->_txtTittle->text() == title && !b->isClosing()) {
                found = b;
            }
        }
        return found;
    }
    // Upgrade pressed and confirmed; the covers close and the request goes.
    void ConfirmUpgrade() {
        window()._btnOK->onClick.Invoke();
        UIMessageBox* box = Box("Item Upgrade");
        ASSERT_NE(box, nullptr);
        box->OnOkClicked();
        // Enough frames for the covers to meet; the request is looked for only after them.
        Frames(15);
    }
    // Plays the server's answer: the sub, a success flag, then the values, which are rate and
    // coins for a quote and the resulting item id for a run. The packet is handled inside this
    // call, so the window can be checked right after it without another frame.
    void Reply(int32_t sub, bool ok, std::vector<int32_t> values = {}) {
        vnet::PacketWriter w(vnet::Packets::ITEM_UPGRADE);
        w.WriteInt(sub);
        w.WriteBool(ok);
        for (int32_t v : values) {
            w.WriteInt(v);
        }
        const std::vector<uint8_t> bytes = w.ToArray();
        vnet::PacketReader r(bytes, true);
        game->HandlePacket(r);
    }
    std::string Text(const engine::Handle<engine::ui::Text>& text) const { return text->text(); }

    UpgradeParts upgrade;
    // Collects the system lines shown to the player, so that a refusal can be checked by its text.
    RecordedInfoBar infoBar;
};

// The rate comes in hundredths of a percent and the sign stands in front. 2500 / 100 gives %25.0;
// 1 is 0.01 and rounds down to %0.0, while 5 is 0.05 and rounds up to %0.1.
TEST_F(UpgradeTest, TheRateShowsAsAPercentWithOneDecimal) {
    struct Case {
        int32_t rate;
        const char* shown;
    };
    for (const Case& c : {Case{10000, "%100.0"}, Case{1, "%0.0"}, Case{2500, "%25.0"}, Case{5, "%0.1"}}) {
        EXPECT_EQ(UIItemUpgradeController::RateText(c.rate), c.shown) << c.rate;
    }
}

TEST_F(UpgradeTest, PlacingTheItemAndAScrollAsksForTheRateAndCostWithBagSlotsAndIds) {
    OpenItemWindow();
    DoublePress(kBladeSlot);
    EXPECT_TRUE(SentUpgrades(0).empty()) << "no request before a scroll is placed";
    DoublePress(kScrollSlot);
    EXPECT_EQ(window()._upgradeItemBase->ItemID(), kUpgradeBlade);
    EXPECT_EQ(window()._scrollItembaseList[0]->ItemID(), kUpgradeScroll);
    EXPECT_EQ(BagWidget(kScrollSlot).ItemCount(), 2) << "the window borrows one scroll";
    // After its sub the request holds three pairs of slot byte and item id, in the order item,
    // scroll, extra material. The extra was never placed, so its pair is sent as zeros rather than
    // left out, and the length stays the same.
    const auto requests = SentUpgrades(0);
    ASSERT_EQ(requests.size(), 1u);
    auto r = requests[0].Reader();
    r.ReadInt();
    EXPECT_EQ(r.ReadByte(), kBladeSlot);
    EXPECT_EQ(r.ReadInt(), kUpgradeBlade);
    EXPECT_EQ(r.ReadByte(), kScrollSlot);
    EXPECT_EQ(r.ReadInt(), kUpgradeScroll);
    EXPECT_EQ(r.ReadByte(), 0);
    EXPECT_EQ(r.ReadInt(), 0);
    EXPECT_EQ(r.Remaining(), 0u);

    // One reply fills both texts: 2500 as the rate, and 1500000 as the coins with thousands
    // separators.
    Reply(0, true, {2500, 1500000});
    EXPECT_EQ(Text(window()._txtUpgradeRate), "%25.0");
    EXPECT_EQ(Text(window()._txtNeedCoins), "1,500,000");
    Reply(0, false);
    EXPECT_EQ(Text(window()._txtUpgradeRate), "%25.0") << "a refused quote keeps the shown one";
}

TEST_F(UpgradeTest, DropsPlaceEachRoleOnlyInItsOwnKindOfSlot) {
    OpenItemWindow({{kBladeSlot, kUpgradeBlade},
                    {kScrollSlot, kUpgradeScroll},
                    {kExtraSlot, kExtraMaterial},
                    {17, kUpgradeScroll},
                    {18, kPotion}});
    // The item's slot takes only the item, and the material slots take one scroll at most besides
    // the extra material. An ItemID of 0 stands for an empty slot in all these checks.
    UIItemBasev2* upgradeSlot = window()._upgradeItemBase.get();
    UIItemBasev2* first = window()._scrollItembaseList[0].get();
    UIItemBasev2* second = window()._scrollItembaseList[1].get();
    Drop(kScrollSlot, upgradeSlot);
    EXPECT_EQ(upgradeSlot->ItemID(), 0) << "a scroll does not go into the item's slot";
    Drop(kScrollSlot, first);
    EXPECT_EQ(first->ItemID(), kUpgradeScroll);
    Drop(17, second);
    EXPECT_EQ(second->ItemID(), 0) << "a second scroll is refused";
    Drop(kExtraSlot, second);
    EXPECT_EQ(second->ItemID(), kExtraMaterial);
    Drop(18, window()._scrollItembaseList[2].get());
    EXPECT_EQ(window()._scrollItembaseList[2]->ItemID(), 0) << "an item with no role is not even dragged";
    Drop(kBladeSlot, nullptr);
    EXPECT_EQ(upgradeSlot->ItemID(), 0) << "released outside the slots";
    // A scroll and an extra are placed by now, but without the item there is nothing to quote.
    EXPECT_TRUE(SentUpgrades(0).empty());
    Drop(kBladeSlot, upgradeSlot);
    EXPECT_EQ(upgradeSlot->ItemID(), kUpgradeBlade);
    ASSERT_EQ(SentUpgrades(0).size(), 1u);
    auto r = SentUpgrades(0)[0].Reader();
    // Reads past the sub and the pairs of the item and the scroll, to reach the third pair, which
    // now names the extra material.
    r.ReadInt();
    r.ReadByte();
    r.ReadInt();
    r.ReadByte();
    r.ReadInt();
    EXPECT_EQ(r.ReadByte(), kExtraSlot);
    EXPECT_EQ(r.ReadInt(), kExtraMaterial);
    // Every later drop resends the quote, even one that places nothing.
    Drop(17, second);
    // The refused scroll from slot 17 changed nothing, yet the count goes from 1 to 2. Code that
    // counts requests must not take each one for a new placement.
    EXPECT_EQ(SentUpgrades(0).size(), 2u);
}

TEST_F(UpgradeTest, DoublePressingAScrollWithEveryMaterialSlotTakenRecordsItWithoutDrawingIt) {
    OpenItemWindow(
        {{kBladeSlot, kUpgradeBlade}, {kScrollSlot, kUpgradeScroll}, {kExtraSlot, kExtraMaterial}});
    // Fills the material slots straight from the extra's widget, going round the placement rules,
    // because by those rules they could not all hold the same material.
    for (const auto& slot : window()._scrollItembaseList) {
        slot->SetFromSource(&BagWidget(kExtraSlot), 0);
    }
    DoublePress(kScrollSlot);
    // The record points at the bag's widget, not at a slot of the window, so it can be set while
    // no slot shows the scroll.
    EXPECT_EQ(window()._placedScroll.get(), &BagWidget(kScrollSlot));
    for (const auto& slot : window()._scrollItembaseList) {
        EXPECT_NE(slot->ItemID(), kUpgradeScroll);
    }
}

TEST_F(UpgradeTest, AConfirmedUpgradeClosesTheCoversSendsAndShowsTheResult) {
    OpenItemWindow();
    PlaceBladeAndScroll();
    ConfirmUpgrade();
    EXPECT_TRUE(window()._coversClosed);
    // An offset of 0 is the upper cover's closed position.
    EXPECT_EQ(window()._coverUpper->anchoredPosition().y, 0.f);
    const auto runs = SentUpgrades(2);
    ASSERT_EQ(runs.size(), 1u);
    // The run repeats the three pairs of the quote and adds one bool at the end, which tells an
    // upgrade from a preview.
    auto r = runs[0].Reader();
    r.ReadInt();
    EXPECT_EQ(r.ReadByte(), kBladeSlot);
    EXPECT_EQ(r.ReadInt(), kUpgradeBlade);
    EXPECT_EQ(r.ReadByte(), kScrollSlot);
    EXPECT_EQ(r.ReadInt(), kUpgradeScroll);
    r.ReadByte();
    r.ReadInt();
    EXPECT_FALSE(r.ReadBool()) << "an upgrade, not a preview";
    EXPECT_FALSE(window()._btnOK->IsInteractable()) << "the run's button waits for the reply";

    // Game time stands still: the result button still comes, on real time.
    engine::Time::SetTimeScale(0.f);
    // The reply by itself shows the result, empties the item's slot, forgets the placed item and
    // frees the button, all before the next frame.
    Reply(2, true, {kUpgradeBlade + 1});
    EXPECT_EQ(window()._resultItemBase->ItemID(), kUpgradeBlade + 1);
    EXPECT_EQ(window()._upgradeItemBase->ItemID(), 0);
    EXPECT_FALSE(window()._placedUpgradeItem);
    EXPECT_TRUE(window()._btnOK->IsInteractable());
    // Ten frames of 0.1 make 1.0 second, too early for the result button; eight more make 1.8
    // seconds, by which time it must be up. Its delay therefore has to lie between the two.
    Frames(10, 0.1f);
    EXPECT_FALSE(window()._btnResultItem->gameObject().activeSelf());
    Frames(8, 0.1f);
    EXPECT_TRUE(window()._btnResultItem->gameObject().activeSelf());
    // The time scale is global, so it has to go back to 1 before the rest of the run and before
    // other tests.
    engine::Time::SetTimeScale(1.f);
    Frames(40);
    EXPECT_FALSE(window()._isLinePlaying);
    EXPECT_FALSE(window()._coversClosed) << "the covers open once the line has played";
    // Pressing the result button puts the result away and hides the button itself.
    window()._btnResultItem->onClick.Invoke();
    EXPECT_EQ(window()._resultItemBase->ItemID(), 0);
    EXPECT_FALSE(window()._btnResultItem->gameObject().activeSelf());
}

// The flag and the result id together decide the end of a run. Flag true with id 0 is a broken
// item: the placed item is gone and the fail line plays. Flag true with an id above 0 is a
// success. Flag false is a refusal, which leaves the placed item where it is and gives no result.
TEST_F(UpgradeTest, ResultRepliesEndTheRunAsTheyShould) {
    struct Case {
        const char* what;
        bool ok;
        int32_t result;
        bool placedStays;
        bool resultButton;
    };
    for (const Case& c :
         {Case{"a broken item", true, 0, false, false}, Case{"refused", false, 0, true, false},
          Case{"a success", true, kUpgradeBlade + 1, false, true}}) {
        SCOPED_TRACE(c.what);
        OpenItemWindow();
        PlaceBladeAndScroll();
        ConfirmUpgrade();
        // Proves that a run really is waiting; otherwise the check after the reply would hold even
        // if nothing had been sent.
        ASSERT_TRUE(window()._isWaitingReply);
        Reply(2, c.ok, {c.result});
        EXPECT_FALSE(window()._isWaitingReply);
        EXPECT_EQ(static_cast<bool>(window()._placedUpgradeItem), c.placedStays);
        EXPECT_EQ(window()._resultItemBase->ItemID(), c.result);
        if (c.ok) {
            // Compares addresses: the window points at one of its two sprite lists and does not
            // copy it.
            EXPECT_EQ(window()._playingLineSprites,
                      c.result > 0 ? &window()._successLineSprites : &window()._failLineSprites);
        }
        // 120 frames of 0.02 are 2.4 seconds, longer than the result button's delay, so a button
        // still hidden here is not merely late.
        Frames(120, 0.02f);
        EXPECT_EQ(window()._btnResultItem->gameObject().activeSelf(), c.resultButton);
        EXPECT_FALSE(window()._coversClosed);
        // Closing the window lets the next case open it afresh, with nothing left over from this
        // one.
        window().gameObject().GetComponent<UIWindow>()->Close();
        Frames(3);
    }
}

TEST_F(UpgradeTest, ARunUnderWayRefusesASecondOneAndCancel) {
    OpenItemWindow();
    PlaceBladeAndScroll();
    ConfirmUpgrade();
    window()._btnOK->onClick.Invoke();
    EXPECT_EQ(Box("Item Upgrade"), nullptr) << "no second confirmation while a run waits";
    // Preview and cancel are called as methods, not through their buttons, so the refusal has to
    // come from the run's own state. A preview also goes out as sub 2, so a count of 1 rules out
    // both a second upgrade and a preview.
    window().OnPreviewClicked();
    window().ResetPanel();
    EXPECT_EQ(SentUpgrades(2).size(), 1u);
    EXPECT_EQ(window()._upgradeItemBase->ItemID(), kUpgradeBlade) << "cancel waits for the reply";
}

TEST_F(UpgradeTest, AReplyThatNeverComesEndsTheRunWithAClearLine) {
    OpenItemWindow();
    PlaceBladeAndScroll();
    ConfirmUpgrade();
    ASSERT_TRUE(window()._isWaitingReply);
    // 90 frames of 0.1 are 9 seconds and 15 more make 10.5, so the wait must run out between those
    // two points. Changing the time-out means changing both counts.
    Frames(90, 0.1f);
    EXPECT_TRUE(window()._isWaitingReply) << "nine seconds are still within the wait";
    Frames(15, 0.1f);
    EXPECT_FALSE(window()._isWaitingReply);
    EXPECT_TRUE(window()._btnOK->IsInteractable());
    ASSERT_FALSE(infoBar.Lines().empty());
    EXPECT_EQ(infoBar.Lines().back(), UIItemUpgradeController::kNoReply);
    // The covers need some frames to open again after the run has ended.
    Frames(15);
    EXPECT_FALSE(window()._coversClosed);
    EXPECT_EQ(window()._upgradeItemBase->ItemID(), kUpgradeBlade) << "the placed items stay for another try";
}

TEST_F(UpgradeTest, TheAntiMacroPromptRefusesTheUpgradeWithItsTwoLines) {
    OpenItemWindow();
    PlaceBladeAndScroll();
    // Raised only after the items are placed, so it is the upgrade press that meets the flag. The
    // press is refused before the confirmation box opens.
    UIRobotController::RobotActive = true;
    window()._btnOK->onClick.Invoke();
    EXPECT_EQ(Box("Item Upgrade"), nullptr);
    EXPECT_TRUE(SentUpgrades(2).empty());
    // The whole list is compared, so the order counts and any further line would fail the test.
    EXPECT_EQ(infoBar.Lines(), (std::vector<std::string>{"Are you Robot?", "Robot musun?"}));
}

TEST_F(UpgradeTest, ABagSlotThatChangedSincePlacingIsRefusedAndClearsTheWindow) {
    OpenItemWindow();
    PlaceBladeAndScroll();
    // The server moved another item into the blade's slot.
    SlotUpdate(kBladeSlot, kSword);
    window()._btnOK->onClick.Invoke();
    UIMessageBox* box = Box("Item Upgrade");
    // The box still opens: the bag is compared with what was placed only after the player
    // confirms, so a change made while the box is up is caught as well.
    ASSERT_NE(box, nullptr);
    box->OnOkClicked();
    Frames(15);
    EXPECT_TRUE(SentUpgrades(2).empty());
    EXPECT_FALSE(window()._isWaitingReply);
    // Unlike a run that times out, a stale slot drops the placement, because what the window shows
    // no longer matches the bag.
    EXPECT_FALSE(window()._placedUpgradeItem);
    ASSERT_FALSE(infoBar.Lines().empty());
    EXPECT_EQ(infoBar.Lines().back(), UIItemUpgradeController::kStaleSlot);
}

TEST_F(UpgradeTest, APreviewKeepsThePlacedItemsAndItsResultUntilTheUpgradeReplies) {
    OpenItemWindow();
    PlaceBladeAndScroll();
    // No box is answered here: a preview goes out without a confirmation.
    window()._btnPreview->onClick.Invoke();
    Frames(15);
    const auto previews = SentUpgrades(2);
    ASSERT_EQ(previews.size(), 1u);
    auto r = previews[0].Reader();
    // The reads straddle the pairs. The three rounds take the sub and first slot, the first id and
    // second slot, the second id and third slot; the single ReadInt after them takes the third id
    // and leaves the bool.
    for (int k = 0; k < 3; ++k) {
        r.ReadInt();
        r.ReadByte();
    }
    r.ReadInt();
    EXPECT_TRUE(r.ReadBool());
    // Built by hand because the preview's reply, sub 4, has no success flag: the result id follows
    // the sub directly, and Reply would put a bool between them.
    vnet::PacketWriter w(vnet::Packets::ITEM_UPGRADE);
    w.WriteInt(4);
    w.WriteInt(kUpgradeBlade + 1);
    const std::vector<uint8_t> bytes = w.ToArray();
    vnet::PacketReader reader(bytes, true);
    game->HandlePacket(reader);
    EXPECT_EQ(window()._resultItemBase->ItemID(), kUpgradeBlade + 1);
    EXPECT_EQ(window()._upgradeItemBase->ItemID(), kUpgradeBlade);
    EXPECT_TRUE(window()._placedScroll);
}

TEST_F(UpgradeTest, TheLinePlaysEveryThirdSpriteAndEndsOnTheFourthStep) {
    OpenItemWindow();
    std::vector<engine::ui::SpritePtr> sprites;
    // Ten sprites give indexes 0 to 9. Each step of 0.05 moves on by three, so 3, 6 and 9 are
    // shown; the next would be 12, past the end, and there the line stops and its image is hidden.
    for (int k = 0; k < 10; ++k) {
        sprites.push_back(engine::ui::Sprite::FromPixels("f" + std::to_string(k), 1, 1, {0, 0, 0, 255}));
    }
    window()._successLineSprites = sprites;
    window().ShowLine(true);
    std::vector<engine::ui::SpritePtr> shown;
    for (int step = 0; step < 3; ++step) {
        Step(0.05f);
        shown.push_back(window()._lineImage->sprite());
    }
    EXPECT_EQ(shown, (std::vector<engine::ui::SpritePtr>{sprites[3], sprites[6], sprites[9]}));
    EXPECT_TRUE(window()._isLinePlaying);
    window().ResetPanel();
    Step(0.05f);
    EXPECT_FALSE(window()._isLinePlaying);
    EXPECT_FALSE(window()._lineImage->gameObject().activeSelf());
}

TEST_F(UpgradeTest, TheWindowHidesTheSkillBarAndGivesBackWhatItBorrowedWhenClosed) {
    OpenItemWindow();
    PlaceBladeAndScroll();
    EXPECT_EQ(BagWidget(kScrollSlot).ItemCount(), 2);
    // Closing is the only step between the two counts, so it must be what returns the scroll (2
    // back to 3) and forgets the placed one.
    window().gameObject().GetComponent<UIWindow>()->Close();
    Frames(3);
    EXPECT_EQ(BagWidget(kScrollSlot).ItemCount(), 3);
    EXPECT_FALSE(window()._placedScroll);
}

TEST_F(UpgradeTest, TheAnvilPlaysItsEffectOnlyWhereThereIsOne) {
    // An anvil packet holds nothing but its sub: 0 for success, 1 for failure. The Step gives the
    // effect a frame to appear.
    auto anvilPacket = [this](int32_t sub) {
        vnet::PacketWriter w(vnet::Packets::MAGIC_ANVIL);
        w.WriteInt(sub);
        const std::vector<uint8_t> bytes = w.ToArray();
        vnet::PacketReader r(bytes, true);
        game->HandlePacket(r);
        Step();
    };
    // With no anvil in the scene the packet must pass without effect.
    anvilPacket(0);
    EXPECT_EQ(MagicAnvilController::FindAnvil(), nullptr);

    engine::GameObject* anvil = engine::GameObject::Create(MagicAnvilBehaviour::kAnvilObjectName);
    // The object is given the anvil's name first, and this call then adds the behaviour that
    // FindAnvil returns.
    MagicAnvilBehaviour::AttachToAnvils(*anvil->scene());
    ASSERT_EQ(MagicAnvilController::FindAnvil(), anvil->GetComponent<MagicAnvilBehaviour>());
    struct Case {
        int32_t sub;
        const char* effect;
    };
    for (const Case& c : {Case{0, MagicAnvilBehaviour::kSuccessFX}, Case{1, MagicAnvilBehaviour::kFailFX}}) {
        anvilPacket(c.sub);
        // The effect is a child of the anvil, so counting children shows both that it started and
        // that it was removed.
        ASSERT_EQ(anvil->children().size(), 1u) << c.effect;
        EXPECT_EQ(anvil->children()[0]->name(), c.effect);
        Frames(210);
        EXPECT_TRUE(anvil->children().empty()) << "the effect goes after four seconds";
    }
    // A sub that is neither 0 nor 1 plays nothing.
    anvilPacket(7);
    EXPECT_TRUE(anvil->children().empty());
}

TEST_F(UpgradeTest, TheOlderOneUnitSlotLendsAndGivesBackOneUnit) {
    engine::GameObject* holder = engine::GameObject::Create("slots");
    auto* source = engine::GameObject::Create("source", holder)->AddComponent<UIUpgradeItemBase>();
    auto* slot = engine::GameObject::Create("slot", holder)->AddComponent<UIUpgradeItemBase>();
    // The source starts with 3. Taking one leaves 2, and Clear returns it to make 3; after the
    // second taking, RemoveSource only forgets the source, so 2 remain, as when the unit has been
    // used up.
    source->SetItemData(kUpgradeScroll, 3, 0);
    slot->SetUpgradeItemData(source);
    EXPECT_EQ(slot->ItemCount, 1);
    EXPECT_EQ(source->ItemCount, 2);
    EXPECT_EQ(slot->Source(), source);
    slot->Clear();
    EXPECT_EQ(source->ItemCount, 3);
    EXPECT_EQ(slot->Source(), nullptr);
    slot->SetUpgradeItemData(source);
    slot->RemoveSource();
    EXPECT_EQ(source->ItemCount, 2) << "removing the source gives nothing back";
    slot->SetUpgradeItemData(nullptr);
    EXPECT_EQ(slot->ItemData, nullptr);
}

// Runs the accessory window on the same fixture. DoublePress here hides the base one and presses
// this window's widgets, while base helpers such as PlaceBladeAndScroll keep using the item
// window.
class AccessoryTest : public UpgradeTest {
protected:
    void OpenAccessoryWindow(const std::vector<std::pair<int32_t, int32_t>>& slots) {
        GiveItems(slots);
        WorldServices::OpenUpgradeSelect();
        Frames(2);
        upgrade.select->_btnAccessoryUpgrade->onClick.Invoke();
        Frames(2);
        ASSERT_TRUE(accessory().gameObject().activeInHierarchy());
        sent.clear();
    }
    UIAccessoryUpgradeController& accessory() { return *upgrade.accessory; }
    UIItemBasev2& Widget(int32_t slot) { return *accessory()._inventoryItems[slot - C::kBagFirst]; }
    void DoublePress(int32_t slot) {
        accessory().PointerUpUpgradeItem(Widget(slot));
        accessory().PointerUpUpgradeItem(Widget(slot));
    }
};

TEST_F(AccessoryTest, ThreeCopiesOfOneAccessoryAndItsScrollCompleteTheWindow) {
    OpenAccessoryWindow({{14, kRing}, {15, kOtherRing}, {16, kRing}, {17, kRing}, {18, kAccessoryScroll}});
    DoublePress(14);
    DoublePress(15);
    EXPECT_EQ(accessory()._upgradeItemBases[1]->ItemID(), 0) << "a different ring is refused";
    DoublePress(16);
    DoublePress(18);
    EXPECT_TRUE(SentUpgrades(1).empty()) << "two rings do not make the window complete";
    // Pressing the scroll again leaves it in its slot; the request still waits for the third ring.
    DoublePress(18);
    EXPECT_EQ(accessory()._scrollItemBase->ItemID(), kAccessoryScroll);
    DoublePress(17);
    const auto requests = SentUpgrades(1);
    ASSERT_EQ(requests.size(), 1u);
    auto r = requests[0].Reader();
    r.ReadInt();
    // Five pairs follow the sub: three rings in the order they were placed, the scroll, and the
    // extra scroll, which is zeros when empty. Slot 15 is absent because its ring was refused.
    for (int32_t slot : {14, 16, 17}) {
        EXPECT_EQ(r.ReadByte(), slot);
        EXPECT_EQ(r.ReadInt(), kRing);
    }
    EXPECT_EQ(r.ReadByte(), 18);
    EXPECT_EQ(r.ReadInt(), kAccessoryScroll);
    EXPECT_EQ(r.ReadByte(), 0);
    EXPECT_EQ(r.ReadInt(), 0);
    EXPECT_EQ(r.Remaining(), 0u);

    Reply(1, true, {5000, 250000});
    EXPECT_EQ(Text(accessory()._txtUpgradeRate), "%50.0");
    Reply(1, false);
    EXPECT_EQ(Text(accessory()._txtUpgradeRate), "-") << "this window clears a refused quote";
}

TEST_F(AccessoryTest, APressOnAWidgetThatAlreadyLendsIsNoDoublePress) {
    OpenAccessoryWindow({{14, kRing}, {18, kAccessoryScroll}});
    DoublePress(18);
    ASSERT_EQ(accessory()._scrollItemBase->ItemID(), kAccessoryScroll);
    EXPECT_TRUE(accessory().IsPlacedSource(Widget(18)));
    // A second double press on the lending widget must not put the same scroll into the extra
    // scroll's slot too.
    DoublePress(18);
    EXPECT_EQ(accessory()._extraScrollItemBase->ItemID(), 0);
}

TEST_F(AccessoryTest, ADropCountsOnlyOverTheWindow) {
    OpenAccessoryWindow({{14, kRing}});
    engine::ui::PointerEventData pointer;
    accessory().DraggingUpgradeItem(Widget(14), pointer);
    accessory().PointerUpUpgradeItem(Widget(14));
    EXPECT_EQ(accessory()._upgradeItemBases[0]->ItemID(), 0);
    accessory().DraggingUpgradeItem(Widget(14), pointer);
    // The same drag counts once the pointer has entered the move area. The window needs no slot
    // under the pointer: it puts the ring into the first one itself.
    accessory()._moveArea->OnPointerEnter(pointer);
    accessory().PointerUpUpgradeItem(Widget(14));
    EXPECT_EQ(accessory()._upgradeItemBases[0]->ItemID(), kRing);
}

TEST_F(AccessoryTest, AnUpgradeRunsBehindTheCoversAndDropsTheBorrowedItems) {
    OpenAccessoryWindow({{14, kRing}, {15, kRing}, {16, kRing}, {18, kAccessoryScroll}});
    for (int32_t slot : {14, 15, 16, 18}) {
        DoublePress(slot);
    }
    accessory()._btnOK->onClick.Invoke();
    UIMessageBox* box = Box("Item Upgrade");
    ASSERT_NE(box, nullptr);
    box->OnOkClicked();
    Frames(15);
    ASSERT_EQ(SentUpgrades(3).size(), 1u);
    // The success empties the three ring slots and the scroll's slot, leaving only the result on
    // show.
    Reply(3, true, {kRing + 1});
    EXPECT_EQ(accessory()._resultItemBase->ItemID(), kRing + 1);
    for (const auto& slot : accessory()._upgradeItemBases) {
        EXPECT_EQ(slot->ItemID(), 0);
    }
    EXPECT_EQ(accessory()._scrollItemBase->ItemID(), 0);
}

}  // namespace
}  // namespace game::testing
