#include "app/presenter/WorldView.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/world/Camera.h"
#include "engine/world/Renderer.h"

namespace app {

std::vector<WorldMarker> WorldView::Markers() const {
    std::vector<WorldMarker> out;
    engine::Engine* e = engine::Engine::Current();
    engine::Camera* camera = e ? engine::Camera::main() : nullptr;
    if (!camera) {
        return out;
    }
    for (engine::Renderer* r : e->FindObjectsOfType<engine::Renderer>()) {
        if (!r->isActiveAndEnabled() || !r->visible) {
            continue;
        }
        engine::Vector3 p = camera->WorldToScreenPoint(r->transform().position());
        if (p.z < camera->nearClipPlane || p.z > camera->farClipPlane || !std::isfinite(p.x) ||
            !std::isfinite(p.y)) {
            continue;  // behind the camera or out of its range
        }
        float size = camera->orthographic ? pixelsAtUnitDistance / std::max(camera->orthographicSize, 0.01f)
                                          : pixelsAtUnitDistance / p.z;
        engine::Material* m = r->materialAt(0);
        out.push_back(
            {{p.x, p.y}, std::clamp(size, minSize, maxSize), m ? m->color() : engine::Color::white(), p.z});
    }
    std::sort(out.begin(), out.end(),
              [](const WorldMarker& a, const WorldMarker& b) { return a.depth > b.depth; });
    return out;
}

void WorldView::Draw(SDL_Renderer* renderer, float screenHeight) const {
    for (const WorldMarker& m : Markers()) {
        auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
        SDL_SetRenderDrawColor(renderer, byte(m.color.r), byte(m.color.g), byte(m.color.b), byte(m.color.a));
        SDL_FRect r{m.screen.x - m.size * 0.5f, screenHeight - m.screen.y - m.size * 0.5f, m.size, m.size};
        SDL_RenderFillRectF(renderer, &r);
    }
}

}  // namespace app
