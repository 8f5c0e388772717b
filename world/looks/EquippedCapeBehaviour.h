// The cloth of a cape worn as an item: the wearer's own cape always moves in the wind; other
// players' capes move only while the remote switch allows it (many capes in a crowd cost frames).
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class PlayerBase;

class EquippedCapeBehaviour : public engine::Component {
public:
    // Remote configuration "EquippedCapeClothAnimationEnabled".
    static inline bool EquippedCapeClothAnimationEnabled = true;

    engine::Handle<engine::GameObject> _cloth;
    engine::Handle<engine::GameObject> _clothWindZone;

    void OnEquipped(const PlayerBase* owner);
    // After a teleport the cloth starts again from where it hangs.
    void ClothReset();
    bool ClothOn() const;
};

}  // namespace game
