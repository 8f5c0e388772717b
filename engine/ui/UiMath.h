// Geometry of the screen-space UI: rectangles and 2D affine transforms in pixels.
// UI space has its origin at the bottom-left corner of the screen with y growing upwards.
#pragma once

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/Math.h"

namespace engine::ui {

struct Rect {
    float x = 0.f;  // left edge
    float y = 0.f;  // bottom edge
    float width = 0.f;
    float height = 0.f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    static constexpr Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Edges included, so a point on the border of two touching controls hits both; ray casts
    // then pick the front one.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr bool Overlaps(const Rect& o) const {
        return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax();
    }
    // The common part; zero-sized at the nearer corner when the two do not overlap.
    Rect Intersect(const Rect& o) const {
        float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
        return MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
    }
    constexpr bool operator==(const Rect&) const = default;
};

// x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine2D {
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;

    static constexpr Affine2D Identity() { return {}; }
    static constexpr Affine2D Translate(Vector2 t) { return {1.f, 0.f, 0.f, 1.f, t.x, t.y}; }
    static constexpr Affine2D Scale(Vector2 s) { return {s.x, 0.f, 0.f, s.y, 0.f, 0.f}; }
    static Affine2D Rotate(float degrees) {
        float r = degrees * Mathf::Deg2Rad;
        float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0.f, 0.f};
    }

    constexpr Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    constexpr Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    constexpr Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr float Determinant() const { return a * d - b * c; }
    constexpr bool operator==(const Affine2D&) const = default;
    // A collapsed transform (zero scale) has no inverse; the identity-free zero map is returned.
    Affine2D Inverse() const {
        float det = Determinant();
        if (std::fabs(det) < 1e-12f) {
            return {0.f, 0.f, 0.f, 0.f, 0.f, 0.f};
        }
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    bool IsInvertible() const { return std::fabs(Determinant()) >= 1e-12f; }
    // True when the transform keeps axis-aligned rectangles axis-aligned.
    bool IsAxisAligned() const { return std::fabs(b) < 1e-6f && std::fabs(c) < 1e-6f; }
    // The average length scale, for font sizes under scaled parents.
    float UniformScale() const { return std::sqrt(std::fabs(Determinant())); }
};

// The smallest rectangle holding every point of a non-empty range.
template <typename Points>
Rect BoundsOfPoints(const Points& points) {
    auto it = std::begin(points);
    float x0 = it->x, x1 = it->x, y0 = it->y, y1 = it->y;
    for (; it != std::end(points); ++it) {
        x0 = std::min(x0, it->x);
        x1 = std::max(x1, it->x);
        y0 = std::min(y0, it->y);
        y1 = std::max(y1, it->y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// 0, 0.5 or 1 along x (left to right) and along y measured from the top (top to bottom).
constexpr float AnchorX(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
constexpr float AnchorFromTop(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}

struct RectOffset {
    float left = 0.f, right = 0.f, top = 0.f, bottom = 0.f;
    constexpr float horizontal() const { return left + right; }
    constexpr float vertical() const { return top + bottom; }
};

}  // namespace engine::ui
