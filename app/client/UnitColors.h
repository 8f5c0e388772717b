// What the presenter paints a unit's body with: a colour for each kind of unit (the local player,
// other players, monsters, NPCs), so a person tells them apart at a glance.
#pragma once

#include <optional>

#include "engine/Math.h"

namespace engine {
class Renderer;
}

namespace app {

struct UnitColors {
    static constexpr const char* kBodyPart = "Body";

    // The kind's colour for the body part of a unit; none for every other renderer.
    static std::optional<engine::Color> BodyColor(const engine::Renderer& renderer);
};

}  // namespace app
