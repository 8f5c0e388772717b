// The presenter's plain view of the world: every visible renderer drawn as a square of its
// material colour where the main camera sees it, nearer ones larger and in front. Enough to
// watch units move; the world issues can replace it through SdlPresenter::SetWorldView.
#pragma once

#include <SDL.h>

#include <vector>

#include "engine/Math.h"

namespace app {

struct WorldMarker {
    engine::Vector2 screen;  // UI space (y up)
    float size = 0.f;        // pixels across
    engine::Color color;
    float depth = 0.f;
};

class WorldView {
public:
    // Units one world unit across at this distance are drawn this many pixels wide.
    float pixelsAtUnitDistance = 400.f;
    float minSize = 4.f;
    float maxSize = 96.f;

    // What would be drawn now, far to near; empty without a main camera.
    std::vector<WorldMarker> Markers() const;
    void Draw(SDL_Renderer* renderer, float screenHeight) const;
};

}  // namespace app
