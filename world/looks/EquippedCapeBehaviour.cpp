/*
 * Switches a worn cape's cloth and wind objects on or off, depending on whose cape it is and on
 * one static setting.
 */
#include "world/looks/EquippedCapeBehaviour.h"

#include "engine/GameObject.h"
#include "engine/StaticResets.h"
#include "world/units/PlayerBase.h"

namespace game {

namespace {

[[maybe_unused]] const bool kStaticsResetRegistered = engine::StaticResets::Add(
    "EquippedCapeBehaviour", [] { EquippedCapeBehaviour::EquippedCapeClothAnimationEnabled = true; });

void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get(); o != nullptr && o->activeSelf() != shown) {
        o->SetActive(shown);
    }
}

}  // namespace

void EquippedCapeBehaviour::OnEquipped(const PlayerBase* owner) {
    // The local player's cape always moves; the setting decides for everybody else, and a null
    // owner counts as somebody else.
    const bool on = (owner != nullptr && owner->isMainPlayer()) || EquippedCapeClothAnimationEnabled;
    SetShown(_cloth, on);
    SetShown(_clothWindZone, on);
}

// Acts only on a cloth that is on, so a reset never switches on one that OnEquipped left off.
void EquippedCapeBehaviour::ClothReset() {
    // The stand-in cloth keeps no motion of its own: switching it off and on again drops it.
    if (engine::GameObject* cloth = _cloth.get(); cloth != nullptr && cloth->activeSelf()) {
        cloth->SetActive(false);
        cloth->SetActive(true);
    }
}

bool EquippedCapeBehaviour::ClothOn() const {
    const engine::GameObject* cloth = _cloth.get();
    return cloth != nullptr && cloth->activeSelf();
}

}  // namespace game
