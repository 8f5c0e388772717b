/*
 * Tests the bit of an object's layer in a mask.
 */
#include "core/utils/LayerMaskUtility.h"

#include "engine/GameObject.h"

namespace game {

bool LayerMaskUtility::IsInLayerMask(const engine::GameObject* object, std::int32_t mask) {
    if (object == nullptr)
        return false;
    int layer = object->layer();
    // Shifting 32 bits by a negative amount or by 32 and more is undefined.
    if (layer < 0 || layer > 31)
        return false;
    return ((static_cast<std::uint32_t>(mask) >> layer) & 1u) != 0;
}

}  // namespace game
