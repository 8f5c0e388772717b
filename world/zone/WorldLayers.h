// The layers of the world's objects and the masks the queries use: ground
// and walls of the zone, other players, NPCs and monsters, the local player,
// and the trigger volumes.
#pragma once

#include "engine/world/Physics.h"

namespace game {

constexpr int LayerBit(int layer) {
    return 1 << layer;
}

struct WorldLayers {
    static constexpr int Ground = 8;
    static constexpr int Wall = 9;
    static constexpr int Unit = 10;
    static constexpr int Npc = 11;
    static constexpr int LocalPlayer = 12;
    static constexpr int Trigger = 13;

    // What units stand on.
    static constexpr int GroundMask = LayerBit(Ground);
    // What blocks walking and the camera.
    static constexpr int ObstacleMask = LayerBit(Ground) | LayerBit(Wall);
    // What blocks a predicted move without counting units and NPCs.
    static constexpr int ObstaclesWithoutUnitsMask = LayerBit(Ground) | LayerBit(Wall);
    static constexpr int ObstaclesWithUnitsMask = ObstacleMask | LayerBit(Unit) | LayerBit(Npc);
    // What a tap may select.
    static constexpr int TapMask = LayerBit(Unit) | LayerBit(Npc) | LayerBit(Ground);

    // Names the layers for the engine's layer table.
    static void Register() {
        engine::LayerMask::SetLayerName(Ground, "Ground");
        engine::LayerMask::SetLayerName(Wall, "Wall");
        engine::LayerMask::SetLayerName(Unit, "Unit");
        engine::LayerMask::SetLayerName(Npc, "Npc");
        engine::LayerMask::SetLayerName(LocalPlayer, "LocalPlayer");
        engine::LayerMask::SetLayerName(Trigger, "Trigger");
    }
};

}  // namespace game
