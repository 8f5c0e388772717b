// One slot of the account's character list as the game server sends it: an
// empty slot has an id of 0 or less and carries no equipment.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/items/UserItemData.h"
#include "net/PacketReader.h"

namespace game {

class CharacterSelectCharacterData {
public:
    static constexpr uint8_t kUnreadSlot = 99;

    int32_t ID = -1;
    std::string strUserID;
    uint8_t bClass = 0;
    uint8_t bRace = 0;
    uint8_t bLevel = 0;
    std::vector<UserItemData> UserItems;
    uint8_t SlotIndex = kUnreadSlot;

    // Clears id, name, class, race and level; equipment and slot stay.
    void Reset();
    // One slot record. An equipment count that the payload cannot hold throws
    // vnet::EndOfData before anything of this record changes.
    void Read(vnet::PacketReader& reader);
    // The class's name for the base classes 1 to 4, "" for any other.
    std::string GetClassText() const;
};

}  // namespace game
