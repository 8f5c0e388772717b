// The owned-item list: where items may be worn, the requests that move them, the lookups and
// counts, and the server's slot and equipment updates through the game connection.
#include <gtest/gtest.h>

#include "core/testing/RecordedSystemLines.h"
#include "items/inventory/ItemAmount.h"
#include "items/tests/ItemsFixture.h"
#include "world/units/PlayerBase.h"

namespace game::testing {
namespace {

using namespace items;
using C = UIInventoryController;

// The second GiveItems names only slot 21, so the potion from the first call must be gone from
// slot 20 and leave item id 0 behind. A reload that merged with the old list would fail here.
// Lookups at -1 and 50 sit just outside the 50 records and give null.
TEST_F(ItemsTest, TheOwnInfoReplacesTheWholeListAndNumbersItsSlots) {
    GiveItems({{C::RIGHTHAND, kSword}, {20, kPotion}});
    ASSERT_EQ(bag->UserItems().size(), 50u);
    for (std::size_t k = 0; k < bag->UserItems().size(); ++k) {
        EXPECT_EQ(bag->UserItems()[k]->SlotIndex, static_cast<int32_t>(k));
    }
    EXPECT_EQ(bag->GetUserItem(20)->ItemID, kPotion);
    GiveItems({{21, kBoots}});
    EXPECT_EQ(bag->GetUserItem(20)->ItemID, 0);
    EXPECT_EQ(bag->GetUserItem(21)->ItemID, kBoots);
    EXPECT_EQ(bag->GetUserItem(-1), nullptr);
    EXPECT_EQ(bag->GetUserItem(50), nullptr);
}

// One row of the wear table: `worn` holds slot and item pairs put on before the question is asked,
// and `expected` is the slot number, or -1 when the item cannot be worn.
struct EquipPosCase {
    const char* what;
    int32_t item;
    std::vector<std::pair<int32_t, int32_t>> worn;
    int32_t expected;
};

class EquipPos : public ItemsTest, public ::testing::WithParamInterface<EquipPosCase> {};

TEST_P(EquipPos, PicksTheSlotTheWearRulesGive) {
    const EquipPosCase& c = GetParam();
    GiveItems(c.worn);
    EXPECT_EQ(bag->GetValidEquipPos(*Item(c.item)), c.expected) << c.what;
}

// An either-hand weapon takes the right hand first, then a free left one. With both taken it
// replaces a shield on the left, otherwise the weapon on the right. The bow reverses this: left
// while a hand is free, right when both are full. Tests are named by index because gtest allows no
// spaces or commas in names; the wording shows up in the failure message instead.
INSTANTIATE_TEST_SUITE_P(
    Items, EquipPos,
    ::testing::Values(
        EquipPosCase{"either hand, both free", kDagger, {}, C::RIGHTHAND},
        EquipPosCase{"either hand, right taken", kDagger, {{C::RIGHTHAND, kSword}}, C::LEFTHAND},
        EquipPosCase{"either hand, a shield on the left",
                     kDagger,
                     {{C::RIGHTHAND, kSword}, {C::LEFTHAND, kShield}},
                     C::LEFTHAND},
        EquipPosCase{"either hand, both hands hold weapons",
                     kDagger,
                     {{C::RIGHTHAND, kSword}, {C::LEFTHAND, kDagger}},
                     C::RIGHTHAND},
        EquipPosCase{"right hand only", kSword, {}, C::RIGHTHAND},
        EquipPosCase{"two-handed", kGreatsword, {}, C::RIGHTHAND},
        EquipPosCase{"left hand only", kShield, {}, C::LEFTHAND},
        EquipPosCase{"bow, a hand free", kBow, {{C::RIGHTHAND, kSword}}, C::LEFTHAND},
        EquipPosCase{
            "bow, both hands full", kBow, {{C::RIGHTHAND, kSword}, {C::LEFTHAND, kShield}}, C::RIGHTHAND},
        EquipPosCase{"helmet", kHelmet, {}, C::HEAD}, EquipPosCase{"boots", kBoots, {}, C::FOOT},
        EquipPosCase{"costume top", kCostume, {}, C::CTOP}, EquipPosCase{"not wearable", kPotion, {}, -1}),
    [](const auto& param) { return std::to_string(param.index); });

// The slot check looks at the item's own wear rule, not at what is worn: the list is empty here. A
// potion is refused even for slot 20, an ordinary bag slot.
TEST_F(ItemsTest, AnItemOfEitherHandMayGoInBothHandsAndOthersInTheirOne) {
    GiveItems({});
    EXPECT_TRUE(bag->IsValidEquipSlot(*Item(kDagger), C::RIGHTHAND));
    EXPECT_TRUE(bag->IsValidEquipSlot(*Item(kDagger), C::LEFTHAND));
    EXPECT_FALSE(bag->IsValidEquipSlot(*Item(kSword), C::LEFTHAND));
    EXPECT_FALSE(bag->IsValidEquipSlot(*Item(kHelmet), C::FOOT));
    EXPECT_FALSE(bag->IsValidEquipSlot(*Item(kPotion), 20));
}

TEST_F(ItemsTest, EquippingAWeaponBesideAShieldTargetsTheLeftHand) {
    GiveItems({{C::RIGHTHAND, kSword}, {C::LEFTHAND, kShield}, {20, kDagger}});
    bag->EquipItem(20);
    EXPECT_EQ(Swaps(), (std::vector<std::pair<int32_t, int32_t>>{{20, C::LEFTHAND}}));
    EXPECT_TRUE(bag->GetUserItem(20)->ItemID == kDagger) << "the request changes nothing locally";
}

// The vectors are compared in order, so the shield's move must be requested before the
// greatsword's. Slot 14 is the target because it is the first free bag slot.
TEST_F(ItemsTest, ATwoHandedWeaponFirstMovesTheShieldIntoTheBag) {
    GiveItems({{C::LEFTHAND, kShield}, {20, kGreatsword}});
    bag->EquipItem(20);
    EXPECT_EQ(Swaps(), (std::vector<std::pair<int32_t, int32_t>>{{C::LEFTHAND, 14}, {20, C::RIGHTHAND}}));
}

// The left hand holds the greatsword and there is no room to put it away. With the right hand free
// the dagger still goes there in one swap; with a sword in it no request is sent at all.
TEST_F(ItemsTest, WithAFullBagATwoHandedWeaponOnTheLeftBlocksOnlyWhileTheRightIsTaken) {
    struct Case {
        bool rightTaken;
        std::vector<std::pair<int32_t, int32_t>> swaps;
    };
    for (const Case& c : {Case{false, {{20, C::RIGHTHAND}}}, Case{true, {}}}) {
        // The recorded requests belong to the fixture, so the first case's swap would otherwise be
        // counted in the second.
        sent.clear();
        std::vector<std::pair<int32_t, int32_t>> worn = {{C::LEFTHAND, kGreatsword}, {20, kDagger}};
        if (c.rightTaken) {
            worn.push_back({C::RIGHTHAND, kSword});
        }
        GiveItems(worn);
        // This has to follow GiveItems, which replaces the whole list and would empty the bag
        // again.
        FillBag();
        bag->EquipItem(20);
        EXPECT_EQ(Swaps(), c.swaps) << "right hand taken: " << c.rightTaken;
    }
}

// Slot 20 is already in the bag, so it produces no request. The potion holds 14, which makes 15
// the first free slot. Both worn items are sent to 15 because a request does not change the local
// list, so the second search finds the same slot free.
TEST_F(ItemsTest, UnequipTakesWornSlotsToTheFirstFreeBagSlotOnly) {
    GiveItems({{C::HEAD, kHelmet}, {20, kBoots}, {C::kSpareSlot, kBoots}, {14, kPotion}});
    bag->UnEquipItem(20);
    bag->UnEquipItem(C::kSpareSlot);
    bag->UnEquipItem(C::HEAD);
    EXPECT_EQ(Swaps(), (std::vector<std::pair<int32_t, int32_t>>{{C::kSpareSlot, 15}, {C::HEAD, 15}}));
    sent.clear();
    FillBag();
    bag->UnEquipItem(C::HEAD);
    EXPECT_TRUE(sent.empty()) << "a full bag takes nothing off, without a message";
}

TEST_F(ItemsTest, CountsFollowTheAmountRuleAndSkipEmptyStacks) {
    GiveItems({});
    // Writes straight into the list's own record, with no server message, so the counts below read
    // exactly these values.
    auto set = [this](int32_t slot, int32_t id, int16_t count, int16_t durability) {
        UserItemData* r = bag->GetUserItem(slot);
        r->ItemID = id;
        r->Count = count;
        r->Durability = durability;
    };
    set(14, kArrows, 1, 300);
    set(15, kArrows, 1, 200);
    set(16, kPotion, 0, 0);
    set(17, kPotion, 7, 0);
    set(C::RIGHTHAND, kPotion, 50, 0);  // worn slots are not the bag
    // Arrows count by durability, 300 + 200 = 500, although each stack has a Count of 1. Potions
    // count by Count, and the empty stack in slot 16 adds nothing.
    EXPECT_EQ(bag->GetItemCount(kArrows), 500);
    EXPECT_EQ(bag->GetItemCount(kPotion), 7);
    EXPECT_EQ(bag->GetFirstItemCount(kPotion), 7);
    EXPECT_EQ(bag->GetItemSlotByID(kPotion)->SlotIndex, 16) << "the first record, whatever its amount";
    EXPECT_EQ(bag->GetItemCount(kUnknown), 0);
    EXPECT_EQ(bag->GetItemSlotByID(kUnknown), nullptr);
    // The potion stack with amount 0 still occupies slot 16, so slots 14 to 17 are taken and 18 is
    // the first free one. The 24 free slots and these 4 make up a bag of 28.
    EXPECT_EQ(bag->GetEmptyInventorySlot(), 18);
    EXPECT_EQ(bag->GetEmptyCount(), 24);
    EXPECT_EQ(ShownAmount(-5), 0);
}

// The pointer is taken before the update and read after it, so code that keeps a record pointer
// sees the new values. One update must also notify exactly once, with the slot number.
TEST_F(ItemsTest, ASlotUpdateOverwritesTheRecordInPlaceAndTellsTheListeners) {
    GiveItems({{20, kPotion}});
    const UserItemData* held = bag->GetUserItem(20);
    std::vector<int32_t> told;
    Subscription s(InventoryService::OnInventorySlotItemUpdated(),
                   [&](int32_t slot) { told.push_back(slot); });
    SlotUpdate(20, kBoots, 3, 9, 1, 1700000000, 77);
    EXPECT_EQ(bag->GetUserItem(20), held);
    EXPECT_EQ(held->ItemID, kBoots);
    EXPECT_EQ(held->Count, 3);
    EXPECT_EQ(held->Durability, 9);
    EXPECT_EQ(held->Flag, 1);
    EXPECT_EQ(held->iExpireTime, 1700000000);
    EXPECT_EQ(held->iSerial, 77u);
    EXPECT_EQ(told, std::vector<int32_t>{20});
}

TEST_F(ItemsTest, ASlotUpdateForASlotThatDoesNotExistOrCutShortChangesNothing) {
    // The list has only 49 records here, which makes 49 the first index past its end.
    GiveItems({{20, kPotion}}, 49);
    std::vector<int32_t> told;
    Subscription s(InventoryService::OnInventorySlotItemUpdated(),
                   [&](int32_t slot) { told.push_back(slot); });
    RecordedLogLines log;
    for (int32_t slot : {49, -1, 1000000}) {
        SlotUpdate(slot, kBoots);
    }
    EXPECT_EQ(log.Count("INVENTORY_SLOT_UPDATE: slot"), 3u);
    // This message stops after the count. Slot 20 must stay a potion, so the handler may not write
    // the fields it has read until the whole message has arrived.
    Handle(vnet::Packets::INVENTORY_SLOT_UPDATE, int32_t{20}, kBoots, int16_t{1});
    EXPECT_EQ(bag->GetUserItem(20)->ItemID, kPotion);
    EXPECT_TRUE(told.empty());
}

TEST_F(ItemsTest, AnEquipmentUpdateChangesOnlySlotsThePlayerShows) {
    PlayerInfo info;
    // The belt slot is in the map with item 0, which is a shown but empty slot and can be filled.
    // The foot slot is not in the map at all, and its update must be ignored.
    info.equipped = {{C::BELTSLOT, 0}, {C::RIGHTHAND, kSword}};
    PlayerBase* other = SpawnPlayer(40, info);
    ASSERT_NE(other, nullptr);
    Handle(vnet::Packets::EQUIPMENT_VISUAL_UPDATE, int32_t{40}, uint8_t{C::BELTSLOT}, kBoots, int16_t{0});
    Handle(vnet::Packets::EQUIPMENT_VISUAL_UPDATE, int32_t{40}, uint8_t{C::RIGHTHAND}, kDagger, int16_t{0});
    Handle(vnet::Packets::EQUIPMENT_VISUAL_UPDATE, int32_t{40}, uint8_t{C::FOOT}, kBoots, int16_t{0});
    EXPECT_EQ(other->EquippedItems[C::BELTSLOT], kBoots);
    EXPECT_EQ(other->EquippedItems[C::RIGHTHAND], kDagger);
    EXPECT_EQ(other->EquippedItems.count(C::FOOT), 0u) << "a slot the map lacks is not added";
    // A unit nobody knows: dropped after its id, nothing else read.
    Handle(vnet::Packets::EQUIPMENT_VISUAL_UPDATE, int32_t{41});
}

// Both players get the same toggle. The ids of their bodies are noted beforehand, since a rebuilt
// body is a new object with a new id while an untouched one keeps its own.
TEST_F(ItemsTest, ACostumeToggleRebuildsOnlyAPlayerWearingAFullBodyCostume) {
    PlayerInfo info;
    info.equipped = {{C::CTOP, kCostume}};
    PlayerBase* costumed = SpawnPlayer(40, info);
    PlayerBase* plain = SpawnPlayer(41);
    ASSERT_NE(costumed, nullptr);
    ASSERT_NE(plain, nullptr);
    const engine::ObjectId costumedBody = costumed->UnitArmorBehaviour.PlayerClassDatas.id();
    const engine::ObjectId plainBody = plain->UnitArmorBehaviour.PlayerClassDatas.id();
    for (int32_t id : {40, 41}) {
        Handle(vnet::Packets::COSPRE_VISUAL_TOGGLE, id, uint8_t{2}, true);
    }
    ASSERT_TRUE(costumed->UnitArmorBehaviour.PlayerClassDatas);
    EXPECT_NE(costumed->UnitArmorBehaviour.PlayerClassDatas.id(), costumedBody) << "built again";
    EXPECT_EQ(plain->UnitArmorBehaviour.PlayerClassDatas.id(), plainBody);
}

}  // namespace
}  // namespace game::testing
