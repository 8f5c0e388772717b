#include "app/presenter/WorldMeshes.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

using engine::Vector3;

constexpr float kPi = engine::Mathf::PI;
constexpr int kRound = 8;  // sides of round shapes

// a b c d go round the face in either direction; Orient() turns every triangle outward.
void Quad(WorldMesh& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
    m.corners.insert(m.corners.end(), {a, b, c, a, c, d});
}

// Every shape here is convex around its origin, so outward is away from the origin.
void Orient(WorldMesh& m) {
    for (std::size_t i = 0; i + 2 < m.corners.size(); i += 3) {
        Vector3& a = m.corners[i];
        Vector3& b = m.corners[i + 1];
        Vector3& c = m.corners[i + 2];
        if (Vector3::Dot(Vector3::Cross(b - a, c - a), (a + b + c) / 3.0f) < 0.0f) {
            std::swap(b, c);
        }
    }
}

// One face of the unit cube split into n x m quads: `origin` is a corner, `u` and `v` its edges.
void Face(WorldMesh& m, Vector3 origin, Vector3 u, Vector3 v, int nu, int nv) {
    for (int i = 0; i < nu; ++i) {
        for (int j = 0; j < nv; ++j) {
            const Vector3 p = origin + u * (static_cast<float>(i) / nu) + v * (static_cast<float>(j) / nv);
            const Vector3 du = u / static_cast<float>(nu);
            const Vector3 dv = v / static_cast<float>(nv);
            Quad(m, p, p + dv, p + du + dv, p + du);
        }
    }
}

WorldMesh Cube(int sx, int sy, int sz) {
    WorldMesh m;
    const float h = 0.5f;
    Face(m, {-h, -h, -h}, {1, 0, 0}, {0, 1, 0}, sx, sy);  // -z
    Face(m, {h, -h, h}, {-1, 0, 0}, {0, 1, 0}, sx, sy);   // +z
    Face(m, {-h, -h, h}, {0, 0, -1}, {0, 1, 0}, sz, sy);  // -x
    Face(m, {h, -h, -h}, {0, 0, 1}, {0, 1, 0}, sz, sy);   // +x
    Face(m, {-h, h, -h}, {1, 0, 0}, {0, 0, 1}, sx, sz);   // +y
    Face(m, {-h, -h, h}, {1, 0, 0}, {0, 0, -1}, sx, sz);  // -y
    m.boundingRadius = std::sqrt(3.0f) * h;
    return m;
}

Vector3 OnCircle(int i, float radius, float y) {
    const float a = 2.0f * kPi * static_cast<float>(i) / kRound;
    return {std::cos(a) * radius, y, std::sin(a) * radius};
}

// A round shape from rings of (radius, height), bottom to top, closed at both ends.
WorldMesh Lathe(const std::vector<std::pair<float, float>>& rings) {
    WorldMesh m;
    for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
        const auto [r0, y0] = rings[r];
        const auto [r1, y1] = rings[r + 1];
        for (int i = 0; i < kRound; ++i) {
            const Vector3 a = OnCircle(i, r0, y0), b = OnCircle(i + 1, r0, y0);
            const Vector3 c = OnCircle(i + 1, r1, y1), d = OnCircle(i, r1, y1);
            if (r0 < 1e-4f) {
                m.corners.insert(m.corners.end(), {a, c, d});
            } else if (r1 < 1e-4f) {
                m.corners.insert(m.corners.end(), {a, b, d});
            } else {
                Quad(m, a, b, c, d);
            }
        }
    }
    // Flat ends where the outline does not close on the axis.
    const auto [rb, yb] = rings.front();
    const auto [rt, yt] = rings.back();
    for (int i = 0; i < kRound; ++i) {
        if (rb > 1e-4f) {
            m.corners.insert(m.corners.end(),
                             {Vector3{0, yb, 0}, OnCircle(i + 1, rb, yb), OnCircle(i, rb, yb)});
        }
        if (rt > 1e-4f) {
            m.corners.insert(m.corners.end(),
                             {Vector3{0, yt, 0}, OnCircle(i, rt, yt), OnCircle(i + 1, rt, yt)});
        }
    }
    for (const auto& [r, y] : rings) {
        m.boundingRadius = std::max(m.boundingRadius, std::sqrt(r * r + y * y));
    }
    return m;
}

// An eight-sided body with pointed ends: a unit on screen needs its outline, not a round cap
// (a crowd of them is thousands of triangles a frame).
WorldMesh Capsule() {
    const float r = 0.5f, half = 0.5f;  // cap centres at +-0.5, ends at +-1
    return Lathe({{0.0f, -half - r}, {r, -half}, {r, half}, {0.0f, half + r}});
}

WorldMesh Sphere() {
    const float r = 0.5f;
    std::vector<std::pair<float, float>> rings;
    for (int i = 0; i <= 4; ++i) {
        const float a = -kPi / 2.0f + kPi * static_cast<float>(i) / 4.0f;
        rings.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    return Lathe(rings);
}

WorldMesh Ring() {
    WorldMesh m;
    m.doubleSided = true;
    const int sides = 24;
    const float outer = 0.5f, inner = 0.4f;
    for (int i = 0; i < sides; ++i) {
        const float a0 = 2.0f * kPi * static_cast<float>(i) / sides;
        const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / sides;
        const Vector3 o0{std::cos(a0) * outer, 0, std::sin(a0) * outer};
        const Vector3 o1{std::cos(a1) * outer, 0, std::sin(a1) * outer};
        const Vector3 i0{std::cos(a0) * inner, 0, std::sin(a0) * inner};
        const Vector3 i1{std::cos(a1) * inner, 0, std::sin(a1) * inner};
        Quad(m, o0, i0, i1, o1);
    }
    m.boundingRadius = outer;
    return m;
}

WorldMesh Plane() {
    WorldMesh m;
    m.doubleSided = true;
    Quad(m, {-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f});
    m.boundingRadius = std::sqrt(0.5f);
    return m;
}

}  // namespace

const WorldMesh& WorldMeshes::Get(const std::string& name, int sx, int sy, int sz) {
    const bool cube =
        name != "capsule" && name != "cylinder" && name != "sphere" && name != "ring" && name != "plane";
    auto clamp = [](int n) { return std::clamp(n, 1, 16); };
    const auto key = cube ? std::make_tuple(std::string("cube"), clamp(sx), clamp(sy), clamp(sz))
                          : std::make_tuple(name, 1, 1, 1);
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        return it->second;
    }
    WorldMesh mesh;
    if (cube) {
        mesh = Cube(clamp(sx), clamp(sy), clamp(sz));
    } else if (name == "capsule") {
        mesh = Capsule();
    } else if (name == "cylinder") {
        mesh = Lathe({{0.5f, -1.0f}, {0.5f, 1.0f}});
    } else if (name == "sphere") {
        mesh = Sphere();
    } else if (name == "ring") {
        mesh = Ring();
    } else {
        mesh = Plane();
    }
    if (!mesh.doubleSided) {
        Orient(mesh);
    }
    return cache_.emplace(key, std::move(mesh)).first->second;
}

}  // namespace app
