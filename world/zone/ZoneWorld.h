// What every zone scene holds of the world: the unit registry with its pools,
// the target circle, the hired merchants and the newcomer marks. Built when a zone scene loads (after its
// ground and walls), so the registry snaps units to that zone's ground.
#pragma once

namespace engine {
class Scene;
}

namespace game {

class ZoneWorld {
public:
    // Registers the world's templates; call once at start-up.
    static void RegisterTemplates();
    // Places the registry and the circle in the active scene unless it has them.
    static void Build();
    // A zone scene's name starts with "Zone_".
    static bool IsZoneScene(const engine::Scene& scene);
};

}  // namespace game
