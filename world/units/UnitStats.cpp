/*
 * Applies one stat update from a packet to a unit's observable fields. The packet gives a field
 * type and then a value whose width depends on that type, so two switches run in turn: the first
 * reads and stores the stats with their own width or range check, the second picks a 32-bit field
 * that a single read at the end fills. The type must be the next unread int when the call is made.
 */
#include "world/units/UnitStats.h"

#include <string>

#include "net/Packets.h"

namespace game {

void UnitStats::ApplyFieldChange(vnet::PacketReader& reader) {
    using F = vnet::FieldTypes;
    const int32_t type = reader.ReadInt();
    switch (type) {
        case F::MOVE_SPEED:
            moveSpeed = reader.ReadFloat();
            return;
        case F::CURRENT_EXP:
            currentExp = reader.ReadLong();
            return;
        case F::MAX_EXP:
            maxExp = reader.ReadLong();
            return;
        case F::LEVEL: {
            // The level travels as a full int but is stored in a byte, so the range is checked
            // before the cast: 256 would otherwise be stored as 0.
            const int32_t level = reader.ReadInt();
            if (level < 0 || level > 255) {
                throw vnet::ProtocolError("FIELD_CHANGED: level out of range: " + std::to_string(level));
            }
            bLevel = static_cast<uint8_t>(level);
            return;
        }
        // Not an error yet: the type may still be one of the plain 32-bit stats below.
        default:
            break;
    }
    vnet::Int* field = nullptr;
    switch (type) {
        case F::LOYALTY:
            field = &loyalty;
            break;
        case F::LOYALTY_MONTHLY:
            field = &loyaltyMonthly;
            break;
        case F::CURRENT_HEALTH:
            field = &iCurrentHealth;
            break;
        case F::MAX_HEALTH:
            field = &iMaxHealth;
            break;
        case F::CURRENT_MANA:
            field = &currentMana;
            break;
        case F::MAX_MANA:
            field = &maxMana;
            break;
        case F::ATTACK:
            field = &attack;
            break;
        case F::DEFENCE:
            field = &defence;
            break;
        case F::ELEMENTAL_DAGAMES:
            field = &elementalDamages;
            break;
        case F::ELEMENTAL_RESISTANCES:
            field = &elementalResistances;
            break;
        case F::STAT_POINTS:
            field = &statPoints;
            break;
        case F::SKILL_POINTS:
            field = &skillPoints;
            break;
        case F::MANNER:
            field = &manner;
            break;
        case F::COIN:
            field = &coin;
            break;
        case F::ACCOUNT_CASH:
            field = &accountCash;
            break;
        case F::CURRENT_WEIGHT:
            field = &currentWeight;
            break;
        case F::MAX_WEIGHT:
            field = &maxWeight;
            break;
        case F::SCALE:
            field = &scale;
            break;
        case F::STAMD:
            field = &stamd;
            break;
        case F::LOCK_EXP:
            field = &lockExp;
            break;
        default:
            // Thrown before the value is read, so field is never null when the read after the
            // switch writes through it.
            throw vnet::ProtocolError("FIELD_CHANGED: unknown field type " + std::to_string(type));
    }
    *field = reader.ReadInt();
}

}  // namespace game
