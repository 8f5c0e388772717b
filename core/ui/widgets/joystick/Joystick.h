// An on-screen stick: the finger's offset from the stick's centre, as a
// direction of length at most 1. While locked, lifting the finger keeps the
// direction (the player keeps moving); otherwise it resets to zero.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/ui/events/EventHandlers.h"

namespace game {

class Joystick : public engine::Component,
                 public engine::ui::IPointerDownHandler,
                 public engine::ui::IDragHandler,
                 public engine::ui::IPointerUpHandler {
public:
    // Raised when the stick is touched, before it clears IsLocked and
    // PointerUpped and starts following the finger.
    engine::Event<> OnPointerDownEvent;
    bool IsLocked = false;
    // Set when the finger is lifted, cleared when the stick is touched again.
    bool PointerUpped = false;
    // Pixels from the centre at which the direction reaches length 1.
    float HandleRange = 100.f;

    engine::Vector2 Direction() const { return direction_; }

    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;

private:
    void Follow(engine::Vector2 screen);
    engine::Vector2 direction_;
};

}  // namespace game
