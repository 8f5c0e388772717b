// Collision shapes for world queries and triggers: spheres, boxes and capsules placed by their
// object's Transform. Enabled colliders on active objects take part; a trigger collider reports
// OnTriggerEnter/OnTriggerExit to the components of both objects when overlaps begin and end.
#pragma once

#include <limits>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction;  // normalised by the queries

    Vector3 GetPoint(float distance) const { return origin + direction.normalized() * distance; }
};

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
};

// World-space shape descriptions the queries work on.
struct WorldSphere {
    Vector3 center;
    float radius;
};
struct WorldCapsule {
    Vector3 a, b;  // segment ends (centres of the caps)
    float radius;
};
struct WorldBox {
    Vector3 center;
    Quaternion rotation;
    Vector3 halfExtents;
};

class Collider : public Component {
public:
    bool isTrigger = false;
    Vector3 center;  // local offset

    // Ray against the shape grown by `inflate` (sphere casts); distance along a normalised ray.
    virtual bool Cast(const Ray& ray, float maxDistance, float inflate, RaycastHit& hit) const = 0;
    // The closest point of this shape to `p` (p itself when inside).
    virtual Vector3 ClosestPoint(Vector3 p) const = 0;
    bool Overlaps(const Collider& other) const;
    bool OverlapsSphere(Vector3 c, float r) const;

    // Final: the query registry must see every enable and disable.
    void OnEnable() final;
    void OnDisable() final;

protected:
    enum class Shape { Sphere, Capsule, Box };
    virtual Shape shape() const = 0;
    Vector3 WorldCenter() const;
    float MaxScale() const;
    friend class Physics;

private:
    // The layer the query registry files this collider under; -1 while it takes no part.
    int physicsLayer_ = -1;
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    WorldSphere world() const;
    bool Cast(const Ray& ray, float maxDistance, float inflate, RaycastHit& hit) const override;
    Vector3 ClosestPoint(Vector3 p) const override;

protected:
    Shape shape() const override { return Shape::Sphere; }
};

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;  // 0 = X, 1 = Y, 2 = Z axis of the object
    WorldCapsule world() const;
    bool Cast(const Ray& ray, float maxDistance, float inflate, RaycastHit& hit) const override;
    Vector3 ClosestPoint(Vector3 p) const override;

protected:
    Shape shape() const override { return Shape::Capsule; }
};

class BoxCollider : public Collider {
public:
    Vector3 size{1.0f, 1.0f, 1.0f};
    WorldBox world() const;
    bool Cast(const Ray& ray, float maxDistance, float inflate, RaycastHit& hit) const override;
    Vector3 ClosestPoint(Vector3 p) const override;

protected:
    Shape shape() const override { return Shape::Box; }
};

}  // namespace engine
