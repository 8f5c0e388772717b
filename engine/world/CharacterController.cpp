/*
 * Moves an upright capsule through the colliders without physics forces. Move first slides across
 * the ground using SweepSides, then either rises with SweepUp or settles with GroundBelow, and
 * writes the transform once at the end. Until then the transform still holds the start, so the
 * sweeps shift the capsule to the position they are given. Each cast covers all layers and leaves
 * the choice of obstacles to Blocks, so an ignored collider does not hide one behind it.
 */
#include "engine/world/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace engine {

namespace {
constexpr int kSlideIterations = 4;
constexpr float kMinMove = 1e-6f;
}  // namespace

// A centre at half the height puts the feet at the object's origin.
CharacterController::CharacterController() {
    radius = 0.5f;
    height = 2.0f;
    center = {0.0f, 1.0f, 0.0f};
}

// Height of the capsule's lowest point relative to the object's position, usually 0 or negative.
float CharacterController::FeetOffset() const {
    const WorldCapsule c = world();
    return std::min(c.a.y, c.b.y) - c.radius - transform().position().y;
}

bool CharacterController::Blocks(const Collider& other) const {
    if (&other == this || other.isTrigger || other.destroyPending() || !other.isActiveAndEnabled()) {
        return false;
    }
    if (&other.gameObject() == &gameObject() || other.gameObject().IsChildOf(gameObject())) {
        return false;
    }
    if (!LayerMask::Contains(collisionMask, other.gameObject().layer())) {
        return false;
    }
    return !Physics::GetIgnoreCollision(*this, other);
}

// The tolerance lets a slope exactly at the limit pass despite rounding. A limit of 45 degrees
// needs a normal.y of about 0.707.
bool CharacterController::Walkable(Vector3 normal) const {
    const float cosLimit = std::cos(slopeLimit * Mathf::Deg2Rad);
    return normal.y >= cosLimit - 1e-4f;
}

// Three spheres, low, middle and high, stand in for the capsule. With radius 0.5, height 2 and
// stepOffset 0.3, the lowest centre rises from 0.5 to 0.8 above the feet, so the sphere clears
// anything below 0.3.
CharacterController::Hit CharacterController::SweepSides(Vector3 position, Vector3 direction,
                                                         float distance) const {
    const WorldCapsule c = world();
    const Vector3 shift = position - transform().position();
    Vector3 low = (c.a.y < c.b.y ? c.a : c.b) + shift;
    const Vector3 high = (c.a.y < c.b.y ? c.b : c.a) + shift;
    // The part below the step height may stand in front of a kerb it will climb.
    low.y = std::min(low.y + stepOffset, high.y);
    const Vector3 samples[] = {low, (low + high) * 0.5f, high};
    Hit best;
    best.distance = distance;
    for (const Vector3& origin : samples) {
        for (const RaycastHit& h : Physics::SphereCastAll({origin, direction}, c.radius, distance, kAllLayers,
                                                          TriggerQuery::Ignore)) {
            // Relies on hits being ordered nearest first; later ones cannot beat the best so far.
            if (h.distance > best.distance) {
                break;
            }
            if (!Blocks(*h.collider)) {
                continue;
            }
            // A walkable face ahead is ground to walk onto, not a wall; other walkers always block.
            if (Walkable(h.normal) && dynamic_cast<const CharacterController*>(h.collider) == nullptr) {
                continue;
            }
            best = {true, h.distance, h.normal, h.point};
            break;
        }
    }
    return best;
}

// Probes with one ray under the centre, so ground touched only by the rim does not count. Other
// walkers are skipped, so nobody stands on them. Steep ground is returned too; Move judges it.
CharacterController::Hit CharacterController::GroundBelow(Vector3 position, float fromY, float reach) const {
    Hit out;
    const Ray down{{position.x, fromY, position.z}, Vector3::down()};
    for (const RaycastHit& h : Physics::RaycastAll(down, reach, kAllLayers, TriggerQuery::Ignore)) {
        if (!Blocks(*h.collider) || dynamic_cast<const CharacterController*>(h.collider) != nullptr) {
            continue;
        }
        out = {true, h.distance, h.normal, h.point};
        break;
    }
    return out;
}

CharacterController::Hit CharacterController::SweepUp(Vector3 position, float distance) const {
    const WorldCapsule c = world();
    const Vector3 top = (c.a.y < c.b.y ? c.b : c.a) + (position - transform().position());
    Hit out;
    for (const RaycastHit& h :
         Physics::SphereCastAll({top, Vector3::up()}, c.radius, distance, kAllLayers, TriggerQuery::Ignore)) {
        if (Blocks(*h.collider)) {
            out = {true, h.distance, h.normal, h.point};
            break;
        }
    }
    return out;
}

int CharacterController::Move(Vector3 motion) {
    Transform& t = transform();
    const Vector3 start = t.position();
    // A disabled controller is moved without any collision, and velocity_ keeps its old value.
    if (!isActiveAndEnabled()) {
        t.SetPosition(start + motion);
        flags_ = CollidedNone;
        return flags_;
    }
    // Taken before flags_ is cleared, because the snap to the ground below needs the state from
    // before this move.
    const bool wasGrounded = isGrounded();
    flags_ = CollidedNone;
    Vector3 position = start;

    // Across the ground: slide along what blocks the way.
    Vector3 remaining{motion.x, 0.0f, motion.z};
    // Each pass spends part of the motion and turns the rest along the wall; what is left after
    // the last pass is dropped.
    for (int i = 0; i < kSlideIterations; ++i) {
        const float distance = remaining.magnitude();
        if (distance < kMinMove) {
            break;
        }
        const Vector3 direction = remaining / distance;
        // Looks skinWidth further than it moves, so the capsule stops that far short. With
        // distance 1, skin 0.08 and a wall at 0.5, it travels 0.42 and has 0.58 left.
        const Hit wall = SweepSides(position, direction, distance + skinWidth);
        if (!wall.found) {
            position += remaining;
            break;
        }
        flags_ |= CollidedSides;
        const float travel = std::max(0.0f, wall.distance - skinWidth);
        position += direction * std::min(travel, distance);
        Vector3 n{wall.normal.x, 0.0f, wall.normal.z};
        n = n.normalized();
        // A purely vertical normal gives no direction to slide along.
        if (n.sqrMagnitude() < kMinMove) {
            break;
        }
        remaining = direction * (distance - std::min(travel, distance));
        // Removes the part that points into the wall: (0.3, 0, 0.4) left against a normal of (-1,
        // 0, 0) becomes (0, 0, 0.4).
        remaining -= n * Vector3::Dot(remaining, n);
    }

    // Up and down: rise into a ceiling, else settle on the ground within reach or fall.
    const float feetOffset = FeetOffset();
    float feet = position.y + feetOffset;
    // A rising move does not look for ground, so it never sets CollidedBelow. Zero vertical motion
    // takes the other branch and still settles.
    if (motion.y > 0.0f) {
        const Hit ceiling = SweepUp(position, motion.y + skinWidth);
        const float rise = ceiling.found ? std::max(0.0f, ceiling.distance - skinWidth) : motion.y;
        if (ceiling.found) {
            flags_ |= CollidedAbove;
        }
        position.y += rise;
    } else {
        const float fall = -motion.y;
        // A walker that stood on the ground keeps to it down slopes and steps.
        const float snap = wasGrounded ? stepOffset : 0.0f;
        // Starts above the feet to find a kerb that the side sweep let through. With step 0.3,
        // skin 0.08 and fall 0.1, a grounded walker is probed from 0.38 above its feet to 0.4
        // below.
        const float lookFrom = feet + stepOffset + skinWidth;
        Hit ground = GroundBelow(position, lookFrom, stepOffset + skinWidth + fall + snap);
        if (ground.found && ground.point.y > feet + skinWidth && !Walkable(ground.normal)) {
            // Too steep to walk up: stay where the move began across the ground.
            flags_ |= CollidedSides;
            position.x = start.x;
            position.z = start.z;
            feet = start.y + feetOffset;
            // The ground found belonged to the abandoned position, so it is looked up again at the
            // start.
            ground =
                GroundBelow(position, feet + stepOffset + skinWidth, stepOffset + skinWidth + fall + snap);
        }
        if (ground.found) {
            flags_ |= CollidedBelow;
            // Puts the feet on the ground, which lifts the walker onto a step as well as lowering
            // it.
            position.y = ground.point.y - feetOffset;
        } else {
            position.y -= fall;
        }
    }
    t.SetPosition(position);
    const float dt = Time::deltaTime();
    // Measured from the distance really covered, so walls, steps and snapping all show in it.
    velocity_ = dt > 0.0f ? (position - start) / dt : Vector3{};
    return flags_;
}

}  // namespace engine
