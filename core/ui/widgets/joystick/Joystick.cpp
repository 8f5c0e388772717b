/*
 * Turns presses and drags into a direction measured from the stick's centre. Direction() can be
 * polled at any time, as the last value stays until the finger moves or lifts.
 */
#include "core/ui/widgets/joystick/Joystick.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

void Joystick::OnPointerDown(engine::ui::PointerEventData& e) {
    OnPointerDownEvent.Invoke();
    // Each touch ends an earlier lock, so the stick must be locked again during this touch to keep
    // its direction.
    IsLocked = false;
    PointerUpped = false;
    Follow(e.position);
}

void Joystick::OnDrag(engine::ui::PointerEventData& e) {
    Follow(e.position);
}

void Joystick::OnPointerUp(engine::ui::PointerEventData&) {
    PointerUpped = true;
    if (!IsLocked)
        direction_ = {0.f, 0.f};
}

void Joystick::Follow(engine::Vector2 screen) {
    const engine::ui::RectTransform* rect = GetComponent<engine::ui::RectTransform>();
    const engine::Vector3 centre = rect ? rect->position() : transform().position();
    engine::Vector2 offset{screen.x - centre.x, screen.y - centre.y};
    const float range = HandleRange > 0.f ? HandleRange : 1.f;
    offset = {offset.x / range, offset.y / range};
    const float length = offset.magnitude();
    // With a range of 100, an offset of (30, 40) gives (0.3, 0.4), while (300, 400) has length 5
    // and is cut to (0.6, 0.8).
    direction_ = length > 1.f ? engine::Vector2{offset.x / length, offset.y / length} : offset;
}

}  // namespace game
