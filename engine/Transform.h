// Position, rotation and scale of a GameObject relative to its parent, and the world values
// derived through the parent chain.
#pragma once

#include "engine/Math.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const;

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) { localPosition_ = p; }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) { localRotation_ = q; }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; }
    void SetLocalEulerAngles(Vector3 degrees) { localRotation_ = Quaternion::Euler(degrees); }

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    // Product of the scales up the chain; exact only without rotated non-uniform parents.
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }

    void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }
    void LookAt(Vector3 worldTarget, Vector3 up = Vector3::up());

private:
    GameObject* owner_;
    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1.0f, 1.0f, 1.0f};
};

}  // namespace engine
