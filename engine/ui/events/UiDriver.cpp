/*
 * Turns scripted taps, drags, text and keys into queued input events aimed at screen positions.
 * Positions are computed when the call is made, so a control that moves before the queue is
 * processed may be missed.
 */
#include "engine/ui/events/UiDriver.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine::ui {

Vector2 UiDriver::CenterOf(const GameObject& object) {
    if (const RectTransform* rt = RectTransform::Of(object)) {
        return rt->worldRect().center();
    }
    // Without a rectangle of its own, the object borrows the centre of one found above it.
    if (const RectTransform* parent = object.GetComponentInParent<RectTransform>(true)) {
        return parent->worldRect().center();
    }
    return {};
}

bool UiDriver::IsReachable(const GameObject& object) const {
    auto hits = events_.RaycastAll(CenterOf(object));
    if (hits.empty()) {
        return false;
    }
    // Only the frontmost hit counts; a label inside a button still makes the button reachable.
    const GameObject* top = hits.front().gameObject;
    return top == &object || top->IsChildOf(object);
}

void UiDriver::Tap(Vector2 screen) {
    events_.queue().Push(InputEvent::MouseMove(screen));
    events_.queue().Push(InputEvent::MouseDown(screen));
    events_.queue().Push(InputEvent::MouseUp(screen));
}

void UiDriver::Drag(const GameObject& object, Vector2 delta, int steps) {
    steps = std::max(steps, 1);
    Vector2 start = CenterOf(object);
    events_.queue().Push(InputEvent::MouseMove(start));
    events_.queue().Push(InputEvent::MouseDown(start));
    for (int i = 1; i <= steps; ++i) {
        // Each move is measured from the start: a delta of 40 in 4 steps gives offsets 10, 20, 30,
        // 40, ending exactly at the release point.
        events_.queue().Push(InputEvent::MouseMove(start + delta * (static_cast<float>(i) / steps)));
    }
    events_.queue().Push(InputEvent::MouseUp(start + delta));
}

void UiDriver::Type(const std::string& utf8) {
    events_.queue().Push(InputEvent::TextInput(utf8));
}

void UiDriver::Press(Key key, bool shift) {
    events_.queue().Push(InputEvent::KeyPress(key, shift));
}

}  // namespace engine::ui
