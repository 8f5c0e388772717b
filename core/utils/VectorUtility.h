// Vector helpers for movement and placement on the ground plane (the y axis is up).
#pragma once

#include "engine/Math.h"

namespace game {

class VectorUtility {
public:
    using Vector2 = engine::Vector2;
    using Vector3 = engine::Vector3;

    static Vector3 WithX(Vector3 v, float x) { return {x, v.y, v.z}; }
    static Vector3 WithY(Vector3 v, float y) { return {v.x, y, v.z}; }
    static Vector3 WithZ(Vector3 v, float z) { return {v.x, v.y, z}; }
    static Vector2 WithX(Vector2 v, float x) { return {x, v.y}; }
    static Vector2 WithY(Vector2 v, float y) { return {v.x, y}; }
    static Vector3 WithZ(Vector2 v, float z) { return {v.x, v.y, z}; }

    static Vector3 AddX(Vector3 v, float x) { return {v.x + x, v.y, v.z}; }
    static Vector3 AddY(Vector3 v, float y) { return {v.x, v.y + y, v.z}; }
    static Vector3 AddZ(Vector3 v, float z) { return {v.x, v.y, v.z + z}; }
    static Vector2 AddX(Vector2 v, float x) { return {v.x + x, v.y}; }
    static Vector2 AddY(Vector2 v, float y) { return {v.x, v.y + y}; }

    static Vector3 Flatten(Vector3 v) { return {v.x, 0.0f, v.z}; }
    static Vector3 FlatDelta(Vector3 a, Vector3 b) { return {a.x - b.x, 0.0f, a.z - b.z}; }
    // Zero when the points are (almost) above each other.
    static Vector3 FlatDirection(Vector3 a, Vector3 b);
    static Vector3 FlatMidpoint(Vector3 a, Vector3 b) {
        return {(a.x + b.x) * 0.5f, 0.0f, (a.z + b.z) * 0.5f};
    }
    static float FlatDistance(Vector3 a, Vector3 b) { return FlatDelta(a, b).magnitude(); }
    // Euler angles in degrees (each in [0, 360)) of looking from a towards b on the ground plane;
    // y is the heading, 0 along +z and 90 along +x.
    static Vector3 FlatLookAngles(Vector3 a, Vector3 b);
};

}  // namespace game
