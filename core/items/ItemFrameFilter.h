// One rule of the slot frame art: items it matches get its frame and
// background. The makers order the rules; the first match wins.
#pragma once

#include <cstdint>
#include <string>

#include "engine/ui/Sprite.h"

namespace game {

class ItemData;

enum class FilterEquipType : std::int32_t {
    NONE = 0,
    WEAPON = 1,
    ACCESSORY = 2,
    ARMOR = 3,
    POWER_UP_STORE = 4,
    POTIONS = 5,
    UPGRADE_SCROLLS = 6
};

enum class FilterItemType : std::int32_t {
    NONE = -1,
    REGULARITEM = 0,
    MAGICITEM = 1,
    RAREITEM = 2,
    UNIQUE = 4,
    UPGRADEITEM = 5,
    REBIRTHITEM = 11,
    REBIRTHUNIQUEITEM = 12
};

enum class FilterItemGrade : std::int32_t { NONE = 0, LOW = 1, MIDDLE = 2, HIGH = 3 };

class ItemFrameFilter {
public:
    FilterEquipType _filterEquipType = FilterEquipType::NONE;
    FilterItemType _filterItemType = FilterItemType::NONE;
    FilterItemGrade _filterItemGrade = FilterItemGrade::NONE;
    std::string _filterItemName;
    engine::ui::SpritePtr FrameSprite;
    engine::ui::SpritePtr BGSprite;

    bool Matches(const ItemData& item) const;
};

}  // namespace game
