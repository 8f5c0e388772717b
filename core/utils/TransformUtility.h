// Transform helpers: turning on the ground plane and walking a hierarchy.
#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/Transform.h"

namespace game {

class TransformUtility {
public:
    // Looks at the target with the height replaced by the transform's own; nothing when either is null.
    static void LookAtFlat(engine::Transform* transform, const engine::Transform* target);
    static void LookAtFlat(engine::Transform* transform, engine::Vector3 point);
    static engine::Vector3 FlatLookAngles(const engine::Transform& a, const engine::Transform& b);

    // Every descendant, depth first: each child directly followed by its own descendants.
    static std::vector<engine::Transform*> GetAllChildren(engine::Transform& transform);
    static void GetAllChildren(engine::Transform& transform, std::vector<engine::Transform*>& out);
};

}  // namespace game
