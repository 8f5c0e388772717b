// One row of the base item table: what every variant of an item shares.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace game {

struct ItemBase {
    std::int32_t ItemID = 0;
    std::int32_t ExtID = 0;
    std::string Name;
    std::string Description;
    std::string IconID;
    std::string ModelID;
    std::int32_t Attack = 0;
    std::int32_t Defance = 0;
    std::int32_t Kind = 0;
    std::int32_t ItemGrade = 0;
    std::int32_t EquipSlot = 0;
    float Weight = 0.0f;
    float Range = 0.0f;
    std::int32_t Duration = 0;
    bool IsCountable = false;
    // Both prices can be replaced by the server's price update.
    std::int32_t BuyPrice = 0;
    std::int32_t SellPrice = 0;
    std::int32_t ReqClass = 0;
    std::int32_t ReqMinLevel = 0;
    std::int32_t ReqMaxLevel = 0;
    std::int32_t SkillID = 0;
    std::int32_t ReqStr = 0;
    std::int32_t ReqHp = 0;
    std::int32_t ReqDex = 0;
    std::int32_t ReqMp = 0;
    std::int32_t ReqIntel = 0;
    std::int32_t UpgradeType = 0;

    bool IsArmor() const { return Kind >= 210 && Kind <= 240; }
};

// Keys are the member names; a missing key keeps the member's default, a key of
// the wrong type throws nlohmann::json::type_error.
void from_json(const nlohmann::json& j, ItemBase& row);
void to_json(nlohmann::json& j, const ItemBase& row);

}  // namespace game
