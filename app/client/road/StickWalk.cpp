/*
 * Turns a direction on the ground into mouse events on the movement joystick. Toward presses the
 * stick once and then sends a new position on each call, so a walk is a series of calls with fresh
 * coordinates, ended by Release. Both find the stick's middle anew, and holding_ tells them
 * whether a press is still open.
 */
#include "app/client/road/StickWalk.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/world/Camera.h"
#include "world/camera/Joystick.h"
#include "world/camera/JoystickController.h"

namespace app {

namespace {

// The outputs are written only on success. The radius is half the width, which takes the stick's
// background to be round.
bool StickCentre(engine::Vector2& centre, float& radius) {
    game::JoystickController* sticks = game::JoystickController::instance();
    const game::Joystick* stick = sticks != nullptr ? sticks->MovementJoystick() : nullptr;
    if (stick == nullptr || !stick->background) {
        return false;
    }
    const engine::ui::Rect r = stick->background->worldRect();
    centre = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    radius = r.width * 0.5f;
    return true;
}

}  // namespace

bool StickWalk::Toward(const engine::Vector3& from, const engine::Vector3& target) {
    const engine::Camera* camera = engine::Camera::main();
    engine::ui::EventSystem* events = engine::ui::EventSystem::current();
    engine::Vector2 centre;
    float radius = 0.0f;
    if (camera == nullptr || events == nullptr || !StickCentre(centre, radius)) {
        return false;
    }
    // Only the first call presses; a second press without a release would start a new touch.
    if (!holding_) {
        events->queue().Push(engine::ui::InputEvent::MouseDown(centre));
        holding_ = true;
    }
    // Up on the stick is where the camera looks, on the ground.
    engine::Vector3 forward = camera->transform().forward();
    // Dropping the height and normalizing again keeps the camera's tilt from shortening the
    // forward part of the push.
    forward.y = 0.0f;
    forward = forward.normalized();
    const engine::Vector3 right{forward.z, 0.0f, -forward.x};
    engine::Vector3 to = target - from;
    to.y = 0.0f;
    // With forward (0, 0, 1) and a target 3 to the right and 4 ahead, the push is (0.6, 0.8). On a
    // stick of radius 100 that moves the pointer by (48, 64), whatever the distance to the target.
    const engine::Vector2 push =
        engine::Vector2{engine::Vector3::Dot(to, right), engine::Vector3::Dot(to, forward)}.normalized();
    events->queue().Push(engine::ui::InputEvent::MouseMove(centre + push * (radius * kPush)));
    return true;
}

void StickWalk::Release() {
    engine::ui::EventSystem* events = engine::ui::EventSystem::current();
    engine::Vector2 centre;
    float radius = 0.0f;
    if (holding_ && events != nullptr && StickCentre(centre, radius)) {
        events->queue().Push(engine::ui::InputEvent::MouseUp(centre));
    }
    holding_ = false;
}

}  // namespace app
