// The presenter's view of the 3D world: every visible renderer drawn through the main camera as
// the low-poly shape its mesh names (WorldMeshes), in its first material's colour and alpha, lit
// from one direction, with back faces left out, clipped to the view, and painted far to near
// within each sorting order (the ground first) through one SDL_RenderGeometry call. No model
// files: a unit is the shapes its renderers name.
#pragma once

#include <SDL.h>

#include <functional>
#include <optional>
#include <vector>

#include "app/presenter/WorldMeshes.h"
#include "engine/Math.h"

namespace engine {
class Camera;
class Renderer;
}  // namespace engine

namespace app {

struct WorldTriangle {
    SDL_Vertex corners[3];  // SDL window space (y down)
    float depth = 0.0f;     // mean distance in front of the camera
    int order = 0;          // the renderer's sorting order
    const engine::Renderer* renderer = nullptr;
};

class WorldView {
public:
    // The way the light travels.
    engine::Vector3 lightDirection{-0.35f, -1.0f, 0.45f};
    // Share of a face's colour it keeps when turned away from the light.
    float ambient = 0.45f;
    // The colour of what a renderer belongs to (a unit's kind), mixed into its material's colour;
    // none leaves the material's colour alone. The client's composition sets it.
    std::function<std::optional<engine::Color>(const engine::Renderer&)> bodyColor;
    // How much of the body colour shows over the material's own.
    float bodyColorShare = 0.65f;

    // This frame's triangles in drawing order; empty without a main camera.
    const std::vector<WorldTriangle>& Build();
    void Draw(SDL_Renderer* renderer);

    // Of the last Build: renderers looked at, and those left out whole (behind, beyond, aside).
    int renderersSeen() const { return seen_; }
    int renderersCulled() const { return culled_; }

    // Clouds of the zone's sky: a ring of them above the horizon, turned about the vertical by the
    // sky material's "_Rotation" (degrees), drawn behind everything. Without a sky, none.
    static constexpr int kSkyClouds = 9;
    // Of the last Build: the triangles of the sky's clouds in view.
    int skyTriangles() const { return skyTriangles_; }

private:
    void AddRenderer(const engine::Renderer& r);
    void AddSky();

    WorldMeshes meshes_;
    std::vector<WorldTriangle> triangles_;
    std::vector<WorldTriangle> sorted_;
    std::vector<SDL_Vertex> vertices_;
    int seen_ = 0;
    int culled_ = 0;
    int skyTriangles_ = 0;
    // Per frame: the camera's pose and lens.
    engine::Vector3 cameraPosition_;
    engine::Quaternion cameraInverse_;
    float tanX_ = 1.0f, tanY_ = 1.0f, near_ = 0.3f, far_ = 1000.0f, width_ = 1.0f, height_ = 1.0f;
};

}  // namespace app
