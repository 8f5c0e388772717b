// Turns the zone's sky: each frame the sky material's "_Rotation" (degrees) follows the time since
// the start at rotationSpeed degrees a second.
#pragma once

#include "engine/Component.h"

namespace game {

class RotatingSkybox : public engine::Component {
public:
    static constexpr const char* kRotationProperty = "_Rotation";
    float rotationSpeed = 100.0f;

protected:
    void Update() override;
};

}  // namespace game
