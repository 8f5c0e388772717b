// One item offered in a merchant stall, as the merchant item search lists it: the stall and its
// owner, the item with its count, durability, price and serial, and the item's table entry.
#pragma once

#include <cstdint>
#include <string>

#include "core/items/ItemData.h"
#include "net/PacketReader.h"

namespace game {

struct ItemSearchMerchantItemData {
    std::int32_t SlaveID = 0;
    std::string strUserID;
    std::int32_t ItemID = 0;
    std::int16_t ItemCount = 0;
    std::int16_t ItemDuration = 0;
    std::int32_t ItemPrice = 0;
    std::uint64_t Serial = 0;
    // None when the item table lacks the id.
    ItemDataPtr ItemData;

    // The wire size of one record.
    static constexpr std::size_t kWireBytes = 4 + 2 + 2 + 4 + 8;

    // Reads the record's item fields and looks the item up. Throws the reader's errors.
    void Read(vnet::PacketReader& reader);
};

}  // namespace game
