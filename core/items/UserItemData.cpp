/*
 * Decodes one item record, 4+2+2+1+4+8 = 21 bytes, in wire order; SlotIndex is not sent and keeps
 * its value.
 */
#include "core/items/UserItemData.h"

namespace game {

void UserItemData::ReadFrom(vnet::PacketReader& reader) {
    ItemID = reader.Read<std::int32_t>();
    Count = reader.Read<std::int16_t>();
    Durability = reader.Read<std::int16_t>();
    Flag = reader.Read<std::uint8_t>();
    iExpireTime = reader.Read<std::int32_t>();
    iSerial = reader.Read<std::uint64_t>();
}

}  // namespace game
