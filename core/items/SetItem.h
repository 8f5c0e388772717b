// The bonuses an item set grants, keyed by the full id of the set item.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace game {

// The member names are the JSON keys of the set table, so renaming one changes the format. The
// initialisers matter too: a row without a key, or with null there, keeps them.
struct SET_ITEM {
    std::int32_t SetIndex = 0;
    std::string SetName;
    std::int16_t ACBonus = 0;
    std::int16_t HPBonus = 0;
    std::int16_t MPBonus = 0;
    std::int16_t StrengthBonus = 0;
    std::int16_t StaminaBonus = 0;
    std::int16_t DexterityBonus = 0;
    std::int16_t IntelBonus = 0;
    std::int16_t CharismaBonus = 0;
    std::int16_t FlameResistance = 0;
    std::int16_t GlacierResistance = 0;
    std::int16_t LightningResistance = 0;
    std::int16_t PoisonResistance = 0;
    std::int16_t MagicResistance = 0;
    std::int16_t CurseResistance = 0;
    std::int16_t XPBonusPercent = 0;
    std::int16_t CoinBonusPercent = 0;
    std::int16_t APBonusPercent = 0;
    std::int16_t APBonusClassType = 0;
    std::int16_t APBonusClassPercent = 0;
    std::int16_t ACBonusClassType = 0;
    std::int16_t ACBonusClassPercent = 0;
    std::int16_t MaxWeightBonus = 0;
    // Unlike the signed 16-bit bonuses, this takes 0 to 255; a table value of -1 or 256 throws
    // out_of_range when read.
    std::uint8_t NPBonus = 0;
    std::int16_t MonsterDamagePercent = 0;
    std::int16_t DropPercent = 0;
};

// nlohmann::json finds this pair by argument-dependent lookup, so both must stay in SET_ITEM's
// namespace.
void from_json(const nlohmann::json& j, SET_ITEM& row);
void to_json(nlohmann::json& j, const SET_ITEM& row);

}  // namespace game
