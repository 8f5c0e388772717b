/*
 * Reads one slot of the character list from a packet and names its class. Read parses into locals
 * and assigns the members last, so a record that throws leaves the slot as it was.
 */
#include "account/character/CharacterSelectCharacterData.h"

#include <fmt/format.h>

#include "core/data/GameDatas.h"
#include "net/PacketErrors.h"

namespace game {

void CharacterSelectCharacterData::Reset() {
    ID = -1;
    strUserID.clear();
    bClass = 0;
    bRace = 0;
    bLevel = 0;
}

void CharacterSelectCharacterData::Read(vnet::PacketReader& reader) {
    const int32_t id = reader.ReadInt();
    std::string name = reader.ReadString();
    const uint8_t cls = reader.ReadByte();
    const uint8_t race = reader.ReadByte();
    const uint8_t level = reader.ReadByte();
    std::vector<UserItemData> items;
    // An empty slot's record ends after the level. Reading a count for it would take a byte of
    // whatever follows and shift every later read.
    const bool filled = id > 0;
    if (filled) {
        const uint8_t count = reader.ReadByte();
        // The item reader pads a short record with zeros; a count the payload
        // cannot hold would invent equipment, so the record is refused instead.
        if (reader.Remaining() < static_cast<std::size_t>(count) * UserItemData::kWireSize) {
            throw vnet::ProtocolError(
                fmt::format("slot record '{0}': {1} equipment records need {2} bytes, {3} left", name, count,
                            count * UserItemData::kWireSize, reader.Remaining()));
        }
        items.reserve(count);
        for (int i = 0; i < count; ++i) {
            // The item is given its position in the record, counted from 0.
            UserItemData item(i);
            item.ReadFrom(reader);
            items.push_back(item);
        }
    }
    ID = id;
    strUserID = std::move(name);
    bClass = cls;
    bRace = race;
    bLevel = level;
    // An empty record leaves UserItems as it was, so check ID before using the equipment.
    if (filled) {
        UserItems = std::move(items);
    }
}

std::string CharacterSelectCharacterData::GetClassText() const {
    if (bClass >= 1 && bClass <= 4) {
        return GameDatas::GetClassName(bClass);
    }
    return "";
}

}  // namespace game
