// Keys that steer the on-screen sticks for a player at a keyboard: W A S D or the arrow keys
// push the movement stick, Q and E turn the camera stick. Keys rest while a text field has the
// focus, and a finger on a stick wins over the keys.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace game {

class KeyboardSticks : public engine::Component {
public:
    void Update() override;

private:
    engine::Vector2 lastMove_;
    engine::Vector2 lastTurn_;
};

}  // namespace game
