// What an item can be in the upgrade windows: the item to upgrade, its scroll or an extra
// material; an accessory and the accessory window's two scrolls.
#pragma once

#include <cstdint>

#include "core/items/ItemData.h"

namespace game::UpgradeItemRoles {

constexpr std::int32_t kAccessoryScroll = 379159000;
constexpr std::int32_t kExtraScroll = 700009000;
constexpr std::int32_t kExtraMaterials[] = {700002000, 810670000, 700009000, 379258000};

inline bool IsUpgradeable(const ItemData& item) {
    return item.ItemType == 4 || item.ItemType == 5 || item.ItemType == 11 || item.ItemType == 12;
}

inline bool IsUpgradeScroll(const ItemData& item) {
    return item.Kind == 98 && (item.EquipSlot == 15 || item.EquipSlot == 17);
}

inline bool IsExtraMaterial(std::int32_t itemId) {
    for (std::int32_t id : kExtraMaterials) {
        if (id == itemId) {
            return true;
        }
    }
    return false;
}

inline bool IsAccessory(const ItemData& item) {
    return item.Kind >= ItemData::ACCESSORY_EARRING && item.Kind <= ItemData::ACCESSORY_BELT;
}

}  // namespace game::UpgradeItemRoles
