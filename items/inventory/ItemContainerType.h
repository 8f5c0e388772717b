// The container a slot belongs to, as the swap request names it and as the older slot widget
// tells the kind of panel it sits in.
#pragma once

#include <cstdint>

namespace game {

enum class ItemContainerType : std::int32_t {
    NONE = 0,
    INVENTORY = 1,
    WAREHOUSE = 2,
    VIPHOUSE = 3,
    UPGRADE_INVENTORY = 4,
    ACCESSORY_UPGRADE_INVENTORY = 5,
    OTHER_PLAYER_ITEMS = 6,
    ITEM_SEALABLE = 7,
    ITEM_SEALABLE2 = 8,
};

}  // namespace game
