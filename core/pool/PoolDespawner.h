// Puts a copy handed out by ObjectPooling back into its pool.
#pragma once

#include "engine/GameObject.h"

namespace game {

class PoolDespawner {
public:
    // At once: its tweens stop, it goes inactive under the ObjectPooling object
    // and back into its pool (a copy of no pool is logged and left there).
    static void Despawn(engine::GameObject& object);
    // The same after `delay` seconds of real time, unaffected by the game's
    // time scale and by the pools' own object. Nothing happens if the object
    // is gone by then.
    static void Despawn(engine::GameObject& object, float delay);
    // Drops the delayed despawns still pending for a copy (it is being handed out again).
    static void CancelPending(const engine::GameObject& object);
};

}  // namespace game
