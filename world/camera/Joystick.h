// An on-screen stick: a background disc and a handle the player drags. Its direction is the drag
// from the disc's centre in disc radii (zero inside the dead zone, at most one long), snapped to
// the axes when asked. A lock keeps the direction after the finger lifts (auto-run); Close()
// zeroes it and ignores drags until the next touch.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ui/events/EventHandlers.h"

namespace engine::ui {
class Canvas;
class RectTransform;
}  // namespace engine::ui

namespace game {

enum class AxisOptions { Both = 0, Horizontal = 1, Vertical = 2 };

class Joystick : public engine::Component,
                 public engine::ui::IPointerDownHandler,
                 public engine::ui::IDragHandler,
                 public engine::ui::IPointerUpHandler {
public:
    float handleRange = 1.0f;
    float deadZone = 0.0f;
    AxisOptions axisOptions = AxisOptions::Both;
    bool snapX = false;
    bool snapY = false;
    engine::Handle<engine::ui::RectTransform> background;
    engine::Handle<engine::ui::RectTransform> handle;
    bool _rotateHandle = false;

    engine::Event<> OnPointerDownEvent;
    engine::Event<> OnDragEvent;

    engine::Vector2 Direction() const;
    float Horizontal() const { return Direction().x; }
    float Vertical() const { return Direction().y; }
    bool IsLocked() const { return locked_; }
    void SetLocked(bool locked) { locked_ = locked; }
    bool PointerUpped() const { return pointerUpped_; }
    // A finger or the mouse holds the stick now.
    bool IsHeld() const { return held_; }
    bool closed() const { return closed_; }
    void Close();

    // Sets the direction as a drag would, without a pointer (keys that steer the stick).
    void SetInput(engine::Vector2 input);

    void Start() override;
    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;

private:
    float Snap(float value, bool horizontal) const;
    void PlaceHandle();

    engine::Vector2 input_;
    bool locked_ = false;
    bool closed_ = false;
    bool pointerUpped_ = false;
    bool held_ = false;
    engine::Handle<engine::ui::Canvas> canvas_;
};

}  // namespace game
