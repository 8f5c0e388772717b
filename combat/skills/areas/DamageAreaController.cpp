/*
 * Finds the damage area a player stands in and writes it to that player. The controller offers the
 * search through the WorldServices::CheckDamageArea hook, which it sets on start and clears on
 * destruction.
 */
#include "combat/skills/areas/DamageAreaController.h"

#include "world/WorldServices.h"
#include "world/units/PlayerBase.h"

namespace game {

// Height is ignored. With a scale of 10 the radius is 5, so an offset of (3, 4) gives 25 <= 25 and
// counts as inside.
bool DamageAreaBehaviour::Contains(const PlayerBase& player) const {
    const engine::Vector3 centre = transform().position();
    const engine::Vector3 at = player.transform().position();
    const float dx = at.x - centre.x;
    const float dz = at.z - centre.z;
    const float radius = transform().localScale().x * 0.5f;
    return dx * dx + dz * dz <= radius * radius;
}

void DamageAreaController::CheckDamageArea(PlayerBase& player) const {
    // Where areas overlap, list order decides.
    for (const auto& handle : _damageAreaBehaviours) {
        DamageAreaBehaviour* area = handle.get();
        if (area != nullptr && area->Contains(player)) {
            player.CurrentDamageAreaBehaviour = handle;
            player.CurrentDamageAreaType = static_cast<int>(area->DamageAreaType);
            return;
        }
    }
    player.CurrentDamageAreaBehaviour = nullptr;
    player.CurrentDamageAreaType = 0;
}

void DamageAreaController::InitializeInstance() {
    WorldServices::CheckDamageArea = [](PlayerBase& player) {
        if (const DamageAreaController* areas = DamageAreaController::instanceSafely()) {
            areas->CheckDamageArea(player);
        } else {
            player.CurrentDamageAreaBehaviour = nullptr;
            player.CurrentDamageAreaType = 0;
        }
    };
}

void DamageAreaController::OnDestroy() {
    // Another instance's hook is left alone.
    if (instanceSafely() == this) {
        WorldServices::CheckDamageArea = nullptr;
    }
}

}  // namespace game
