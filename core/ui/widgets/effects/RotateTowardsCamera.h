// Keeps a flat marker lying down and turned with the main camera's yaw.
#pragma once

#include "engine/Component.h"

namespace game {

class RotateTowardsCamera : public engine::Component {
protected:
    void Update() override;
};

}  // namespace game
