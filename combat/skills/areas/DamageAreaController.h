// Circular areas of a zone in which special fighting rules hold (anyone, other nations, other
// clans may be fought there), and the search for the area a player stands in.
#pragma once

#include <vector>

#include "core/singleton/Singleton.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace game {

class PlayerBase;

enum class DamageAreaType : int { DamageArea = 2, DamageOtherNationArea = 3, DamageClanArea = 5 };

// The area is the circle in the ground plane around the object, of half its local X scale.
class DamageAreaBehaviour : public engine::Component {
public:
    game::DamageAreaType DamageAreaType = DamageAreaType::DamageArea;
    bool Contains(const PlayerBase& player) const;
};

class DamageAreaController : public Singleton<DamageAreaController> {
public:
    std::vector<engine::Handle<DamageAreaBehaviour>> _damageAreaBehaviours;

    // Sets the player's current area (and its type) to the first that holds it, or none.
    void CheckDamageArea(PlayerBase& player) const;

protected:
    void InitializeInstance() override;
    void OnDestroy() override;
};

}  // namespace game
