// Intersection and distance routines behind the colliders and world queries.
#pragma once

#include "engine/world/Collider.h"

namespace engine::geometry {

WorldCapsule AsCapsule(const WorldSphere& s);
Vector3 ClosestOnSegment(Vector3 a, Vector3 b, Vector3 p);
float SegmentSegmentDistanceSq(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2);
Vector3 ClosestOnBox(const WorldBox& box, Vector3 p);
bool CapsuleBoxOverlap(const WorldCapsule& c, const WorldBox& box);
bool BoxesOverlap(const WorldBox& a, const WorldBox& b);

// Rays that start inside a shape do not hit it.
bool RaySphere(const Ray& ray, Vector3 center, float radius, float maxDistance, RaycastHit& hit);
bool RayCapsule(const Ray& ray, const WorldCapsule& c, float maxDistance, RaycastHit& hit);
bool RayBox(const Ray& ray, const WorldBox& box, float maxDistance, RaycastHit& hit);

}  // namespace engine::geometry
