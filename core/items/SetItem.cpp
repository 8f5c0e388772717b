/*
 * Maps SET_ITEM to and from JSON through one member list, SET_ITEM_FIELDS, so both directions use
 * the same keys. A column left out of that list is neither read nor written.
 */
#include "core/items/SetItem.h"

#include "core/items/JsonFields.h"

namespace game {

// clang-format off
#define SET_ITEM_FIELDS(X) \
    X(SetIndex) X(SetName) X(ACBonus) X(HPBonus) X(MPBonus) X(StrengthBonus) X(StaminaBonus) \
    X(DexterityBonus) X(IntelBonus) X(CharismaBonus) X(FlameResistance) X(GlacierResistance) \
    X(LightningResistance) X(PoisonResistance) X(MagicResistance) X(CurseResistance) X(XPBonusPercent) \
    X(CoinBonusPercent) X(APBonusPercent) X(APBonusClassType) X(APBonusClassPercent) X(ACBonusClassType) \
    X(ACBonusClassPercent) X(MaxWeightBonus) X(NPBonus) X(MonsterDamagePercent) X(DropPercent)
// clang-format on

void from_json(const nlohmann::json& j, SET_ITEM& row) {
    SET_ITEM_FIELDS(VC_JSON_READ_FIELD)
}

void to_json(nlohmann::json& j, const SET_ITEM& row) {
    // Starts from an empty object, so keys already in j do not survive.
    j = nlohmann::json::object();
    SET_ITEM_FIELDS(VC_JSON_WRITE_FIELD)
}

}  // namespace game
