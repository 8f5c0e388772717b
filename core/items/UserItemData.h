// One item a character owns, as the server sends it.
#pragma once

#include <cstdint>

#include "net/PacketReader.h"

namespace game {

class UserItemData {
public:
    // Size of one record on the wire.
    static constexpr std::size_t kWireSize = 21;

    UserItemData() = default;
    explicit UserItemData(std::int32_t slotIndex) : SlotIndex(slotIndex) {}

    // Reads one record; fields cut off at the end of the payload read as 0.
    void ReadFrom(vnet::PacketReader& reader);

    std::int32_t SlotIndex = 0;
    // Full item id; 0 is an empty slot.
    std::int32_t ItemID = 0;
    std::int32_t Count = 0;
    std::int16_t Durability = 0;
    std::uint8_t Flag = 0;
    std::int32_t iExpireTime = 0;
    std::uint64_t iSerial = 0;
};

}  // namespace game
