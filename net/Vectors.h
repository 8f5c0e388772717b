// Plain float vectors as they travel on the wire; the engine converts them
// to its own math types at the edge.
#pragma once

namespace vnet {

struct Vector2 {
    float x = 0, y = 0;
    friend bool operator==(const Vector2&, const Vector2&) = default;
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    friend bool operator==(const Vector3&, const Vector3&) = default;
};

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 0;
    friend bool operator==(const Quaternion&, const Quaternion&) = default;
};

}  // namespace vnet
