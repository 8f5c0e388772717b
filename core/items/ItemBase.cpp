/*
 * Maps base item rows to and from JSON through one field list, so a member added to
 * ITEM_BASE_FIELDS is both read and written.
 */
#include "core/items/ItemBase.h"

#include "core/items/JsonFields.h"

namespace game {

// clang-format off
#define ITEM_BASE_FIELDS(X) \
    X(ItemID) X(ExtID) X(Name) X(Description) X(IconID) X(ModelID) X(Attack) X(Defance) X(Kind) \
    X(ItemGrade) X(EquipSlot) X(Weight) X(Range) X(Duration) X(IsCountable) X(BuyPrice) X(SellPrice) \
    X(ReqClass) X(ReqMinLevel) X(ReqMaxLevel) X(SkillID) X(ReqStr) X(ReqHp) X(ReqDex) X(ReqMp) \
    X(ReqIntel) X(UpgradeType)
// clang-format on

void from_json(const nlohmann::json& j, ItemBase& row) {
    ITEM_BASE_FIELDS(VC_JSON_READ_FIELD)
}

void to_json(nlohmann::json& j, const ItemBase& row) {
    // Starting from an empty object drops whatever j held before.
    j = nlohmann::json::object();
    ITEM_BASE_FIELDS(VC_JSON_WRITE_FIELD)
}

}  // namespace game
