/*
 * Overwrites the local rotation each frame, or leaves it alone while there is no main camera.
 */
#include "core/ui/widgets/effects/RotateTowardsCamera.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/world/Camera.h"

namespace game {

void RotateTowardsCamera::Update() {
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr)
        return;
    const float cameraYaw = camera->transform().rotation().eulerAngles().y;
    engine::Transform* parent = transform().parent();
    const float parentYaw = parent ? parent->rotation().eulerAngles().y : 0.f;
    // The parent's yaw is taken off because this angle is local: a camera at 120 degrees and a
    // parent at 30 give 90.
    transform().SetLocalEulerAngles({90.f, std::fabs(cameraYaw) - std::fabs(parentYaw), 0.f});
}

}  // namespace game
