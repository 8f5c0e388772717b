// The colours and names of the item types, shared by the tooltip, the slot widgets' grade text and
// the item lines of other panels. The four grade colours are scene values of the tooltip.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Math.h"

namespace game {

struct ItemTypeColors {
    static inline engine::Color Unique{0.78f, 0.47f, 1.f, 1.f};
    static inline engine::Color Normal{0.40f, 0.85f, 1.f, 1.f};
    static inline engine::Color RebirthNormal{1.f, 0.55f, 0.25f, 1.f};
    static inline engine::Color RebirthUnique{1.f, 0.35f, 0.55f, 1.f};

    // GetColorByItemType: white for the plain and unknown types.
    static engine::Color Of(std::int32_t itemType);
    // GetStrItemType: the type's name in its colour; "-" uncoloured for unknown types.
    static std::string TypeName(std::int32_t itemType);
    // GetItemName: a name in the type's colour.
    static std::string Name(std::int32_t itemType, const std::string& name);
};

}  // namespace game
