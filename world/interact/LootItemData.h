// One entry of a dropped chest as the server lists it (five ints on the wire), with the item it
// names looked up in the item table. Both the loot window and the fairy read these lists.
#pragma once

#include <cstdint>
#include <vector>

#include "core/items/ItemData.h"
#include "net/PacketReader.h"

namespace game {

struct LootItemData {
    // The wire size of one record.
    static constexpr std::size_t kWireSize = 5 * 4;
    // Item id that stands for the chest's coins in lists and claims.
    static constexpr int32_t kCoinsItemID = 900000000;

    int32_t LootIndex = 0;
    int32_t ItemID = 0;
    int32_t Count = 0;
    int32_t Durability = 0;
    int32_t Hours = 0;
    // None when the id is not in the item table.
    ItemDataPtr Item;

    // Reads `count` records after a list's header. A count below zero or beyond what the payload
    // still holds is a protocol error: nothing of the list is used.
    static std::vector<LootItemData> ReadList(vnet::PacketReader& reader, int32_t count);
};

}  // namespace game
