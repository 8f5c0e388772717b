// The collider of a walking unit: an upright capsule moved by Move(), which slides along the
// solid colliders of its collision mask, walks up slopes no steeper than slopeLimit and steps no
// higher than stepOffset, stays on the ground below it while it walks, and tells where it touched.
// Other character controllers block it unless the pair is ignored (Physics::IgnoreCollision);
// they are never ground to stand on.
#pragma once

#include "engine/world/Collider.h"
#include "engine/world/Physics.h"

namespace engine {

enum CollisionFlags : int {
    CollidedNone = 0,
    CollidedSides = 1,
    CollidedAbove = 2,
    CollidedBelow = 4,
};

class CharacterController : public CapsuleCollider {
public:
    CharacterController();

    float slopeLimit = 45.0f;  // degrees from level
    float stepOffset = 0.3f;
    float skinWidth = 0.02f;
    int collisionMask = kAllLayers;

    // Moves by `motion` (world units, this frame's share) and returns the CollisionFlags touched.
    // A disabled controller moves its object without any test.
    int Move(Vector3 motion);

    bool isGrounded() const { return (flags_ & CollidedBelow) != 0; }
    int collisionFlags() const { return flags_; }
    // Distance moved by the last Move, per second of the frame it ran in.
    Vector3 velocity() const { return velocity_; }

private:
    struct Hit {
        bool found = false;
        float distance = 0.0f;
        Vector3 normal;
        Vector3 point;
    };
    bool Blocks(const Collider& other) const;
    bool Walkable(Vector3 normal) const;
    // The nearest wall the capsule (above its step height) would touch moving from `position`.
    Hit SweepSides(Vector3 position, Vector3 direction, float distance) const;
    // The first standable surface straight below (x, fromY, z) within `reach`.
    Hit GroundBelow(Vector3 position, float fromY, float reach) const;
    Hit SweepUp(Vector3 position, float distance) const;
    // Height of the capsule's lowest point above the object's origin.
    float FeetOffset() const;

    int flags_ = CollidedNone;
    Vector3 velocity_;
};

}  // namespace engine
