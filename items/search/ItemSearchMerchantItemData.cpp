/*
 * Fills one record from the packet in wire order, 20 bytes in all; the caller sets SlaveID and
 * strUserID, which precede the records.
 */
#include "items/search/ItemSearchMerchantItemData.h"

#include "core/items/ItemsController.h"

namespace game {

void ItemSearchMerchantItemData::Read(vnet::PacketReader& reader) {
    ItemID = reader.ReadInt();
    ItemCount = reader.ReadShort();
    ItemDuration = reader.ReadShort();
    ItemPrice = reader.ReadInt();
    Serial = reader.ReadULong();
    ItemsController* items = ItemsController::instance();
    ItemData = items != nullptr ? items->GetItem(ItemID) : nullptr;
}

}  // namespace game
