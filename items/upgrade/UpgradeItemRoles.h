// What an item can be in the accessory upgrade (an accessory and the window's two scrolls; the item
// upgrade's roles are the item table's own), and how the windows show a rate.
#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <string>

#include "core/items/ItemData.h"

namespace game::UpgradeItemRoles {

constexpr std::int32_t kAccessoryScroll = 379159000;
constexpr std::int32_t kExtraScroll = 700009000;
inline bool IsAccessory(const ItemData& item) {
    return item.Kind >= ItemData::ACCESSORY_EARRING && item.Kind <= ItemData::ACCESSORY_BELT;
}

// A rate or chance in ten-thousandths as the windows show it: "%" and the percentage with one decimal.
inline std::string RateText(std::int32_t tenThousandths) {
    return "%" + fmt::format("{:.1f}", static_cast<float>(tenThousandths) / 10000.f * 100.f);
}

}  // namespace game::UpgradeItemRoles
