// One row of the item extension table (a variant of a base item: rarity,
// upgrade level, bonuses) and one extension group of such rows.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace game {

struct ItemExt {
    std::int32_t ExtGroupID = 0;
    std::int32_t ExtID = 0;
    // The full display name of the variant; used only when BaseItemID is not 0.
    std::string strName;
    std::int32_t BaseItemID = 0;
    std::int32_t FXID = 0;
    std::string IconID;
    std::string ModelID;
    std::int32_t ItemType = 0;
    std::int32_t Damage = 0;
    std::int32_t AC = 0;
    std::int32_t Duration = 0;
    std::int32_t DefenseRateDagger = 0;
    std::int32_t DefenseRateSword = 0;
    std::int32_t DefenseRateClub = 0;
    std::int32_t DefenseRateAxe = 0;
    std::int32_t DefenseRateSpear = 0;
    std::int32_t DefenseRateArrow = 0;
    std::int32_t DamageFire = 0;
    std::int32_t DamageIce = 0;
    std::int32_t DamageLightning = 0;
    std::int32_t DamagePoison = 0;
    std::int32_t StillHP = 0;
    std::int32_t StillMP = 0;
    std::int32_t BonusStr = 0;
    std::int32_t BonusHp = 0;
    std::int32_t BonusDex = 0;
    std::int32_t BonusMp = 0;
    std::int32_t BonusIntel = 0;
    std::int32_t BonusHealth = 0;
    std::int32_t BonusMana = 0;
    std::int32_t FireResist = 0;
    std::int32_t IceResist = 0;
    std::int32_t LightningResist = 0;
    std::int32_t PoisonResist = 0;
    std::int32_t ReqStr = 0;
    std::int32_t ReqHp = 0;
    std::int32_t ReqDex = 0;
    std::int32_t ReqMp = 0;
    std::int32_t ReqIntel = 0;
    std::int32_t NeedUnsealItemCount = 0;
    std::int32_t RebirthItemGrade = 0;
};

void from_json(const nlohmann::json& j, ItemExt& row);
void to_json(nlohmann::json& j, const ItemExt& row);

// The rows of one extension group, in table order and by extension id.
struct ItemExtList {
    std::int32_t ExtID = -1;
    std::vector<std::shared_ptr<ItemExt>> ItemExts;
    std::map<std::int32_t, std::shared_ptr<ItemExt>> ItemExtsDic;
};

}  // namespace game
