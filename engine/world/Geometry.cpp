/*
 * Holds the pure maths behind the colliders: closest points, overlap tests and ray casts on
 * world-space shapes, with no state kept between calls. Overlap tests compare squared distances
 * with squared radii, or project boxes onto axes, and count touching as overlap. Ray tests
 * normalise the direction themselves, refuse one too short to normalise, and write the hit only
 * when they return true. The capsule tests build on the sphere and segment routines, so a
 * zero-length segment has to work throughout.
 */
#include "engine/world/Geometry.h"

#include <algorithm>
#include <cmath>

namespace engine::geometry {
namespace {
// Against a squared length this means 0.001 units; against a plain length or a direction component
// it is taken as it stands.
constexpr float kEps = 1e-6f;
}

WorldCapsule AsCapsule(const WorldSphere& s) {
    return {s.center, s.center, s.radius};
}

// Projects p onto the line and clamps to the ends: for a (0,0,0), b (0,2,0) and p (1,5,0), t is 10
// / 4 = 2.5, clamped to 1, which gives b. A segment too short to divide by its length yields a.
Vector3 ClosestOnSegment(Vector3 a, Vector3 b, Vector3 p) {
    Vector3 ab = b - a;
    float len2 = ab.sqrMagnitude();
    if (len2 < kEps) {
        return a;
    }
    float t = Mathf::Clamp01(Vector3::Dot(p - a, ab) / len2);
    return a + ab * t;
}

// Closest points of two segments (Ericson, Real-Time Collision Detection 5.1.9).
float SegmentSegmentDistanceSq(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2) {
    Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = d1.sqrMagnitude(), e = d2.sqrMagnitude(), f = Vector3::Dot(d2, r);
    float s, t;
    // Spheres arrive as segments of no length, so a or e may be zero; these branches keep them out
    // of the divisions.
    if (a <= kEps && e <= kEps) {
        return r.sqrMagnitude();
    }
    if (a <= kEps) {
        s = 0.0f;
        t = Mathf::Clamp01(f / e);
    } else {
        float c = Vector3::Dot(d1, r);
        if (e <= kEps) {
            t = 0.0f;
            s = Mathf::Clamp01(-c / a);
        } else {
            float b = Vector3::Dot(d1, d2);
            float denom = a * e - b * b;
            // For parallel segments denom is about zero and many pairs are equally close, so s
            // starts at 0 and t is fitted to it.
            s = denom > kEps ? Mathf::Clamp01((b * f - c * e) / denom) : 0.0f;
            t = (b * s + f) / e;
            // When t falls off the second segment it is pinned to that end and s is solved again
            // for the end point. Segment (0,0,0)-(2,0,0) against (1,1,0)-(1,3,0) gives s 0.5 and t
            // -0.5; t becomes 0, s stays 0.5, and the squared distance is 1.
            if (t < 0.0f) {
                t = 0.0f;
                s = Mathf::Clamp01(-c / a);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = Mathf::Clamp01((b - c) / a);
            }
        }
    }
    Vector3 c1 = p1 + d1 * s, c2 = p2 + d2 * t;
    return (c1 - c2).sqrMagnitude();
}

// Clamps in the box's own axes, where it is a plain range per coordinate, then rotates back. A
// point inside is not clamped and comes back as itself, up to rounding.
Vector3 ClosestOnBox(const WorldBox& box, Vector3 p) {
    Vector3 local = box.rotation.Inverse() * (p - box.center);
    local.x = Mathf::Clamp(local.x, -box.halfExtents.x, box.halfExtents.x);
    local.y = Mathf::Clamp(local.y, -box.halfExtents.y, box.halfExtents.y);
    local.z = Mathf::Clamp(local.z, -box.halfExtents.z, box.halfExtents.z);
    return box.center + box.rotation * local;
}

bool CapsuleBoxOverlap(const WorldCapsule& c, const WorldBox& box) {
    // Alternating projections converge on the closest pair of a segment and a convex box.
    Vector3 p = ClosestOnSegment(c.a, c.b, box.center);
    Vector3 q = ClosestOnBox(box, p);
    for (int i = 0; i < 8; ++i) {
        p = ClosestOnSegment(c.a, c.b, q);
        Vector3 next = ClosestOnBox(box, p);
        // Stops once the box point moves less than 1e-6 units; kEps is squared because the left
        // side is a squared length.
        if ((next - q).sqrMagnitude() < kEps * kEps) {
            q = next;
            break;
        }
        q = next;
    }
    return (p - q).sqrMagnitude() <= c.radius * c.radius;
}

// Separating axis test: two boxes are apart exactly when their projections leave a gap on a face
// normal of either box or on a cross product of two edges. The six face normals go first, then the
// nine cross products.
bool BoxesOverlap(const WorldBox& a, const WorldBox& b) {
    const Vector3 axesA[3] = {a.rotation * Vector3::right(), a.rotation * Vector3::up(),
                              a.rotation * Vector3::forward()};
    const Vector3 axesB[3] = {b.rotation * Vector3::right(), b.rotation * Vector3::up(),
                              b.rotation * Vector3::forward()};
    const float ea[3] = {a.halfExtents.x, a.halfExtents.y, a.halfExtents.z};
    const float eb[3] = {b.halfExtents.x, b.halfExtents.y, b.halfExtents.z};
    const Vector3 t = b.center - a.center;
    auto separated = [&](Vector3 axis) {
        if (axis.sqrMagnitude() < kEps) {
            return false;  // parallel edges give no axis
        }
        float ra = 0.0f, rb = 0.0f;
        for (int i = 0; i < 3; ++i) {
            ra += ea[i] * std::fabs(Vector3::Dot(axesA[i], axis));
            rb += eb[i] * std::fabs(Vector3::Dot(axesB[i], axis));
        }
        // The axis need not have unit length, since both sides grow with it alike. Unit boxes 1.1
        // apart along x are separated, as 1.1 > 0.5 + 0.5; at 1.0 they touch and overlap.
        return std::fabs(Vector3::Dot(t, axis)) > ra + rb;
    };
    for (int i = 0; i < 3; ++i) {
        if (separated(axesA[i]) || separated(axesB[i])) {
            return false;
        }
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (separated(Vector3::Cross(axesA[i], axesB[j]))) {
                return false;
            }
        }
    }
    return true;
}

bool RaySphere(const Ray& ray, Vector3 center, float radius, float maxDistance, RaycastHit& hit) {
    Vector3 d = ray.direction.normalized();
    if (d.sqrMagnitude() < kEps) {
        return false;
    }
    Vector3 m = ray.origin - center;
    float c = m.sqrMagnitude() - radius * radius;
    // A start inside or on the surface is no hit. Past this point the start is outside, so b > 0
    // below means the ray is heading away.
    if (c <= 0.0f) {
        return false;
    }
    float b = Vector3::Dot(m, d);
    if (b > 0.0f) {
        return false;
    }
    float disc = b * b - c;
    if (disc < 0.0f) {
        return false;
    }
    // The smaller root is the entry point. From (0,0,-5) along +z at a unit sphere on the origin,
    // c is 24, b is -5 and disc is 1, so t is 4.
    float t = -b - std::sqrt(disc);
    if (t < 0.0f || t > maxDistance) {
        return false;
    }
    hit.distance = t;
    hit.point = ray.origin + d * t;
    hit.normal = (hit.point - center).normalized();
    return true;
}

bool RayCapsule(const Ray& ray, const WorldCapsule& c, float maxDistance, RaycastHit& hit) {
    Vector3 d = ray.direction.normalized();
    if (d.sqrMagnitude() < kEps) {
        return false;
    }
    // The cap tests alone would not catch a start in the middle of the shaft: it lies outside both
    // spheres and would hit a cap from within.
    if ((ClosestOnSegment(c.a, c.b, ray.origin) - ray.origin).sqrMagnitude() <= c.radius * c.radius) {
        return false;
    }
    bool found = false;
    RaycastHit best;
    best.distance = maxDistance;
    auto consider = [&](const RaycastHit& h) {
        // The limit starts at maxDistance and shrinks to the nearest hit among the two caps and
        // the side.
        if (h.distance <= best.distance) {
            best = h;
            found = true;
        }
    };
    RaycastHit h;
    if (RaySphere(ray, c.a, c.radius, maxDistance, h)) {
        consider(h);
    }
    if (RaySphere(ray, c.b, c.radius, maxDistance, h)) {
        consider(h);
    }
    Vector3 ab = c.b - c.a;
    float len = ab.magnitude();
    if (len > kEps) {
        Vector3 n = ab / len;
        Vector3 o = ray.origin - c.a;
        // Dropping the part along the axis leaves a ray against a circle, solved as a quadratic in
        // t.
        Vector3 dPerp = d - n * Vector3::Dot(d, n);
        Vector3 oPerp = o - n * Vector3::Dot(o, n);
        float A = dPerp.sqrMagnitude();
        float B = 2.0f * Vector3::Dot(oPerp, dPerp);
        float C = oPerp.sqrMagnitude() - c.radius * c.radius;
        float disc = B * B - 4.0f * A * C;
        // With A near zero the ray runs along the axis and can only meet a cap.
        if (A > kEps && disc >= 0.0f) {
            float t = (-B - std::sqrt(disc)) / (2.0f * A);
            float s = Vector3::Dot(o + d * t, n);
            // The quadratic describes an endless cylinder, so a point beyond either segment end is
            // dropped and left to the caps.
            if (t >= 0.0f && t <= maxDistance && s >= 0.0f && s <= len) {
                h.distance = t;
                h.point = ray.origin + d * t;
                h.normal = (h.point - (c.a + n * s)).normalized();
                consider(h);
            }
        }
    }
    if (found) {
        hit = best;
    }
    return found;
}

// Slab test in the box's own axes: the ray is inside the box while it is between all three pairs
// of faces, from the latest entry, tmin, to the earliest exit, tmax.
bool RayBox(const Ray& ray, const WorldBox& box, float maxDistance, RaycastHit& hit) {
    Vector3 d = ray.direction.normalized();
    if (d.sqrMagnitude() < kEps) {
        return false;
    }
    Quaternion inv = box.rotation.Inverse();
    Vector3 o = inv * (ray.origin - box.center);
    Vector3 ld = inv * d;
    const float oc[3] = {o.x, o.y, o.z};
    const float dc[3] = {ld.x, ld.y, ld.z};
    const float e[3] = {box.halfExtents.x, box.halfExtents.y, box.halfExtents.z};
    if (std::fabs(o.x) <= e[0] && std::fabs(o.y) <= e[1] && std::fabs(o.z) <= e[2]) {
        return false;
    }
    float tmin = 0.0f, tmax = maxDistance;
    int axis = -1;
    float sign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces never crosses them: it misses if it starts outside
        // them, and otherwise they set no limit. Skipping also avoids dividing by zero.
        if (std::fabs(dc[i]) < kEps) {
            if (oc[i] < -e[i] || oc[i] > e[i]) {
                return false;
            }
            continue;
        }
        float t1 = (-e[i] - oc[i]) / dc[i];
        float t2 = (e[i] - oc[i]) / dc[i];
        float s = -1.0f;
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1.0f;
        }
        // The last slab entered owns the face that is hit. From x = -2 along +x at half extent
        // 0.5, t1 is 1.5 and t2 is 2.5, giving distance 1.5 and normal -x.
        if (t1 > tmin) {
            tmin = t1;
            axis = i;
            sign = s;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) {
            return false;
        }
    }
    if (axis < 0) {
        return false;
    }
    Vector3 localNormal;
    (axis == 0 ? localNormal.x : axis == 1 ? localNormal.y : localNormal.z) = sign;
    hit.distance = tmin;
    hit.point = ray.origin + d * tmin;
    hit.normal = box.rotation * localNormal;
    return true;
}

}  // namespace engine::geometry
