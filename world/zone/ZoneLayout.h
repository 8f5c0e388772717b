// A zone's solid shape as its scene description gives it: every "Ground" and "Walls" entry (a
// box with a name, centre, size, optional Euler angles and colour) becomes a box collider on the
// ground or wall layer with that box drawn in its colour, every "SpawnPoints" entry an empty
// object "Spawn <name>" at its position. Entries that cannot be read are logged and left out.
#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/Math.h"

namespace engine {
class GameObject;
}

namespace game {

class ZoneLayout {
public:
    static constexpr const char* kRootName = "ZoneLayout";
    // Boxes larger than this along an axis are content mistakes, not zones.
    static constexpr float kMaxExtent = 10000.0f;

    // The root object holding the zone's boxes and spawn points.
    static engine::GameObject* Build(const nlohmann::json& description);
    static std::optional<engine::Vector3> SpawnPoint(const nlohmann::json& description,
                                                     std::string_view name);
    // A three-number entry of a description: finite and within kMaxExtent, else none.
    static std::optional<engine::Vector3> ReadVector(const nlohmann::json& entry, const char* key);
    // A three-number colour entry, each channel kept within 0 and 1.
    static std::optional<engine::Color> ReadColor(const nlohmann::json& entry, const char* key);
    // The fog colour (the sky behind everything), or a plain dusk blue when the zone has none.
    static engine::Color SkyColor(const nlohmann::json& description);
};

}  // namespace game
