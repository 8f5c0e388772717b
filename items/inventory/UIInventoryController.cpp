/*
 * Keeps the player's owned items as a list in which the position is the slot number, and answers
 * lookups and counts over the bag's part of it. SetUserItems replaces the whole list, while
 * ReceivedItemSlotUpdate changes one record in place, redraws its widget and then tells the
 * listeners. Visual updates take another path: they change a player's model and leave the owned
 * list alone. The constructor connects the controller to the services other features call, and the
 * destructor disconnects what still belongs to it.
 */
#include "items/inventory/UIInventoryController.h"

#include <fmt/format.h>

#include "boot/config/RemoteConfigController.h"
#include "combat/CombatServices.h"
#include "core/items/ItemsController.h"
#include "engine/Log.h"
#include "engine/StaticResets.h"
#include "items/inventory/ItemAmount.h"
#include "items/widgets/UIItemBasev2.h"
#include "world/WorldServices.h"
#include "world/units/LocalPlayerServices.h"
#include "world/units/MainPlayer.h"
#include "world/units/PlayerBase.h"
#include "world/units/UnitController.h"

namespace game {

namespace {
// Put back before every run, with the other statics that outlive one.
[[maybe_unused]] const bool kStaticsResetRegistered = engine::StaticResets::Add("UIInventoryController", [] {
    // Both are static and would otherwise carry over: a price fetched in the last run, and hooks
    // that may point into controllers long gone.
    UIInventoryController::FAST_MS_PRICE = UIInventoryController::kDefaultFastMonsterStonePrice;
    InventoryHooks::Clear();
});
}  // namespace

UIInventoryController::UIInventoryController() {
    // Installed at once, so a window built hidden still keeps the list and hears the server.
    receivers_.AddForInstance(ReceiveTarget::UIInventoryController_ReceivedItemSlotUpdate,
                              &UIInventoryController::ReceivedItemSlotUpdate);
    receivers_.AddForInstance(ReceiveTarget::UIInventoryController_ReceivedEquipmentVisualUpdate,
                              &UIInventoryController::ReceivedEquipmentVisualUpdate);
    // The callbacks capture nothing and ask for the instance when they run, so they do nothing
    // once it is gone and never hold a stale pointer.
    LocalPlayerServices::SetUserItems = [](std::vector<UserItemData> items) {
        if (UIInventoryController* self = instance()) {
            self->SetUserItems(std::move(items));
        }
    };
    LocalPlayerServices::UpdateMagicBagTimer = [] {
        if (UIInventoryController* self = instance()) {
            self->UpdateMagicBagTimer();
        }
    };
    // A second copy (which removes itself) leaves the first one installed.
    if (ServiceSlot<InventoryService>::Get() == nullptr) {
        ServiceSlot<InventoryService>::Install(*this);
        // The skill bar empties a quick-item slot instead of equipping while the bag is open.
        CombatServices::InventoryOpen = [] {
            const UIInventoryController* self = instanceSafely();
            // Open means active together with its parents, so a window that is built but hidden
            // does not count.
            return self != nullptr && self->gameObject().activeInHierarchy();
        };
        WorldServices::EquipmentCospre = [](PlayerBase& player, int itemId) {
            if (UIInventoryController* self = instance()) {
                self->EquipmentCospre(player, itemId);
            }
        };
    }
    // The fast monster stone's price comes from the remote configuration, now and after each fetch.
    FAST_MS_PRICE = RemoteConfigController::Values().FAST_MS_PRICE;
    fetchToken_ = RemoteConfigController::OnFetchCompleted().Add(
        [] { FAST_MS_PRICE = RemoteConfigController::Values().FAST_MS_PRICE; });
}

// Takes down what the constructor put up, but leaves alone what another living copy still serves.
UIInventoryController::~UIInventoryController() {
    RemoteConfigController::OnFetchCompleted().Remove(fetchToken_);
    // Has to come before Remove below: after that the slot no longer holds this object and the
    // comparison would fail.
    if (ServiceSlot<InventoryService>::Get() == this) {
        CombatServices::InventoryOpen = nullptr;
        WorldServices::EquipmentCospre = nullptr;
    }
    ServiceSlot<InventoryService>::Remove(*this);
    // Null is accepted as well, for the case where the singleton has already let go of this
    // object. If another instance is registered, the callbacks stay for it.
    if (instanceSafely() == this || instanceSafely() == nullptr) {
        LocalPlayerServices::SetUserItems = nullptr;
        LocalPlayerServices::UpdateMagicBagTimer = nullptr;
    }
}

// Builds new records, so pointers taken from GetUserItem earlier do not follow the new list.
// SlotIndex is overwritten with the position: the record at index 14 gets 14, whatever it carried
// before. A hidden window skips the redraw.
void UIInventoryController::SetUserItems(std::vector<UserItemData> items) {
    std::vector<UserItemPtr> list;
    list.reserve(items.size());
    for (std::size_t k = 0; k < items.size(); ++k) {
        auto record = std::make_shared<UserItemData>(items[k]);
        record->SlotIndex = static_cast<std::int32_t>(k);
        list.push_back(std::move(record));
    }
    userItems_ = std::move(list);
    if (gameObject().activeInHierarchy()) {
        RefreshAllSlots();
    }
}

// Returns null for a negative slot or one past the end of the list. An empty slot is not null: it
// is a record whose ItemID is 0, so callers check both. The list keeps ownership.
UserItemData* UIInventoryController::GetUserItem(std::int32_t slot) const {
    if (slot < 0 || static_cast<std::size_t>(slot) >= userItems_.size()) {
        return nullptr;
    }
    return userItems_[static_cast<std::size_t>(slot)].get();
}

ItemDataPtr UIInventoryController::ItemOf(const UserItemData* record) {
    if (record == nullptr || record->ItemID == 0) {
        return nullptr;
    }
    ItemsController* items = ItemsController::instance();
    return items != nullptr ? items->GetItem(record->ItemID) : nullptr;
}

ItemDataPtr UIInventoryController::ItemInSlot(std::int32_t slot) const {
    return ItemOf(GetUserItem(slot));
}

namespace {

// Id 0 stands for no item and gives null, as does a missing item table.
ItemDataPtr LookUp(std::int32_t itemId) {
    ItemsController* items = ItemsController::instance();
    return items != nullptr && itemId != 0 ? items->GetItem(itemId) : nullptr;
}

}  // namespace

// Finds the lowest bag slot holding the item; worn items lie outside the scan. Id 0 returns null,
// so this cannot be used to find a free slot.
UserItemData* UIInventoryController::GetItemSlotByID(std::int32_t itemId) {
    if (!LookUp(itemId)) {
        return nullptr;
    }
    for (std::int32_t slot = kBagFirst; slot <= kBagLast; ++slot) {
        UserItemData* record = GetUserItem(slot);
        if (record != nullptr && record->ItemID == itemId) {
            return record;
        }
    }
    return nullptr;
}

// Adds up the item's records across the bag through ItemAmount, so a record of kind 255 counts its
// durability: Count 1 with Durability 500 adds 500. An id without item data counts as 0.
std::int32_t UIInventoryController::GetItemCount(std::int32_t itemId) {
    const ItemDataPtr item = LookUp(itemId);
    if (!item) {
        return 0;
    }
    std::int64_t sum = 0;
    for (std::int32_t slot = kBagFirst; slot <= kBagLast; ++slot) {
        const UserItemData* record = GetUserItem(slot);
        if (record != nullptr && record->ItemID == itemId) {
            sum += ItemAmount(*record, item.get());
        }
    }
    // The sum is kept in 64 bits and limited here, so a huge total stops at the 32 bit bound
    // instead of wrapping round.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX));
}

// Gives the amount of the first record that has something left, not the total. Records of 0, 12
// and 30 give 12, where GetItemCount gives 42.
std::int32_t UIInventoryController::GetFirstItemCount(std::int32_t itemId) {
    const ItemDataPtr item = LookUp(itemId);
    if (!item) {
        return 0;
    }
    for (std::int32_t slot = kBagFirst; slot <= kBagLast; ++slot) {
        const UserItemData* record = GetUserItem(slot);
        if (record != nullptr && record->ItemID == itemId) {
            const std::int32_t amount = ItemAmount(*record, item.get());
            if (amount > 0) {
                return amount;
            }
        }
    }
    return 0;
}

// Returns -1 when the bag is full and also while no list has arrived.
std::int32_t UIInventoryController::GetEmptyInventorySlot() const {
    for (std::int32_t slot = kBagFirst; slot <= kBagLast; ++slot) {
        const UserItemData* record = GetUserItem(slot);
        // A slot the list lacks counts as empty in scans, but cannot take an item.
        if (record != nullptr && record->ItemID == 0) {
            return slot;
        }
    }
    return -1;
}

// Counts slots the list lacks as empty. Before the first list arrives it therefore reports the
// whole bag as free while GetEmptyInventorySlot returns -1, so a positive count alone does not
// promise a usable slot.
std::int32_t UIInventoryController::GetEmptyCount() const {
    std::int32_t count = 0;
    for (std::int32_t slot = kBagFirst; slot <= kBagLast; ++slot) {
        const UserItemData* record = GetUserItem(slot);
        if (record == nullptr || record->ItemID == 0) {
            ++count;
        }
    }
    return count;
}

// The reads follow the order of the fields in the packet, so they cannot be rearranged.
void UIInventoryController::ReceivedItemSlotUpdate(vnet::PacketReader& reader) {
    // Read whole first: a damaged payload throws here and changes nothing.
    const std::int32_t slot = reader.ReadInt();
    UserItemData update(slot);
    update.ItemID = reader.ReadInt();
    update.Count = reader.ReadShort();
    update.Durability = reader.ReadShort();
    update.Flag = reader.ReadByte();
    update.iExpireTime = reader.ReadInt();
    update.iSerial = reader.ReadULong();
    UserItemData* record = GetUserItem(slot);
    if (record == nullptr) {
        engine::Log::Warning(
            fmt::format("INVENTORY_SLOT_UPDATE: slot {} is not one of the {} owned slots; ignored", slot,
                        userItems_.size()));
        return;
    }
    // In place: whoever holds the record sees the new values.
    record->ItemID = update.ItemID;
    record->Count = update.Count;
    record->Durability = update.Durability;
    record->Flag = update.Flag;
    record->iExpireTime = update.iExpireTime;
    record->iSerial = update.iSerial;
    // The record and its widget are both current before the event is raised, so a listener that
    // reads either sees the new item.
    RedrawSlot(slot);
    OnInventorySlotItemUpdated().Raise(slot);
}

// Checks the widget list and the record list separately, since their lengths are set
// independently. A slot without a widget is skipped.
void UIInventoryController::RedrawSlot(std::int32_t slot) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= _itemList.size()) {
        return;
    }
    if (UIItemBasev2* widget = _itemList[static_cast<std::size_t>(slot)].get()) {
        if (const UserItemData* record = GetUserItem(slot)) {
            widget->SetUserItem(*record);
        }
    }
}

void UIInventoryController::ReceivedEquipmentVisualUpdate(vnet::PacketReader& reader) {
    const std::int32_t socketId = reader.ReadInt();
    UnitController* units = UnitController::instance();
    PlayerBase* player = units != nullptr ? units->GetPlayer(socketId) : nullptr;
    if (player == nullptr) {
        return;
    }
    const std::int32_t slot = reader.ReadByte();
    const std::int32_t itemId = reader.ReadInt();
    reader.ReadShort();
    // Updates a slot the map already has and does not add new ones. The model below is changed
    // either way.
    if (auto it = player->EquippedItems.find(slot); it != player->EquippedItems.end()) {
        it->second = itemId;
    }
    // For id 0 both the item and the model are null, and the calls below receive them as such.
    const ItemDataPtr item = LookUp(itemId);
    const ItemModelPtr model = item ? item->GetModelObject(player->bNation, player->bRace) : nullptr;
    UnitArmorBehaviour& armour = player->UnitArmorBehaviour;
    switch (slot) {
        case HEAD:
            armour.SetArmor(model, ArmorPartType::HELMET, item.get());
            break;
        case PAULDRON:
            armour.SetArmor(model, ArmorPartType::PAULDRON, item.get());
            break;
        case PAD:
            armour.SetArmor(model, ArmorPartType::PAD, item.get());
            break;
        case GLOVE:
            armour.SetArmor(model, ArmorPartType::GAUNTLET, item.get());
            break;
        case FOOT:
            armour.SetArmor(model, ArmorPartType::BOOTS, item.get());
            break;
        case PETSLOT:
            armour.EquipRelic(model, item.get());
            break;
        case RIGHTHAND:
        case LEFTHAND:
            // Weapons have one model for every nation and race.
            armour.EquipItem(slot == RIGHTHAND ? HandType::RightHand : HandType::LeftHand,
                             item ? item->GetModelObject(1, 1) : nullptr, item.get());
            break;
        case CHELMET:
            armour.EquipCape(model, item.get());
            break;
        case CTOP:
            // This slot can replace the whole body, not just one part, so it goes through the body
            // template instead of a model.
            EquipmentCospre(*player, itemId);
            break;
        case CWING:
        case CLEFT:
        case CRIGHT:
        case FAIRY:
        case TATTO:
            armour.EquipCospre(slot, model, item.get(), player->bNation, player->bRace);
            break;
        // Slots without a visible part, such as rings, end here with just EquippedItems updated.
        default:
            break;
    }
}

// Chooses the player's body: the template for the costume if it may be shown and exists, otherwise
// the plain body of the player's class.
void UIInventoryController::EquipmentCospre(PlayerBase& player, std::int32_t itemId) {
    UnitController* units = UnitController::instance();
    if (units == nullptr) {
        return;
    }
    UnitArmorBehaviour& armour = player.UnitArmorBehaviour;
    const PlayerClassDatas* current = armour.PlayerClassDatas.get();
    const bool transformed = current != nullptr && current->IsTransform;
    const bool local = &player == static_cast<PlayerBase*>(MainPlayer::Instance());
    auto apply = [&](const PlayerBodyTemplate& body) {
        // Item models are cleared before the body is changed and put back by ReEquipment
        // afterwards, so they are built on the new body. Clan data follows once the player is
        // dressed again.
        armour.ClearAllItemModels();
        armour.SetPlayerClassDatas(body);
        player.ReEquipment();
        if (WorldServices::SetUserClanData) {
            WorldServices::SetUserClanData(player);
        }
    };
    // Id 0 on a transformed player skips the costume lookup and so restores the class body.
    // HideAllCospre spares the local player, while HideCospreArmorPlayer applies to the local
    // player too.
    if ((itemId != 0 || !transformed) && !armour.HideCospreArmorPlayer &&
        (local || !PlayerBase::HideAllCospre)) {
        // Integer division drops the last three digits, so variants share one template: 123456789
        // becomes "123456000".
        const std::string key = std::to_string(itemId / 1000 * 1000);
        if (PlayerBodyTemplate body =
                units->GetPlayerTransformClassData(key, player.bNation, player.bClass, player.bRace)) {
            apply(body);
            return;
        }
    }
    // Also reached when no template matches the key, so an unknown costume still leaves the player
    // with a body.
    apply(units->GetPlayerClassData(player.bNation, player.bClass, player.bRace));
}

}  // namespace game
