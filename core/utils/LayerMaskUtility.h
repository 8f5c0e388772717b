// Layer membership tests for physics and input filtering.
#pragma once

#include <cstdint>

namespace engine {
class GameObject;
}

namespace game {

class LayerMaskUtility {
public:
    // Whether the bit of the object's layer is set in the mask; false for null or a layer outside 0-31.
    static bool IsInLayerMask(const engine::GameObject* object, std::int32_t mask);
};

}  // namespace game
