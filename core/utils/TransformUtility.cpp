/*
 * Turns transforms level toward a target and gathers the descendants of a transform. The overloads
 * for a target and for a returned list forward to those taking a point and an output list.
 */
#include "core/utils/TransformUtility.h"

#include "core/utils/VectorUtility.h"
#include "engine/GameObject.h"

namespace game {

void TransformUtility::LookAtFlat(engine::Transform* transform, const engine::Transform* target) {
    if (transform == nullptr || target == nullptr)
        return;
    LookAtFlat(transform, target->position());
}

void TransformUtility::LookAtFlat(engine::Transform* transform, engine::Vector3 point) {
    if (transform == nullptr)
        return;
    engine::Vector3 own = transform->position();
    // With its own height in the point, the transform turns without tilting up or down.
    transform->LookAt(VectorUtility::WithY(point, own.y));
}

engine::Vector3 TransformUtility::FlatLookAngles(const engine::Transform& a, const engine::Transform& b) {
    return VectorUtility::FlatLookAngles(a.position(), b.position());
}

std::vector<engine::Transform*> TransformUtility::GetAllChildren(engine::Transform& transform) {
    std::vector<engine::Transform*> out;
    GetAllChildren(transform, out);
    return out;
}

void TransformUtility::GetAllChildren(engine::Transform& transform, std::vector<engine::Transform*>& out) {
    // Entries are appended without clearing the list, and the starting transform is not included.
    // The recursion goes as deep as the hierarchy.
    for (engine::GameObject* child : transform.gameObject().children()) {
        out.push_back(&child->transform());
        GetAllChildren(child->transform(), out);
    }
}

}  // namespace game
