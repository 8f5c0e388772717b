// Small value types of the engine: 2D and 3D vectors, rotations, colours and scalar helpers.
// Plain aggregates with inline operations so they cost nothing in per-frame code.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace Mathf {
inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = 1e-6f;

// Expects lo <= hi. A NaN fails both comparisons and comes back unchanged.
inline float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
// Clamping t keeps the result between a and b: Lerp(10, 20, 1.5) gives 20, where LerpUnclamped
// gives 25.
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
// 0 when a == b, so callers need not guard the division.
inline float InverseLerp(float a, float b, float v) {
    // Descending ranges work too: InverseLerp(10, 0, 2.5) is -7.5 / -10 = 0.75.
    return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}
inline float MoveTowards(float current, float target, float maxDelta) {
    // Landing exactly on a target within reach prevents overshoot. With target 10 and maxDelta 3,
    // 0 moves to 3 but 9 moves to 10.
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + (target > current ? maxDelta : -maxDelta);
}
// The tolerance is absolute and does not grow with the values. Near 1000, neighbouring floats are
// already about 6e-5 apart, so the default accepts only equal values there; pass a larger one.
inline bool Approximately(float a, float b, float tolerance = 1e-5f) {
    return std::fabs(a - b) <= tolerance;
}
}  // namespace Mathf

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }

    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Spares the square root when lengths are only compared; compare it with the squared limit.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    Vector2 normalized() const {
        float m = magnitude();
        // A length of Epsilon or less yields the zero vector instead of a division by almost
        // nothing, so callers can test the result for zero.
        return m > Mathf::Epsilon ? Vector2{x / m, y / m} : Vector2{};
    }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Exact per component, so values computed along different paths can differ in the last bit and
    // compare unequal.
    constexpr bool operator==(const Vector2&) const = default;

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
};
constexpr Vector2 operator*(float s, Vector2 v) {
    return v * s;
}

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Explicit, so a 2D value cannot slip into 3D arithmetic with z = 0 unnoticed.
    constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 normalized() const {
        float m = magnitude();
        return m > Mathf::Epsilon ? Vector3{x / m, y / m, z / m} : Vector3{};
    }
    constexpr Vector2 xy() const { return {x, y}; }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr bool operator==(const Vector3&) const = default;

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Swapping a and b negates the result. Here up x forward = right, (0,1,0) x (0,0,1) = (1,0,0),
    // and LookRotation depends on that order.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
        Vector3 d = target - current;
        float m = d.magnitude();
        // The second test protects the division below when maxDelta is smaller still, for example
        // 0 with points 1e-7 apart.
        if (m <= maxDelta || m < Mathf::Epsilon) {
            return target;
        }
        // d / m is the unit direction. From the origin towards (0, 3, 4) with maxDelta 2, m is 5
        // and the result is (0, 1.2, 1.6).
        return current + d / m * maxDelta;
    }
};
constexpr Vector3 operator*(float s, Vector3 v) {
    return v * s;
}

// A rotation as a unit quaternion: (x, y, z) is the axis times sin(angle / 2) and w is cos(angle /
// 2). Rotating vectors and Inverse() rely on unit length, which nothing enforces when the fields
// are filled in directly. The defaults give the identity.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    static Quaternion AngleAxis(float degrees, Vector3 axis) {
        // The caller need not normalise the axis, but its length must exceed Epsilon. 90 degrees
        // about Y gives half = 45 degrees and so (0, 0.7071, 0, 0.7071).
        Vector3 n = axis.normalized();
        float half = degrees * Mathf::Deg2Rad * 0.5f;
        float s = std::sin(half);
        return {n.x * s, n.y * s, n.z * s, std::cos(half)};
    }
    // Rotation about Z, then X, then Y (degrees), the usual order for yaw-pitch-roll content.
    static Quaternion Euler(float xDeg, float yDeg, float zDeg) {
        return AngleAxis(yDeg, Vector3::up()) * AngleAxis(xDeg, Vector3::right()) *
               AngleAxis(zDeg, Vector3::forward());
    }
    static Quaternion Euler(Vector3 deg) { return Euler(deg.x, deg.y, deg.z); }

    // a * b applies b first, then a, so the order of factors matters; Euler() puts Z rightmost for
    // this reason.
    constexpr Quaternion operator*(const Quaternion& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    // Gives the same result as q * v * inverse(q) with two cross products, for unit quaternions
    // only. For 90 degrees about Z and v = (1,0,0), t is (0, 1.414, 0), t * w is (0,1,0) and the
    // last cross product is (-1,0,0), which sums to (0,1,0).
    constexpr Vector3 operator*(Vector3 v) const {
        Vector3 u{x, y, z};
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }
    // This is the conjugate, which equals the inverse only at unit length.
    constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }
    // q and -q are the same rotation but compare unequal here.
    constexpr bool operator==(const Quaternion&) const = default;

    static float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static Quaternion Slerp(Quaternion a, Quaternion b, float t) {
        t = Mathf::Clamp01(t);
        float d = Dot(a, b);
        // Negating b keeps its rotation and changes only the path: with a negative dot product the
        // blend would go the long way round, through more than 180 degrees.
        if (d < 0.0f) {
            b = {-b.x, -b.y, -b.z, -b.w};
            d = -d;
        }
        float wa, wb;
        // Above this limit the rotations are less than 4 degrees apart and sin(theta) is close to
        // 0, so a linear blend replaces the division. It also keeps a dot product that rounding
        // pushed past 1 away from acos, which would return NaN.
        if (d > 0.9995f) {
            wa = 1.0f - t;
            wb = t;
        } else {
            float theta = std::acos(d);
            float s = std::sin(theta);
            // Halfway from identity to 90 degrees about Y, theta is 45 degrees and both weights
            // are 0.3827 / 0.7071 = 0.541, giving (0, 0.3827, 0, 0.9239), which is 45 degrees
            // about Y.
            wa = std::sin((1.0f - t) * theta) / s;
            wb = std::sin(t * theta) / s;
        }
        Quaternion r{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
        // The linear branch cuts across the arc and comes out slightly short, so the result is
        // scaled back to unit length.
        float m = std::sqrt(Dot(r, r));
        return m > Mathf::Epsilon ? Quaternion{r.x / m, r.y / m, r.z / m, r.w / m} : identity();
    }
    // Rotation that turns +Z towards `forward` with +Y as close to `up` as possible.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
    // Inverse of Euler(): degrees about X, Y and Z, each in [0, 360).
    Vector3 eulerAngles() const;
};

inline Vector3 Quaternion::eulerAngles() const {
    // Entries of the rotation matrix, named m<row><column>. For the Y * X * Z order of Euler(),
    // m12 = -sin(x), m02 / m22 = tan(y) and m10 / m11 = tan(z), so the angles can be read back
    // from them.
    const float m00 = 1.0f - 2.0f * (y * y + z * z);
    const float m02 = 2.0f * (x * z + w * y);
    const float m10 = 2.0f * (x * y + w * z);
    const float m11 = 1.0f - 2.0f * (x * x + z * z);
    const float m12 = 2.0f * (y * z - w * x);
    const float m20 = 2.0f * (x * z - w * y);
    const float m22 = 1.0f - 2.0f * (x * x + y * y);
    // Rounding can push the value just past 1, where asin returns NaN.
    const float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
    float ax = std::asin(sx);
    float ay, az;
    // cos(x) is a factor of all four atan2 inputs here. Within about 0.8 degrees of vertical it
    // almost vanishes and would leave mostly rounding noise.
    if (std::fabs(sx) < 0.9999f) {
        ay = std::atan2(m02, m22);
        az = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: yaw and roll share one axis, keep it all in yaw.
        ay = std::atan2(-m20, m00);
        az = 0.0f;
    }
    auto wrap = [](float radians) {
        float d = radians * Mathf::Rad2Deg;
        // fmod keeps the sign, so -30 stays -30 and then becomes 330. A tiny negative angle would
        // round to 360 after the addition, which the last line turns into 0.
        d = std::fmod(d, 360.0f);
        if (d < 0.0f) {
            d += 360.0f;
        }
        return d >= 360.0f - 1e-4f ? 0.0f : d;
    };
    return {wrap(ax), wrap(ay), wrap(az)};
}

inline Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    // After normalized() the length is either about 1 or exactly 0, so this catches only a forward
    // too short to give a direction.
    if (f.sqrMagnitude() < Mathf::Epsilon) {
        return identity();
    }
    Vector3 r = Vector3::Cross(up, f).normalized();
    // Parallel up and forward have a zero cross product. With the default up, forward is then
    // vertical and +X is perpendicular to it.
    if (r.sqrMagnitude() < Mathf::Epsilon) {
        r = Vector3::right();
    }
    // f and r are perpendicular unit vectors here, so u needs no normalising. It replaces the
    // given up, which need not be perpendicular to forward.
    Vector3 u = Vector3::Cross(f, r);
    // Rotation matrix columns r, u, f to quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch solves for a component that is large enough first, since s is four times that
    // component and divides the others. Forward (1,0,0) has trace 1 and takes this branch, giving
    // y = w = 0.7071. Forward (0,0,-1) has diagonal -1, 1, -1 and w = 0, so it takes the m11
    // branch with s = 4 and y = 1.
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q;
}

// Channels nominally run from 0 to 1 but are not clamped, so arithmetic can leave that range. A
// default Color is opaque black.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color yellow() { return {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }

    // 8-bit channels, as content and colour tags write them.
    static constexpr Color FromBytes(std::uint8_t r8, std::uint8_t g8, std::uint8_t b8,
                                     std::uint8_t a8 = 255) {
        return {r8 / 255.0f, g8 / 255.0f, b8 / 255.0f, a8 / 255.0f};
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    // Alpha takes part as well: the sum of two opaque colours has alpha 2, and their difference
    // has alpha 0.
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    // Scales alpha too; to dim a colour and keep its opacity, follow with WithAlpha().
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;

    static Color Lerp(Color a, Color b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static constexpr Color LerpUnclamped(Color a, Color b, float t) { return a + (b - a) * t; }
};

}  // namespace engine
