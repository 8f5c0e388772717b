// The low-poly shapes the world view draws renderers with, by mesh name: "cube" (one unit
// across, faces split into `segments` per axis so long walls and wide ground sort well),
// "capsule" and "cylinder" (two units tall, half a unit round), "sphere" (half a unit round),
// "ring" (a flat band, outer radius half a unit) and "plane" (a flat unit square). Unknown names
// draw as the cube. All are centred on their origin.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Math.h"

namespace app {

struct WorldMesh {
    // Three corners per triangle; (b - a) x (c - a) points out of the shape (the view culls backs).
    std::vector<engine::Vector3> corners;
    // Flat shapes are seen from both sides.
    bool doubleSided = false;
    // Radius of the sphere around the origin that holds the shape at scale 1.
    float boundingRadius = 0.0f;
};

class WorldMeshes {
public:
    // `segments` per axis applies to the cube only (clamped to 1..16).
    const WorldMesh& Get(const std::string& name, int sx = 1, int sy = 1, int sz = 1);

private:
    std::map<std::tuple<std::string, int, int, int>, WorldMesh> cache_;
};

}  // namespace app
