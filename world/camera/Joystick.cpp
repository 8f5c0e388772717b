/*
 * Turns touches, drags and scripted input into a direction vector and draws the handle to match. A
 * pointer press is treated as a first drag; OnDrag converts the pointer position to disc radii and
 * passes it to SetInput, the shared path that applies the axis limit, dead zone and length cap
 * before PlaceHandle moves the knob. The raw vector stays in input_, and snapping happens only
 * when Direction() is read.
 */
#include "world/camera/Joystick.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {

float Sign(float v) {
    return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f);
}

}  // namespace

void Joystick::Start() {
    handleRange = std::fabs(handleRange);
    deadZone = std::fabs(deadZone);
    canvas_ = engine::Handle<engine::ui::Canvas>(GetComponentInParent<engine::ui::Canvas>(true));
    if (!canvas_) {
        engine::Log::Error("The Joystick is not placed inside a canvas");
    }
    if (auto* bg = background.get()) {
        bg->SetPivot({0.5f, 0.5f});
    }
    // Centred anchors make the anchored position an offset from the disc's centre, which
    // PlaceHandle relies on.
    if (auto* h = handle.get()) {
        h->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        h->SetPivot({0.5f, 0.5f});
        h->SetAnchoredPosition({0.0f, 0.0f});
    }
}

engine::Vector2 Joystick::Direction() const {
    return {snapX ? Snap(input_.x, true) : input_.x, snapY ? Snap(input_.y, false) : input_.y};
}

float Joystick::Snap(float value, bool horizontal) const {
    if (value == 0.0f) {
        return 0.0f;
    }
    // With a single axis SetInput has already zeroed the other one, so the sign alone decides.
    if (axisOptions != AxisOptions::Both) {
        return Sign(value);
    }
    // Angle between the input and straight up.
    const float m = input_.magnitude();
    // An input of (0.3, 0.9) lies about 18 degrees from straight up, so x snaps to 0 and y to 1;
    // at 45 degrees both become 1, giving a diagonal.
    const float cosA = m > 0.0f ? std::clamp(input_.y / m, -1.0f, 1.0f) : 1.0f;
    const float angle = std::acos(cosA) * engine::Mathf::Rad2Deg;
    if (horizontal) {
        return angle < 22.5f || angle > 157.5f ? 0.0f : Sign(value);
    }
    return angle > 67.5f && angle < 112.5f ? 0.0f : Sign(value);
}

void Joystick::PlaceHandle() {
    auto* h = handle.get();
    auto* bg = background.get();
    if (h == nullptr || bg == nullptr) {
        return;
    }
    const engine::Vector2 radius = bg->sizeDelta() * 0.5f;
    h->SetAnchoredPosition({input_.x * radius.x * handleRange, input_.y * radius.y * handleRange});
    if (_rotateHandle) {
        const float yaw =
            input_.sqrMagnitude() > 0.0f ? std::atan2(input_.x, input_.y) * engine::Mathf::Rad2Deg : 0.0f;
        h->SetRotation(input_.sqrMagnitude() > 0.0f ? -yaw : 0.0f);
    }
}

void Joystick::OnPointerDown(engine::ui::PointerEventData& e) {
    OnPointerDownEvent.Invoke();
    locked_ = false;
    closed_ = false;
    pointerUpped_ = false;
    held_ = true;
    // Runs after closed_ is cleared, or OnDrag would ignore the touch that reopens the stick.
    OnDrag(e);
}

void Joystick::OnDrag(engine::ui::PointerEventData& e) {
    if (closed_) {
        return;
    }
    auto* bg = background.get();
    if (bg == nullptr) {
        return;
    }
    const engine::ui::Rect r = bg->worldRect();
    const engine::Vector2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    const engine::Vector2 radius = bg->sizeDelta() * 0.5f;
    // The disc's size is in canvas units and the pointer in screen pixels: with a radius of 120
    // and a scale of 2, a pointer 120 pixels right of the centre gives 0.5.
    const float scale = canvas_ ? canvas_->EffectiveScaleFactor() : 1.0f;
    engine::Vector2 in{0.0f, 0.0f};
    if (radius.x > 0.0f && radius.y > 0.0f && scale > 0.0f) {
        in = {(e.position.x - centre.x) / (radius.x * scale), (e.position.y - centre.y) / (radius.y * scale)};
    }
    SetInput(in);
    OnDragEvent.Invoke();
}

void Joystick::SetInput(engine::Vector2 in) {
    if (axisOptions == AxisOptions::Horizontal) {
        in.y = 0.0f;
    } else if (axisOptions == AxisOptions::Vertical) {
        in.x = 0.0f;
    }
    const float m = in.magnitude();
    // Lengths past the dead zone are kept as they are, not rescaled; (3, 4) is cut to (0.6, 0.8).
    if (m <= deadZone) {
        in = {0.0f, 0.0f};
    } else if (m > 1.0f) {
        in = in / m;
    }
    input_ = in;
    PlaceHandle();
}

void Joystick::OnPointerUp(engine::ui::PointerEventData&) {
    pointerUpped_ = true;
    held_ = false;
    // A locked stick keeps its last direction and handle position after release.
    if (!locked_) {
        input_ = {0.0f, 0.0f};
        PlaceHandle();
    }
}

void Joystick::Close() {
    input_ = {0.0f, 0.0f};
    PlaceHandle();
    locked_ = false;
    // Stays set after the release below, so further drags do nothing until OnPointerDown clears
    // it.
    closed_ = true;
    engine::ui::PointerEventData none;
    OnPointerUp(none);
}

}  // namespace game
