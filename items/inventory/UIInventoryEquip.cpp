// The wear rules of the inventory and the requests that move items between slots.
#include "core/sound/SoundController.h"
#include "items/inventory/ItemContainerType.h"
#include "items/inventory/UIInventoryController.h"
#include "net/Packets.h"
#include "world/support/GameSend.h"

namespace game {

namespace {

// A null item, as ItemInSlot gives for an empty slot, counts as no shield, so callers can pass a
// lookup straight in. Both ends of the range belong to it: kinds 60 and 69 are shields, 59 and 70
// are not.
bool IsShieldKind(const ItemData* item) {
    return item != nullptr && item->Kind >= 60 && item->Kind <= 69;
}

void PlayItemSound(ItemSound sound) {
    if (SoundController* sounds = SoundController::instanceSafely()) {
        sounds->PlayItemClips(sound);
    }
}

}  // namespace

// Both ends name the INVENTORY container because worn slots and bag slots are indexes into the
// same list.
void UIInventoryController::SendSwap(std::int32_t from, std::int32_t to) {
    GameSend::Send(vnet::Packets::INVENTORY_SLOT_SWAP,
                   static_cast<std::int32_t>(ItemContainerType::INVENTORY), from,
                   static_cast<std::int32_t>(ItemContainerType::INVENTORY), to);
}

// Maps the item's EquipSlot code to a slot index, or to -1 when the code has no place on the body.
// For paired places the answer depends on what is worn now.
std::int32_t UIInventoryController::GetValidEquipPos(const ItemData& item) const {
    auto occupied = [this](std::int32_t slot) {
        const UserItemData* record = GetUserItem(slot);
        return record != nullptr && record->ItemID != 0;
    };
    switch (item.EquipSlot) {
        case 0:
            if (!occupied(RIGHTHAND)) {
                return RIGHTHAND;
            }
            // With the right hand taken, the left is chosen when it is empty or holds a shield,
            // which the new item then replaces. With a non-shield item in each hand, the right one
            // is replaced.
            if (!occupied(LEFTHAND) || IsShieldKind(ItemInSlot(LEFTHAND).get())) {
                return LEFTHAND;
            }
            return RIGHTHAND;
        case 1:
        case 3:
            return RIGHTHAND;
        case 2:
            return LEFTHAND;
        case 4:
            return !occupied(RIGHTHAND) || !occupied(LEFTHAND) ? LEFTHAND : RIGHTHAND;
        case 5:
            return PAULDRON;
        case 6:
            return PAD;
        case 7:
            return HEAD;
        case 8:
            return GLOVE;
        case 9:
            return FOOT;
        case 10:
            // The second ear is used only when the first is taken and the second is free. With
            // both full the answer is RIGHTEAR, so that earring is swapped out. Rings and the pair
            // under code 100 follow the same pattern.
            return occupied(RIGHTEAR) && !occupied(LEFTEAR) ? LEFTEAR : RIGHTEAR;
        case 11:
            return NECK;
        case 12:
            return occupied(RIGHTRING) && !occupied(LEFTRING) ? LEFTRING : RIGHTRING;
        case 13:
        case 20:
            return PETSLOT;
        case 14:
            return BELTSLOT;
        case 100:
            return occupied(CRIGHT) && !occupied(CLEFT) ? CLEFT : CRIGHT;
        case 105:
            return CTOP;
        case 107:
            return CHELMET;
        case 110:
            return CWING;
        case 111:
            return FAIRY;
        case 112:
            return TATTO;
        default:
            return -1;
    }
}

// Paired places are listed by hand because GetValidEquipPos names just one side, while a drag may
// aim at either. With an empty right ear it returns 0, yet dropping on slot 2 must pass as well.
bool UIInventoryController::IsValidEquipSlot(const ItemData& item, std::int32_t slot) const {
    switch (item.EquipSlot) {
        case 0:
            return slot == RIGHTHAND || slot == LEFTHAND;
        case 10:
            return slot == RIGHTEAR || slot == LEFTEAR;
        case 12:
            return slot == RIGHTRING || slot == LEFTRING;
        case 100:
            return slot == CLEFT || slot == CRIGHT;
        default: {
            const std::int32_t only = GetValidEquipPos(item);
            return only >= 0 && slot == only;
        }
    }
}

// Sends at most one swap to clear a hand; true lets the caller send its own swap after it.
// Example: the right hand holds an item with EquipSlot 3, the new one has EquipSlot 2 and slot 20
// is free. Swap 6 to 20 goes out and the result is true; with a full bag nothing is sent and the
// result is false.
bool UIInventoryController::PrepareTwoHandedEquip(const ItemData& item) {
    const ItemDataPtr left = ItemInSlot(LEFTHAND);
    const ItemDataPtr right = ItemInSlot(RIGHTHAND);
    const std::int32_t free = GetEmptyInventorySlot();
    const std::int32_t e = item.EquipSlot;
    auto moveOut = [free](std::int32_t slot, bool fallback) {
        if (free == -1) {
            return fallback;
        }
        SendSwap(slot, free);
        return true;
    };
    if (e == 3 && left) {
        return moveOut(LEFTHAND, false);
    }
    if (e == 4 && right) {
        return moveOut(RIGHTHAND, false);
    }
    if (e != 0 && e != 1 && e != 2) {
        return true;
    }
    if (left) {
        if (left->EquipSlot == 3 || (left->EquipSlot == 4 && e != 2)) {
            return moveOut(LEFTHAND, right == nullptr);
        }
        // Here the new item goes to the same hand, so the equip swap itself replaces the old one
        // and no clearing is needed.
        if (left->EquipSlot == 4 && e == 2) {
            return true;
        }
    }
    if (!right) {
        return true;
    }
    if (right->EquipSlot == 4 || (right->EquipSlot == 3 && e != 1)) {
        return moveOut(RIGHTHAND, false);
    }
    return true;
}

void UIInventoryController::EquipItem(std::int32_t slot) {
    const ItemDataPtr item = ItemInSlot(slot);
    if (!item) {
        return;
    }
    const std::int32_t target = GetValidEquipPos(*item);
    if (target == -1) {
        return;
    }
    if (PrepareTwoHandedEquip(*item)) {
        SendSwap(slot, target);
    }
    PlayItemSound(ItemSound::ITEM_EQUIP);
}

// Accepts worn slots and the spare slot 49, not bag slots. With a full bag there is nowhere to put
// the item, so nothing is sent and no sound plays.
void UIInventoryController::UnEquipItem(std::int32_t slot) {
    const bool worn = (slot >= RIGHTEAR && slot <= FOOT) || (slot >= CWING && slot <= kSpareSlot);
    if (!worn || !ItemInSlot(slot)) {
        return;
    }
    const std::int32_t free = GetEmptyInventorySlot();
    if (free == -1) {
        return;
    }
    SendSwap(slot, free);
    PlayItemSound(ItemSound::ITEM_UNEQUIP);
}

void UIInventoryController::OnArrangeClicked() {
    GameSend::Send(vnet::Packets::INVENTORY_SLOT_ARRANGE);
}

}  // namespace game
