/*
 * Decodes the records of a loot list from a packet and attaches the matching item table entry to
 * each.
 */
#include "world/interact/LootItemData.h"

#include <string>

#include "core/items/ItemsController.h"
#include "net/PacketErrors.h"

namespace game {

std::vector<LootItemData> LootItemData::ReadList(vnet::PacketReader& reader, int32_t count) {
    // Checked before anything is reserved or read. Dividing the remaining bytes avoids overflow
    // from multiplying a huge count: with 45 bytes left, 45 / 20 allows 2 records, so a count of 3
    // throws.
    if (count < 0 || static_cast<std::size_t>(count) > reader.Remaining() / kWireSize) {
        throw vnet::ProtocolError("loot list of " + std::to_string(count) + " entries in " +
                                  std::to_string(reader.Remaining()) + " bytes");
    }
    ItemsController* items = ItemsController::instance();
    std::vector<LootItemData> list;
    list.reserve(static_cast<std::size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        LootItemData entry;
        // The order of these reads is the wire order and must not change.
        entry.LootIndex = reader.ReadInt();
        entry.ItemID = reader.ReadInt();
        entry.Count = reader.ReadInt();
        entry.Durability = reader.ReadInt();
        entry.Hours = reader.ReadInt();
        if (items != nullptr) {
            entry.Item = items->GetItem(entry.ItemID);
        }
        list.push_back(std::move(entry));
    }
    return list;
}

}  // namespace game
