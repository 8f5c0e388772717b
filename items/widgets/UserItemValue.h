// A value copy of one owned item, as the slot widget holds it: panels change what a widget shows
// (a borrowed part of a stack) without touching the owned record.
#pragma once

#include <cstdint>

#include "core/items/UserItemData.h"

namespace game {

struct UserItemValue {
    std::int32_t ItemID = 0;
    std::int32_t Count = 0;
    std::int32_t Durability = 0;
    std::int32_t Flag = 0;
    std::int32_t iExpireTime = 0;
    std::uint64_t iSerial = 0;

    static UserItemValue From(const UserItemData& record) {
        return {record.ItemID, record.Count,       record.Durability,
                record.Flag,   record.iExpireTime, record.iSerial};
    }
    bool operator==(const UserItemValue&) const = default;
};

}  // namespace game
