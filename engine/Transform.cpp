/*
 * Converts between local and world space by recursing through the parent chain. Nothing
 * world-space is cached, so each world getter costs one step per ancestor and reflects a moved
 * parent at once.
 */
#include "engine/Transform.h"

#include "engine/GameObject.h"

namespace engine {
namespace {
// A scale of about zero has no inverse; 0 flattens that axis instead of spreading infinities or
// NaN.
float SafeInverse(float v) {
    return std::fabs(v) > Mathf::Epsilon ? 1.0f / v : 0.0f;
}
}  // namespace

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

// Scale, then rotate, then move. With position (1,0,0), scale 2 and no rotation, (3,0,0) becomes
// (7,0,0).
Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 inParent = localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
    const Transform* p = parent();
    return p ? p->TransformPoint(inParent) : inParent;
}

// Undoes the outermost ancestor first, then this transform in reverse order: (7 - 1) * 0.5 gives 3
// back.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Transform* p = parent();
    Vector3 inParent = p ? p->InverseTransformPoint(world) : world;
    Vector3 unrotated = localRotation_.Inverse() * (inParent - localPosition_);
    return {unrotated.x * SafeInverse(localScale_.x), unrotated.y * SafeInverse(localScale_.y),
            unrotated.z * SafeInverse(localScale_.z)};
}

Vector3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
    const Transform* p = parent();
    localPosition_ = p ? p->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion world) {
    const Transform* p = parent();
    // Parent rotations multiply from the left, so the parent's inverse must too.
    localRotation_ = p ? p->rotation().Inverse() * world : world;
}

Vector3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? Vector3::Scale(p->lossyScale(), localScale_) : localScale_;
}

void Transform::LookAt(Vector3 worldTarget, Vector3 up) {
    Vector3 dir = worldTarget - position();
    // A target at the own position gives no direction, so the rotation is kept.
    if (dir.sqrMagnitude() > Mathf::Epsilon) {
        SetRotation(Quaternion::LookRotation(dir, up));
    }
}

}  // namespace engine
