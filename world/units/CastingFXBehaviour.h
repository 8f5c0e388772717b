// A casting effect attached to a player: it leaves its player's list when it
// is destroyed, unless the player is clearing the list itself.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

namespace game {

class PlayerBase;

class CastingFXBehaviour : public engine::Component {
public:
    engine::Handle<PlayerBase> player;
    bool removeFromList = true;

    void OnDestroy() override;
};

}  // namespace game
