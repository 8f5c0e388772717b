// The owned items as the features below the inventory reach them (the skill bar's item slots, the
// auto-hunt companion's potions): the inventory installs itself here when it starts and raises the
// slot event after every slot update, so those features never include it.
#pragma once

#include <cstdint>

#include "core/data/ObservableEvent.h"
#include "core/items/UserItemData.h"
#include "core/singleton/ServiceSlot.h"

namespace game {

class InventoryService {
public:
    virtual ~InventoryService() = default;

    // The record of a slot, or null.
    virtual const UserItemData* FindUserItem(std::int32_t slot) const = 0;
    // The first bag record holding the item, or null (also for an id the item table lacks).
    virtual const UserItemData* FindItemSlotByID(std::int32_t itemId) = 0;
    // The amount of the first bag record of the item that holds any, or 0.
    virtual std::int32_t FirstItemCount(std::int32_t itemId) = 0;
    // Asks the server to wear the record of a bag slot.
    virtual void EquipFromSlot(std::int32_t slot) = 0;

    // Raised with the slot after the server changed one record.
    static ObservableEvent<std::int32_t>& OnInventorySlotItemUpdated() {
        static ObservableEvent<std::int32_t> event;
        return event;
    }
    // The installed inventory, or null.
    static InventoryService* Get() { return ServiceSlot<InventoryService>::Get(); }
};

}  // namespace game
