// The changing numbers of a unit, as observable fields bars can subscribe to,
// and the FIELD_CHANGED reading that updates them.
#pragma once

#include <cstdint>

#include "net/OBFields.h"
#include "net/PacketReader.h"

namespace game {

struct UnitStats {
    vnet::Int loyalty{0};
    vnet::Int loyaltyMonthly{0};
    vnet::Float moveSpeed{0.0f};
    vnet::Long currentExp{0};
    vnet::Long maxExp{0};
    vnet::Int iCurrentHealth{0};
    vnet::Int iMaxHealth{0};
    vnet::Int currentMana{0};
    vnet::Int maxMana{0};
    vnet::Int attack{0};
    vnet::Int defence{0};
    vnet::Int elementalDamages{0};
    vnet::Int elementalResistances{0};
    vnet::Int statPoints{0};
    vnet::Int skillPoints{0};
    vnet::Int manner{0};
    vnet::BYTE bLevel{0};
    vnet::Int coin{0};
    vnet::Int accountCash{0};
    vnet::Int currentWeight{0};
    vnet::Int maxWeight{0};
    vnet::Int scale{0};
    vnet::Int stamd{0};
    vnet::Int lockExp{0};

    // Reads a FieldTypes sub-id and the value in that stat's width (float for
    // the move speed, 64 bits for the experience values, 32 bits otherwise)
    // and stores it. An unknown sub-id or a level outside 0..255 throws
    // ProtocolError and changes nothing.
    void ApplyFieldChange(vnet::PacketReader& reader);
};

}  // namespace game
