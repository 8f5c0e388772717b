// The bag window under the pointer: drags between slots and onto the remove area, the tooltip and
// its buttons on a tap, equip and unequip on a double tap, and the money and magic bag lines.
#include <gtest/gtest.h>

#include "combat/CombatServices.h"
#include "combat/genie/GenieController.h"
#include "combat/genie/GenieLayout.h"
#include "combat/genie/UIGenieDetail.h"
#include "combat/skills/SkillController.h"
#include "core/ui/messagebox/UIMessageBox.h"
#include "engine/Engine.h"
#include "engine/Settings.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "items/inventory/UIInventoryItemsLoader.h"
#include "items/tests/WindowFixture.h"
#include "items/widgets/ItemSlotLayout.h"
#include "items/widgets/UIMoveArea.h"
#include "world/units/MainPlayer.h"

namespace game::testing {
namespace {

using namespace items;
using C = UIInventoryController;
using Swaps_t = std::vector<std::pair<int32_t, int32_t>>;

TEST_F(WindowTest, OpeningTheBagDrawsEveryOwnedSlot) {
    // One index space covers worn slots and bag slots, with the bag starting at 14. Open replaces
    // the whole list, so each slot not named here is empty.
    Open({{C::HEAD, kHelmet}, {20, kPotion}});
    EXPECT_EQ(bag->_itemList[C::HEAD]->ItemID(), kHelmet);
    EXPECT_EQ(bag->_itemList[20]->ItemID(), kPotion);
    EXPECT_TRUE(bag->_itemList[20]->IsEmptySlot() == false);
    EXPECT_TRUE(bag->_itemList[21]->IsEmptySlot());
    // A later update redraws the slot's widget.
    SlotUpdate(21, kBoots);
    // Read without stepping a frame, so the packet handler itself has to redraw the widget.
    EXPECT_EQ(bag->_itemList[21]->ItemID(), kBoots);
}

TEST_F(WindowTest, DragsSendASwapOnlyWhereTheItemMayGo) {
    struct Case {
        const char* what;
        std::vector<std::pair<int32_t, int32_t>> items;
        int32_t from, to;
        Swaps_t swaps;
    };
    // A swap moves both items, so both must fit their new place: boots cannot go to the head in
    // exchange for a helmet, but a second helmet can. The hand cases turn on the item's equip
    // slot: the sword is bound to the right hand, the dagger fits either.
    const Case cases[] = {
        {"a worn helmet onto bag boots", {{C::HEAD, kHelmet}, {20, kBoots}}, C::HEAD, 20, {}},
        {"a worn helmet onto an empty bag slot", {{C::HEAD, kHelmet}}, C::HEAD, 20, {{C::HEAD, 20}}},
        {"a worn helmet onto another helmet",
         {{C::HEAD, kHelmet}, {20, kHelmet}},
         C::HEAD,
         20,
         {{C::HEAD, 20}}},
        {"a right-hand sword onto the left hand", {{20, kSword}}, 20, C::LEFTHAND, {}},
        {"a dagger onto the free left hand", {{20, kDagger}}, 20, C::LEFTHAND, {{20, C::LEFTHAND}}},
        {"boots onto the head", {{20, kBoots}}, 20, C::HEAD, {}},
        {"a potion onto another bag slot", {{20, kPotion}}, 20, 30, {{20, 30}}},
        {"an empty slot", {}, 20, 30, {}},
    };
    for (const Case& c : cases) {
        Open(c.items);
        // Cleared after opening, so just the drag's own packets are judged.
        sent.clear();
        DragSlot(c.from, c.to);
        EXPECT_EQ(Swaps(), c.swaps) << c.what;
        // The dragged item must be let go after a refused drop too, or it would carry over into
        // the next drag.
        EXPECT_EQ(bag->_draggingItem.get(), nullptr) << c.what;
        bag->gameObject().GetComponent<UIWindow>()->Close();
        Frames(2);
    }
}

TEST_F(WindowTest, ADragThatEndsOutsideEverySlotSendsNothingAndShowsTheItemAgain) {
    Open({{20, kPotion}});
    DragTo(20, {5.f, 5.f});
    // Nothing was cleared after Open, so this also requires that opening the bag sends nothing.
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(bag->_itemList[20]->_imgIcon->gameObject().activeSelf());
    EXPECT_FALSE(bag->_imgDraggingIcon->gameObject().activeSelf());
    // The remove area and the dragging icon belong to a running drag; both must be off again once
    // it ends, even without a target.
    EXPECT_FALSE(bag->_itemRemoveArea->gameObject().activeSelf());
    EXPECT_EQ(bag->GetUserItem(20)->ItemID, kPotion);
}

TEST_F(WindowTest, DroppingOnTheRemoveAreaAsksAndOnlyOkSendsTheRemoval) {
    for (bool ok : {false, true}) {
        Open({{20, kPotion}});
        sent.clear();
        // The area shows once the drag starts; the drop lands on it.
        UIMoveArea* area = bag->_itemRemoveArea.get();
        // Switched on just long enough to read its centre, then off again, so the drag itself has
        // to bring the area up for the drop to land.
        area->gameObject().SetActive(true);
        const engine::Vector2 target = Center(area->gameObject());
        area->gameObject().SetActive(false);
        DragTo(20, target);
        UIMessageBox* box = nullptr;
        for (UIMessageBox* b : engine::FindObjectsOfType<UIMessageBox>()) {
            // The box answered in the first round may still be closing in the second, so closing
            // boxes are skipped and the new one is found.
            if (b->_txtTittle && b->_txtTittle->text() == "Item Remove" && !b->isClosing()) {
                box = b;
            }
        }
        ASSERT_NE(box, nullptr);
        EXPECT_NE(box->_txtMessage->text().find("Potion\nCount:1"), std::string::npos);
        if (ok) {
            box->OnOkClicked();
        } else {
            box->OnCancelClicked();
        }
        // Twenty frames of 0.02 s give the box 0.4 s to finish before the packets are counted, so
        // a late send would be caught on Cancel as well.
        Frames(20);
        // Asserted rather than expected, because the OK branch reads sent[0].
        ASSERT_EQ(sent.size(), ok ? 1u : 0u);
        if (ok) {
            auto r = sent[0].Reader();
            EXPECT_EQ(r.Opcode(), vnet::Packets::INVENTORY_ITEM_REMOVE);
            // The slot travels as one byte here, while the swap payload carries it as an int. The
            // reads must follow the written order and widths, or the item id and count come out
            // shifted.
            EXPECT_EQ(r.ReadByte(), 20);
            EXPECT_EQ(r.ReadInt(), kPotion);
            EXPECT_EQ(r.ReadInt(), 1);
        }
        bag->gameObject().GetComponent<UIWindow>()->Close();
        Frames(2);
    }
}

TEST_F(WindowTest, TwoTapsOnOneItemWithinHalfASecondEquipIt) {
    struct Case {
        float gap;
        Swaps_t swaps;
    };
    for (const Case& c : {Case{0.4f, {{20, C::HEAD}}}, Case{0.6f, {}}}) {
        Open({{20, kHelmet}});
        sent.clear();
        Tap(20);
        // Tap already steps once, so one frame is taken off: a gap of 0.4 s is 20 frames, 19 of
        // them here, and 0.6 s is 30 frames, 29 of them here.
        Frames(static_cast<int>(c.gap / 0.02f) - 1);
        Tap(20);
        EXPECT_EQ(Swaps(), c.swaps) << "gap " << c.gap;
        bag->gameObject().GetComponent<UIWindow>()->Close();
        // Forty frames are 0.8 s, longer than the double-tap time, so the last tap of one round
        // cannot pair with the first of the next.
        Frames(40);
    }
}

TEST_F(WindowTest, ATapOnAnotherItemNeverCompletesTheFirstItemsDoubleTap) {
    Open({{20, kHelmet}, {21, kBoots}, {C::FOOT, kBoots}});
    Tap(20);
    // Follows the first tap well within half a second, so time alone would make a double tap; the
    // slot has to match too.
    Tap(21);
    EXPECT_TRUE(Swaps().empty());
    // The tooltip lies over the equipment; a press beside everything puts it away first.
    driver->Tap({3.f, 3.f});
    Step();
    Tap(C::FOOT);
    Tap(C::FOOT);
    // Slots 20 and 21 are taken but 14, the first bag slot, is free, so the boots go there.
    EXPECT_EQ(Swaps(), (Swaps_t{{C::FOOT, 14}})) << "a worn item comes off into the first free bag slot";
}

TEST_F(WindowTest, ATapShowsTheTooltipWithTheButtonsOfTheSlot) {
    // The same helmet lies in the bag and on the head, so the differing buttons can come just from
    // the slot tapped.
    Open({{20, kHelmet}, {C::HEAD, kHelmet}});
    Tap(20);
    ASSERT_TRUE(tooltip->IsShown());
    EXPECT_TRUE(tooltip->_btnEquip._btn->gameObject().activeSelf());
    EXPECT_FALSE(tooltip->_btnUnEquip._btn->gameObject().activeSelf());
    // Thirty frames are 0.6 s, which also lets the double-tap time run out before the next step.
    Frames(30);
    EXPECT_TRUE(tooltip->IsShown()) << "the press that opened it does not close it";
    tooltip->_btnEquip._btn->onClick.Invoke();
    EXPECT_FALSE(tooltip->IsShown());
    // The head is occupied, yet the button still sends the swap, because the two helmets can trade
    // places.
    EXPECT_EQ(Swaps(), (Swaps_t{{20, C::HEAD}}));
    Frames(30);
    Tap(C::HEAD);
    ASSERT_TRUE(tooltip->IsShown());
    EXPECT_TRUE(tooltip->_btnUnEquip._btn->gameObject().activeSelf());
    EXPECT_FALSE(tooltip->_btnEquip._btn->gameObject().activeSelf());
}

TEST_F(WindowTest, APressOnTheTooltipKeepsItAndAPressOnEmptyScreenHidesIt) {
    Open({{20, kHelmet}});
    Tap(20);
    // Waits out the double-tap time, so the next press counts as a single tap.
    Frames(30);
    ASSERT_TRUE(tooltip->IsShown());
    // The description label lies inside the tooltip, so its centre is a point the tooltip covers.
    driver->Tap(Center(tooltip->_txtDescription->gameObject()));
    Step();
    EXPECT_TRUE(tooltip->IsShown());
    EXPECT_TRUE(Swaps().empty()) << "a tap on the tooltip is no tap on its slot";
    driver->Tap({3.f, 3.f});
    Step();
    EXPECT_FALSE(tooltip->IsShown());
    // Open again when the bag closes: it does not come back when the bag opens.
    Tap(20);
    Frames(30);
    // Closed while the tooltip is up, so closing the bag has to clear it rather than hide it along
    // with the window.
    bag->gameObject().GetComponent<UIWindow>()->Close();
    Frames(2);
    bag->gameObject().GetComponent<UIWindow>()->Open();
    Frames(2);
    EXPECT_FALSE(tooltip->IsShown());
}

TEST_F(WindowTest, CoinsAndTheMagicBagLineReadTheLocalPlayer) {
    MainPlayer* me = AddLocalPlayer();
    me->iCoins = 1234567;
    Open({});
    EXPECT_EQ(bag->_txtCoin->text(), "1,234,567");
    me->iCoins = 1000;
    // No frame runs after the assignment, so setting iCoins has to update the label by itself.
    EXPECT_EQ(bag->_txtCoin->text(), "1,000");
    const std::time_t now = 1800000000;
    // The remaining time is 2 h 59 min, and whole hours are shown rounded down, so the text says
    // 2. Passing now in keeps the result independent of the clock.
    me->SetMagicBagExpireTime(now + 2 * 3600 + 59 * 60);
    bag->UpdateMagicBagTimer(now);
    EXPECT_EQ(bag->_txtMagicBagTimer->text(), "Expired Hour:2(s)");
    // An expiry ten seconds in the past reads the same as having no magic bag.
    me->SetMagicBagExpireTime(now - 10);
    bag->UpdateMagicBagTimer(now);
    EXPECT_EQ(bag->_txtMagicBagTimer->text(), "Magic Bag (Don't Have)");
}

TEST_F(WindowTest, TheArrangeButtonAsksTheServerAndThePartyPanelIsCoveredWhileOpen) {
    std::vector<bool> covered;
    InventoryHooks::CoverPartyPanel = [&](bool c) { covered.push_back(c); };
    Open({});
    bag->_btnArrange->onClick.Invoke();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].opcode, vnet::Packets::INVENTORY_SLOT_ARRANGE);
    // Two bytes are the 16-bit opcode alone: the request has no body.
    EXPECT_EQ(sent[0].bytes.size(), 2u);
    EXPECT_FALSE(bag->_btnRefund->IsInteractable()) << "no refund window is there";
    EXPECT_TRUE(CombatServices::IsInventoryOpen()) << "the skill bar hears that the bag is open";
    bag->gameObject().GetComponent<UIWindow>()->Close();
    Frames(2);
    // Exactly one call on opening and one on closing, with no repeats from the frames between.
    EXPECT_EQ(covered, (std::vector<bool>{true, false}));
    EXPECT_FALSE(CombatServices::IsInventoryOpen());
}

TEST_F(WindowTest, AMirrorOfTheBagFollowsBagSlotUpdatesOnlyWhileShown) {
    MainPlayer* me = AddLocalPlayer();
    me->iCoins = 5000;
    GiveItems({{14, kPotion}, {C::HEAD, kHelmet}});
    engine::GameObject* panel = engine::GameObject::Create("Mirror");
    UIInventoryItemsLoader* mirror = nullptr;
    {
        engine::Engine::BuildScope scope;
        engine::ui::MakeCanvas(*panel, 20);
        mirror = panel->AddComponent<UIInventoryItemsLoader>();
        // One widget per bag slot, so mirror index k stands for bag slot 14 + k: an update to slot
        // 15 shows at index 1.
        for (int k = 0; k < C::kBagSize; ++k) {
            mirror->_itemList.push_back(MakeItemSlot(*panel, "Slot" + std::to_string(k), 60.f));
        }
        mirror->_txtCoins = engine::ui::MakeLabel(*panel, "Coins", {200.f, 30.f}, {}, 20.f, {});
    }
    Frames(1);
    EXPECT_EQ(mirror->ItemList()[0]->ItemID(), kPotion);
    EXPECT_EQ(mirror->ItemList()[0]->SlotIndex, 14);
    EXPECT_EQ(mirror->_txtCoins->text(), "5,000");
    SlotUpdate(15, kBoots);
    // A worn slot has no widget in the mirror, so this update must leave its entries alone.
    SlotUpdate(C::HEAD, 0);
    EXPECT_EQ(mirror->ItemList()[1]->ItemID(), kBoots);
    panel->SetActive(false);
    SlotUpdate(15, kSword);
    me->iCoins = 7;
    EXPECT_EQ(mirror->ItemList()[1]->ItemID(), kBoots) << "hidden, it hears nothing";
    EXPECT_EQ(mirror->_txtCoins->text(), "5,000");
    panel->SetActive(true);
    // Being shown again reloads everything at once, without a frame, and picks up both the sword
    // and the coins that changed while it was hidden.
    EXPECT_EQ(mirror->ItemList()[1]->ItemID(), kSword);
    EXPECT_EQ(mirror->_txtCoins->text(), "7");
}

TEST_F(WindowTest, AnItemThatCastsASkillDraggedOntoTheCompanionsSlotPutsItsSkillThere) {
    // Clears stored settings, so the companion's slots cannot start out with a skill saved
    // earlier.
    engine::Settings::Default().DeleteAll();
    engine::GameObject* services = engine::GameObject::Create("skills");
    SkillController* skills = services->AddComponent<SkillController>();
    SkillData heal;
    heal.SkillID = 500100;  // the heal scroll's
    heal.Name = "Heal";
    // This state decides which companion slot takes the skill: the first area accepts it and the
    // second does not.
    heal.SkillGenieState = SkillGenieState::HP_POTION;
    skills->AddSkillDatas({heal});
    engine::GameObject* root = engine::GameObject::Create("CompanionInterface");
    {
        engine::Engine::BuildScope scope;
        engine::ui::MakeCanvas(*root, 20);
        services->AddComponent<GenieController>();
        BuildGenieDetail(*root);
    }
    UIGenieDetail* detail = UIGenieDetail::instance();
    ASSERT_NE(detail, nullptr);
    // The potion's table row has skill 0 and the scroll's has 500100, which gives one item to
    // refuse and one to accept.
    Open({{20, kHealScroll}, {21, kPotion}});
    detail->Open();
    Frames(2);
    UIGenieSkillArea& hp = *detail->_hpMpSkillAreas[0];
    // Cleared once for both drags, so the later check on swaps covers the refused potion and the
    // accepted scroll together.
    sent.clear();
    // An item without a skill leaves the slot empty; the scroll's skill lands; neither moves in the bag.
    DragTo(21, Center(hp.gameObject()));
    EXPECT_EQ(hp.CurrentSkillData, nullptr);
    DragTo(20, Center(hp.gameObject()));
    // Asserted because the next line reads through the pointer.
    ASSERT_NE(hp.CurrentSkillData, nullptr);
    EXPECT_EQ(hp.CurrentSkillData->SkillID, heal.SkillID);
    EXPECT_TRUE(Swaps().empty());
    EXPECT_EQ(bag->GetUserItem(20)->ItemID, kHealScroll);
    // Over a slot of another kind nothing lands.
    DragTo(20, Center(detail->_hpMpSkillAreas[1]->gameObject()));
    EXPECT_EQ(detail->_hpMpSkillAreas[1]->CurrentSkillData, nullptr);
    detail->Hide();
    // The panel goes before the controllers it works with, and two frames pass before the fixture
    // takes down the rest.
    engine::Destroy(root);
    engine::Destroy(services);
    Frames(2);
}

}  // namespace
}  // namespace game::testing
