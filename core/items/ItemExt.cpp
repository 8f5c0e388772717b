/*
 * Maps extension rows to and from JSON through one field list, so reading and writing cover the
 * same members. ExtGroupID is the group that a base row's ExtID selects, while ExtID identifies
 * the row inside that group.
 */
#include "core/items/ItemExt.h"

#include "core/items/JsonFields.h"

namespace game {

// clang-format off
#define ITEM_EXT_FIELDS(X) \
    X(ExtGroupID) X(ExtID) X(strName) X(BaseItemID) X(FXID) X(IconID) X(ModelID) X(ItemType) X(Damage) \
    X(AC) X(Duration) X(DefenseRateDagger) X(DefenseRateSword) X(DefenseRateClub) X(DefenseRateAxe) \
    X(DefenseRateSpear) X(DefenseRateArrow) X(DamageFire) X(DamageIce) X(DamageLightning) \
    X(DamagePoison) X(StillHP) X(StillMP) X(BonusStr) X(BonusHp) X(BonusDex) X(BonusMp) X(BonusIntel) \
    X(BonusHealth) X(BonusMana) X(FireResist) X(IceResist) X(LightningResist) X(PoisonResist) X(ReqStr) \
    X(ReqHp) X(ReqDex) X(ReqMp) X(ReqIntel) X(NeedUnsealItemCount) X(RebirthItemGrade)
// clang-format on

void from_json(const nlohmann::json& j, ItemExt& row) {
    ITEM_EXT_FIELDS(VC_JSON_READ_FIELD)
}

void to_json(nlohmann::json& j, const ItemExt& row) {
    // Anything j held before is dropped.
    j = nlohmann::json::object();
    ITEM_EXT_FIELDS(VC_JSON_WRITE_FIELD)
}

}  // namespace game
