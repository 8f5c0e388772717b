/*
 * Tests an item against one frame rule: item type, grade class, equipment kind and name in turn,
 * with the first failure ending the test. A condition left at NONE, or an empty name, lets
 * everything through, so a default rule matches every item.
 */
#include "core/items/ItemFrameFilter.h"

#include "core/items/ItemData.h"

namespace game {

bool ItemFrameFilter::Matches(const ItemData& item) const {
    if (_filterItemType != FilterItemType::NONE) {
        // The enum values are ItemType numbers, so they compare directly after the cast. UNIQUE
        // (4) also accepts type 12, but REBIRTHUNIQUEITEM (12) doesn't accept type 4.
        const auto wanted = static_cast<std::int32_t>(_filterItemType);
        const bool uniqueRebirth = _filterItemType == FilterItemType::UNIQUE && item.ItemType == 12;
        if (item.ItemType != wanted && !uniqueRebirth) {
            return false;
        }
    }
    if (_filterItemGrade != FilterItemGrade::NONE &&
        item.GetGradeClass() != static_cast<std::int32_t>(_filterItemGrade)) {
        return false;
    }
    switch (_filterEquipType) {
        case FilterEquipType::NONE:
            break;
        case FilterEquipType::WEAPON:
            if (!item.IsWeapon())
                return false;
            break;
        case FilterEquipType::ACCESSORY:
            if (!item.IsAccessory())
                return false;
            break;
        case FilterEquipType::ARMOR:
            if (!item.IsArmor())
                return false;
            break;
        case FilterEquipType::POWER_UP_STORE:
            if (item.Kind != 255)
                return false;
            break;
        case FilterEquipType::POTIONS:
            if (!item.IsPotion())
                return false;
            break;
        case FilterEquipType::UPGRADE_SCROLLS:
            // The makers' rule reads the other way round from the rest: scrolls are the ones left out.
            if (item.IsUpgradeScroll())
                return false;
            break;
    }
    // A case-sensitive substring test on the composed name: "Ring" matches "Ring(+3)", "ring"
    // doesn't.
    return _filterItemName.empty() || item.Name.find(_filterItemName) != std::string::npos;
}

}  // namespace game
