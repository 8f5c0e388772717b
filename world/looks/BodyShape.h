// The stand-in body a unit is drawn with while its models are not built: a capsule in the
// colour of its kind (the local player, other players, monsters, NPCs) with a small block on the
// side it faces. The presenter draws the renderers as low-poly shapes; fades write their alpha.
#pragma once

#include "engine/Math.h"

namespace engine {
class GameObject;
class SkinnedMeshRenderer;
}  // namespace engine

namespace game {

enum class BodyKind { LocalPlayer, Player, Monster, Npc };

struct BodyShape {
    static constexpr const char* kBodyName = "Body";
    static constexpr float kHeight = 1.8f;
    static constexpr float kWidth = 0.8f;

    static engine::Color ColorOf(BodyKind kind);
    // Adds the body under `unit` (once: a unit that has one keeps it) and returns its main renderer.
    static engine::SkinnedMeshRenderer* Dress(engine::GameObject& unit, BodyKind kind);
};

}  // namespace game
