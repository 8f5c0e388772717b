/*
 * Turns the scene's renderers into flat-shaded triangles in window space and paints them far to
 * near, since no depth buffer is used. Build reads the main camera into members first, because
 * AddSky and AddRenderer both project with them and append to triangles_; it then sorts a copy
 * into sorted_ and returns that by reference, so the result changes with the next Build. Draw
 * calls Build itself and hands the sorted list to SDL in runs of opaque or see-through triangles.
 */
#include "app/presenter/WorldView.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/world/Camera.h"
#include "engine/world/RenderSettings.h"
#include "engine/world/Renderer.h"

namespace app {

namespace {

using engine::Vector3;

// Triangles may reach this far beyond the edges before they are cut, so few need cutting.
constexpr float kGuardBand = 1.5f;
// Cutting a convex polygon by one plane adds at most one corner, so a triangle cut by the five
// planes in AddRenderer has at most 3 + 5 = 8.
constexpr int kMaxCorners = 9;

// Clamping comes first so an overbright channel cannot wrap round; 0.5 gives 127.5, which rounds
// to 128.
Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// A convex polygon in camera space; only the first n entries of v are meaningful.
struct Polygon {
    std::array<Vector3, kMaxCorners> v;
    int n = 0;
};

// Keeps the part of the polygon where plane(p) >= 0.
template <typename Plane>
void Clip(Polygon& poly, Plane plane) {
    // Built apart from the input, because each step still reads the next corner of the old
    // outline. An empty polygon skips the loop and stays empty.
    Polygon out;
    for (int i = 0; i < poly.n; ++i) {
        const Vector3 a = poly.v[i];
        const Vector3 b = poly.v[(i + 1) % poly.n];
        const float da = plane(a), db = plane(b);
        if (da >= 0.0f && out.n < kMaxCorners) {
            out.v[out.n++] = a;
        }
        // The edge crosses the plane, so da and db lie on different sides and their difference is
        // not zero. With da = 1 and db = -3 the new corner sits 1 / 4 of the way from a to b.
        if ((da >= 0.0f) != (db >= 0.0f) && out.n < kMaxCorners) {
            out.v[out.n++] = a + (b - a) * (da / (da - db));
        }
    }
    poly = out;
}

const std::string& MeshOf(const engine::Renderer& r) {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string kCube = "cube";
    if (const auto* m = dynamic_cast<const engine::MeshRenderer*>(&r); m && !m->mesh.empty()) {
        return m->mesh;
    }
    if (const auto* s = dynamic_cast<const engine::SkinnedMeshRenderer*>(&r); s && !s->mesh.empty()) {
        return s->mesh;
    }
    return kCube;
}

// A size of 10 gives 3 segments. Zero gives 0, which WorldMeshes::Get raises to 1, and its upper
// limit of 16 means quads grow past four units once a side exceeds 64.
int Segments(float size) {
    // Quads of about four units keep long walls and wide ground sortable against what stands by.
    return static_cast<int>(std::ceil(std::fabs(size) / 4.0f));
}

// A glow material beside the main one (the rebirth glow) tints the shape towards its colour by
// its global strength, so a stronger or pulsing glow reads brighter.
engine::Color WithGlow(const engine::Renderer& r, engine::Color color) {
    // Slot 0 is the main material, so the search starts at 1 and ends at the first slot that
    // answers null.
    for (std::size_t i = 1; const engine::Material* m = r.materialAt(i); ++i) {
        const float glow = m->GetFloat("_GlowGlobal");
        if (glow <= 0.0f) {
            continue;
        }
        const engine::Color tint = m->color();
        // A strength of 5 mixes in 0.6 of the tint; from about 6.7 the cap of 0.8 holds, so a
        // fifth of the incoming colour remains. Several glows apply one after another.
        const float k = std::clamp(0.12f * glow, 0.0f, 0.8f);
        color = {color.r + (tint.r - color.r) * k, color.g + (tint.g - color.g) * k,
                 color.b + (tint.b - color.b) * k, color.a};
    }
    return color;
}

}  // namespace

void WorldView::AddRenderer(const engine::Renderer& r) {
    ++seen_;
    const engine::Material* material = r.materialAt(0);
    engine::Color color = material ? material->color() : engine::Color::white();
    if (bodyColor) {
        if (const std::optional<engine::Color> kind = bodyColor(r)) {
            // Colour channels are mixed but alphas are multiplied, so either side can fade the
            // shape. At a share of 0.65, a kind's red of 1 over a material's 0 gives 0.65.
            const float k = bodyColorShare;
            color = {kind->r * k + color.r * (1.0f - k), kind->g * k + color.g * (1.0f - k),
                     kind->b * k + color.b * (1.0f - k), color.a * kind->a};
        }
    }
    // Shapes at most one 8-bit step from invisible count as culled too, and are dropped before any
    // mesh work.
    if (color.a <= 1.0f / 255.0f) {
        ++culled_;
        return;
    }
    color = WithGlow(r, color);
    const engine::Transform& t = r.transform();
    const Vector3 position = t.position();
    const engine::Quaternion rotation = t.rotation();
    const Vector3 scale = t.lossyScale();
    const WorldMesh& mesh = meshes_.Get(MeshOf(r), Segments(scale.x), Segments(scale.y), Segments(scale.z));

    // The whole shape behind, beyond or beside the view is left out at once.
    const float reach =
        mesh.boundingRadius * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    const Vector3 c = cameraInverse_ * (position - cameraPosition_);
    // Deliberately generous: the view's half-width is taken at the shape's farthest depth and
    // widened by reach again, so nothing in view is lost. The max keeps a centre behind the camera
    // from shrinking that width. Far is tested only here, so a shape crossing it is drawn whole.
    if (c.z + reach < near_ || c.z - reach > far_ ||
        std::fabs(c.x) > (std::max(c.z, 0.0f) + reach) * tanX_ + reach ||
        std::fabs(c.y) > (std::max(c.z, 0.0f) + reach) * tanY_ + reach) {
        ++culled_;
        return;
    }

    const Vector3 toLight = (-lightDirection).normalized();
    const float gx = tanX_ * kGuardBand, gy = tanY_ * kGuardBand;
    const float nearZ = near_;
    for (std::size_t i = 0; i + 2 < mesh.corners.size(); i += 3) {
        Vector3 w[3];
        for (int k = 0; k < 3; ++k) {
            w[k] = position + rotation * Vector3::Scale(scale, mesh.corners[i + k]);
        }
        // Taken from the placed corners, so uneven scale cannot skew it. Its length does not
        // matter for the facing test, which needs only the sign; normalizing waits until the
        // triangle is known to be kept.
        Vector3 normal = Vector3::Cross(w[1] - w[0], w[2] - w[0]);
        const float facing = Vector3::Dot(normal, cameraPosition_ - w[0]);
        if (facing <= 0.0f) {
            if (!mesh.doubleSided) {
                continue;
            }
            // A flat shape seen from its back is lit as if that side were its front.
            normal = -normal;
        }
        normal = normal.normalized();
        // With ambient 0.45, a face square to the light gets 1, one halfway (dot 0.5) gets 0.725,
        // and one turned away keeps 0.45.
        const float light = ambient + (1.0f - ambient) * std::max(0.0f, Vector3::Dot(normal, toLight));

        Polygon poly;
        poly.n = 3;
        bool inside = true;
        for (int k = 0; k < 3; ++k) {
            const Vector3 v = cameraInverse_ * (w[k] - cameraPosition_);
            poly.v[k] = v;
            inside = inside && v.z >= nearZ && std::fabs(v.x) <= gx * v.z && std::fabs(v.y) <= gy * v.z;
        }
        // Averaged before clipping, so cutting a triangle at the view's edge does not move it in
        // the painting order.
        const float depth = (poly.v[0].z + poly.v[1].z + poly.v[2].z) / 3.0f;
        if (!inside) {
            // The near cut leaves every corner with z of at least near_, which keeps the divisions
            // by z below finite and positive. The other four cut right, left, top and bottom at
            // the guard band.
            Clip(poly, [&](Vector3 v) { return v.z - nearZ; });
            Clip(poly, [&](Vector3 v) { return gx * v.z - v.x; });
            Clip(poly, [&](Vector3 v) { return gx * v.z + v.x; });
            Clip(poly, [&](Vector3 v) { return gy * v.z - v.y; });
            Clip(poly, [&](Vector3 v) { return gy * v.z + v.y; });
            if (poly.n < 3) {
                continue;
            }
        }
        const SDL_Color shade{Byte(color.r * light), Byte(color.g * light), Byte(color.b * light),
                              Byte(color.a)};
        SDL_Vertex projected[kMaxCorners];
        for (int k = 0; k < poly.n; ++k) {
            const Vector3 v = poly.v[k];
            // Maps -1..1 across the view to 0..width_: a ratio of 0.5 on a width of 320 lands at
            // 240. Height is worked out upwards and flipped below, as SDL's y runs down.
            const float x = (v.x / (v.z * tanX_) + 1.0f) * 0.5f * width_;
            const float y = (v.y / (v.z * tanY_) + 1.0f) * 0.5f * height_;
            projected[k] = SDL_Vertex{SDL_FPoint{x, height_ - y}, shade, SDL_FPoint{0.0f, 0.0f}};
        }
        // A fan from corner 0 covers the polygon because it is convex; five corners make three
        // triangles.
        for (int k = 1; k + 1 < poly.n; ++k) {
            WorldTriangle tri;
            tri.corners[0] = projected[0];
            tri.corners[1] = projected[k];
            tri.corners[2] = projected[k + 1];
            tri.depth = depth;
            tri.order = r.sortingOrder;
            tri.renderer = &r;
            triangles_.push_back(tri);
        }
    }
}

void WorldView::AddSky() {
    const engine::Material* sky = engine::RenderSettings::skybox().get();
    if (sky == nullptr) {
        return;
    }
    constexpr float kTwoPi = 6.28318531f;
    constexpr int kPuffCorners = 8;
    const float turn = sky->GetFloat("_Rotation") * engine::Mathf::Deg2Rad;
    const engine::Color base = sky->color();
    // A cloud is the sky's colour washed towards white, a little see-through.
    const SDL_Color cloud{Byte(base.r + (1.0f - base.r) * 0.6f), Byte(base.g + (1.0f - base.g) * 0.6f),
                          Byte(base.b + (1.0f - base.b) * 0.6f), Byte(0.7f)};
    for (int i = 0; i < kSkyClouds; ++i) {
        // Fixed places on the turning sky: around the horizon, at three heights.
        const float azimuth = static_cast<float>(i) * kTwoPi / kSkyClouds + turn;
        // Gives 3, 7 and 11 degrees in turn, while the nine clouds stand 40 degrees apart around
        // the horizon.
        const float elevation = (3.0f + 4.0f * static_cast<float>(i % 3)) * engine::Mathf::Deg2Rad;
        const Vector3 direction{std::sin(azimuth) * std::cos(elevation), std::sin(elevation),
                                std::cos(azimuth) * std::cos(elevation)};
        // Only the camera's rotation is applied, not its position, so clouds do not shift as the
        // camera moves.
        const Vector3 v = cameraInverse_ * direction;
        if (v.z <= 0.2f) {
            continue;  // behind or beside the camera
        }
        const float cx = (v.x / (v.z * tanX_) + 1.0f) * 0.5f * width_;
        const float cy = height_ - (v.y / (v.z * tanY_) + 1.0f) * 0.5f * height_;
        // The same share of the sky whatever the lens: three puffs side by side.
        const float radius = 0.08f / tanY_ * 0.5f * height_ * (1.0f + 0.25f * static_cast<float>(i % 2));
        // An outer puff reaches 1.1 + 0.75 = 1.85 radii sideways and the middle one 0.9 upwards,
        // so these margins drop only clouds wholly out of view.
        if (cx < -3.0f * radius || cx > width_ + 3.0f * radius || cy < -radius || cy > height_ + radius) {
            continue;
        }
        for (int puff = -1; puff <= 1; ++puff) {
            const float px = cx + static_cast<float>(puff) * radius * 1.1f;
            const float py = cy + (puff == 0 ? -0.35f * radius : 0.0f);
            const float r = puff == 0 ? radius : radius * 0.75f;
            for (int k = 0; k < kPuffCorners; ++k) {
                const float a0 = static_cast<float>(k) * kTwoPi / kPuffCorners;
                const float a1 = static_cast<float>(k + 1) * kTwoPi / kPuffCorners;
                WorldTriangle tri;
                tri.corners[0] = SDL_Vertex{SDL_FPoint{px, py}, cloud, SDL_FPoint{0.0f, 0.0f}};
                tri.corners[1] = SDL_Vertex{SDL_FPoint{px + std::cos(a0) * r, py + std::sin(a0) * r * 0.55f},
                                            cloud, SDL_FPoint{0.0f, 0.0f}};
                tri.corners[2] = SDL_Vertex{SDL_FPoint{px + std::cos(a1) * r, py + std::sin(a1) * r * 0.55f},
                                            cloud, SDL_FPoint{0.0f, 0.0f}};
                tri.depth = far_;
                // The lowest possible order sorts clouds ahead of the world's shapes. Their
                // renderer stays null, which readers of the list must expect.
                tri.order = std::numeric_limits<int>::min();
                triangles_.push_back(tri);
                ++skyTriangles_;
            }
        }
    }
}

const std::vector<WorldTriangle>& WorldView::Build() {
    triangles_.clear();
    sorted_.clear();
    seen_ = 0;
    culled_ = 0;
    engine::Engine* e = engine::Engine::Current();
    engine::Camera* camera = e ? engine::Camera::main() : nullptr;
    if (!camera) {
        return sorted_;
    }
    const engine::Transform& ct = camera->transform();
    cameraPosition_ = ct.position();
    cameraInverse_ = ct.rotation().Inverse();
    width_ = camera->pixelWidth();
    height_ = camera->pixelHeight();
    // Tangents of the half angles: 60 degrees gives 0.577 vertically, and a 320 x 240 view then
    // 0.770 horizontally.
    tanY_ = std::tan(camera->fieldOfView * 0.5f * engine::Mathf::Deg2Rad);
    tanX_ = tanY_ * (height_ > 0.0f ? width_ / height_ : 1.0f);
    // A positive near distance keeps the projection from dividing by zero, and far is held beyond
    // it.
    near_ = std::max(camera->nearClipPlane, 0.01f);
    far_ = std::max(camera->farClipPlane, near_ + 0.01f);
    skyTriangles_ = 0;
    AddSky();
    for (engine::Renderer* r : e->FindObjectsOfType<engine::Renderer>()) {
        if (r->isActiveAndEnabled() && r->visible) {
            AddRenderer(*r);
        }
    }
    sorted_ = triangles_;
    // Stable, so triangles of equal order and depth keep the order in which they were gathered.
    std::stable_sort(sorted_.begin(), sorted_.end(), [](const WorldTriangle& a, const WorldTriangle& b) {
        return a.order != b.order ? a.order < b.order : a.depth > b.depth;
    });
    return sorted_;
}

void WorldView::Draw(SDL_Renderer* renderer) {
    const auto& tris = Build();
    if (tris.empty()) {
        return;
    }
    // Runs of opaque triangles are copied without blending, which software rasterisers fill many
    // times faster; see-through ones blend. The painting order stays as sorted.
    SDL_BlendMode previous = SDL_BLENDMODE_BLEND;
    SDL_GetRenderDrawBlendMode(renderer, &previous);
    std::size_t i = 0;
    while (i < tris.size()) {
        const bool opaque = tris[i].corners[0].color.a == 255;
        vertices_.clear();
        // The first triangle always matches its own kind, so each run takes at least one and the
        // outer loop ends. Corner 0 speaks for all three, as they share one colour.
        for (; i < tris.size() && (tris[i].corners[0].color.a == 255) == opaque; ++i) {
            vertices_.insert(vertices_.end(), std::begin(tris[i].corners), std::end(tris[i].corners));
        }
        SDL_SetRenderDrawBlendMode(renderer, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        // Without an index list SDL takes the vertices three at a time, in the order given.
        SDL_RenderGeometry(renderer, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), nullptr,
                           0);
    }
    SDL_SetRenderDrawBlendMode(renderer, previous);
}

}  // namespace app
