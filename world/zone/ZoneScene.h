// What the world makes of a zone scene's description: the zone's layout (ground, walls, spawn
// points, the castle gate), the camp control, the world camera under the zone's sky orbiting the local
// player, the two on-screen sticks and the keys that steer them, the turning sky and the zone's music.
#pragma once

#include <nlohmann/json.hpp>

namespace game {

struct ZoneScene {
    static constexpr float kFieldOfView = 60.0f;
    static constexpr float kFarPlane = 400.0f;
    static constexpr int kControlsCanvasOrder = 3;
    static constexpr float kDefaultMusicSeconds = 120.0f;

    static void Build(const nlohmann::json& description);
};

}  // namespace game
