// How much of an item one owned record holds: items of the kind that count by durability keep
// their amount there, every other item in its count. Every count lookup and count text uses this.
#pragma once

#include <algorithm>
#include <cstdint>

#include "core/items/ItemData.h"
#include "core/items/UserItemData.h"

namespace game {

inline constexpr std::int32_t kDurabilityAmountKind = 255;

inline std::int32_t ItemAmount(const UserItemData& record, const ItemData* item) {
    return item != nullptr && item->Kind == kDurabilityAmountKind ? record.Durability : record.Count;
}

// What a count text may show: the server's value, never below zero.
inline std::int32_t ShownAmount(std::int32_t amount) {
    return std::max<std::int32_t>(amount, 0);
}

}  // namespace game
