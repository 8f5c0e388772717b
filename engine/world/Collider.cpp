/*
 * Turns each collider's local fields and its object's Transform into a world-space sphere, capsule
 * or box, and answers casts, closest points and overlaps from that shape. The shape is worked out
 * afresh on each call, so a moved object or a changed radius counts from the next query on.
 * Enabling a collider enters it in the Physics registry and disabling takes it out; the registry's
 * queries then come back here through Cast, OverlapsSphere and Overlaps.
 */
#include "engine/world/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/world/Geometry.h"
#include "engine/world/Physics.h"

namespace engine {

void Collider::OnEnable() {
    Physics::Add(this);
}
void Collider::OnDisable() {
    Physics::Remove(this);
}

Vector3 Collider::WorldCenter() const {
    return transform().TransformPoint(center);
}

// A sphere stays a sphere under uneven scale, so it takes the largest axis: scale (1, -3, 2) gives
// 3, and a radius of 0.5 becomes 1.5.
float Collider::MaxScale() const {
    Vector3 s = transform().lossyScale();
    return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

// Works for every shape through ClosestPoint: a centre inside the shape comes back as itself, at
// distance 0, and mere touching counts as overlap.
bool Collider::OverlapsSphere(Vector3 c, float r) const {
    Vector3 q = ClosestPoint(c);
    return (q - c).sqrMagnitude() <= r * r;
}

bool Collider::Overlaps(const Collider& other) const {
    const Shape a = shape();
    const Shape b = other.shape();
    if (a == Shape::Box && b == Shape::Box) {
        return geometry::BoxesOverlap(static_cast<const BoxCollider&>(*this).world(),
                                      static_cast<const BoxCollider&>(other).world());
    }
    // Two boxes have returned above, so exactly one side is a box here. The static casts rely on
    // shape() naming the real class.
    if (a == Shape::Box || b == Shape::Box) {
        const auto& box = static_cast<const BoxCollider&>(a == Shape::Box ? *this : other);
        const Collider& round = a == Shape::Box ? other : *this;
        WorldCapsule cap = round.shape() == Shape::Sphere
                               ? geometry::AsCapsule(static_cast<const SphereCollider&>(round).world())
                               : static_cast<const CapsuleCollider&>(round).world();
        return geometry::CapsuleBoxOverlap(cap, box.world());
    }
    auto capsuleOf = [](const Collider& c) {
        return c.shape() == Shape::Sphere ? geometry::AsCapsule(static_cast<const SphereCollider&>(c).world())
                                          : static_cast<const CapsuleCollider&>(c).world();
    };
    // A sphere becomes a capsule whose ends coincide, so one segment distance test serves sphere
    // and capsule in each pairing.
    WorldCapsule p = capsuleOf(*this);
    WorldCapsule q = capsuleOf(other);
    float rr = p.radius + q.radius;
    return geometry::SegmentSegmentDistanceSq(p.a, p.b, q.a, q.b) <= rr * rr;
}

// ----- sphere -----

WorldSphere SphereCollider::world() const {
    return {WorldCenter(), radius * MaxScale()};
}

bool SphereCollider::Cast(const Ray& ray, float maxDistance, float inflate, RaycastHit& hit) const {
    WorldSphere s = world();
    return geometry::RaySphere(ray, s.center, s.radius + inflate, maxDistance, hit);
}

Vector3 SphereCollider::ClosestPoint(Vector3 p) const {
    WorldSphere s = world();
    Vector3 d = p - s.center;
    float m = d.magnitude();
    // The first branch also takes a point at the centre, where m is 0 and the division would fail.
    return m <= s.radius ? p : s.center + d / m * s.radius;
}

// ----- capsule -----

WorldCapsule CapsuleCollider::world() const {
    Vector3 scale = transform().lossyScale();
    float axisScale, r;
    Vector3 axis;
    switch (direction) {
        case 0:
            axis = Vector3::right();
            axisScale = std::fabs(scale.x);
            r = radius * std::max(std::fabs(scale.y), std::fabs(scale.z));
            break;
        case 2:
            axis = Vector3::forward();
            axisScale = std::fabs(scale.z);
            r = radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
            break;
        // Any direction other than 0 or 2 is treated as Y.
        default:
            axis = Vector3::up();
            axisScale = std::fabs(scale.y);
            r = radius * std::max(std::fabs(scale.x), std::fabs(scale.z));
            break;
    }
    // Height includes both caps. With height 2, radius 0.5 and scale 1 the segment reaches 0.5
    // either way; with x scale 3 the radius is 1.5, half is held at 0 and the capsule becomes a
    // sphere.
    float half = std::max(0.0f, height * 0.5f * axisScale - r);
    Vector3 c = WorldCenter();
    Vector3 dir = transform().rotation() * axis;
    return {c - dir * half, c + dir * half, r};
}

bool CapsuleCollider::Cast(const Ray& ray, float maxDistance, float inflate, RaycastHit& hit) const {
    WorldCapsule c = world();
    c.radius += inflate;
    return geometry::RayCapsule(ray, c, maxDistance, hit);
}

Vector3 CapsuleCollider::ClosestPoint(Vector3 p) const {
    WorldCapsule c = world();
    Vector3 s = geometry::ClosestOnSegment(c.a, c.b, p);
    Vector3 d = p - s;
    float m = d.magnitude();
    return m <= c.radius ? p : s + d / m * c.radius;
}

// ----- box -----

WorldBox BoxCollider::world() const {
    // Absolute values keep the half extents positive under a mirrored scale, as the clamps and
    // slab tests in geometry need.
    Vector3 s = transform().lossyScale();
    Vector3 half{std::fabs(size.x * s.x) * 0.5f, std::fabs(size.y * s.y) * 0.5f,
                 std::fabs(size.z * s.z) * 0.5f};
    return {WorldCenter(), transform().rotation(), half};
}

bool BoxCollider::Cast(const Ray& ray, float maxDistance, float inflate, RaycastHit& hit) const {
    WorldBox b = world();
    // Each face moves out by inflate, so stepping back that far along the hit normal lands on the
    // plane of the real face.
    b.halfExtents += Vector3{inflate, inflate, inflate};
    return geometry::RayBox(ray, b, maxDistance, hit);
}

Vector3 BoxCollider::ClosestPoint(Vector3 p) const {
    return geometry::ClosestOnBox(world(), p);
}

}  // namespace engine
