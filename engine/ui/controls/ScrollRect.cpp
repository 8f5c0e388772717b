/*
 * Moves a content rectangle behind a viewport in answer to drags, the wheel, normalized positions
 * and leftover speed. Bounds brings both rectangles into viewport space, and ClampOffset works out
 * the correction that keeps the view covered. Drags, wheel steps and glides add that correction
 * and go through SetContentPosition, which respects the locked axes and raises onValueChanged.
 * OnBeginDrag records the starting points that OnDrag measures from, and LateUpdate samples the
 * speed during a drag, then spends it after release.
 */
#include "engine/ui/controls/ScrollRect.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace engine::ui {

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.get()) {
        return v;
    }
    return RectTransform::Of(gameObject());
}

// Returns false, leaving both outputs untouched, when a rectangle is missing or the viewport's
// transform cannot be inverted, as with zero scale. Rotated content is represented by the upright
// box around its corners.
bool ScrollRect::Bounds(Rect& contentRect, Rect& viewRect) const {
    RectTransform* c = content_.get();
    RectTransform* v = viewport();
    if (!c || !v) {
        return false;
    }
    RectTransform::Space vs = v->ComputeSpace();
    if (!vs.toScreen.IsInvertible()) {
        return false;
    }
    Affine2D toView = vs.toScreen.Inverse();
    auto corners = c->GetWorldCorners();
    for (auto& p : corners) {
        p = toView.Apply(p);
    }
    contentRect = BoundsOfPoints(corners);
    viewRect = vs.rect;
    return true;
}

// How far the content must move, after moving by `delta` (viewport space), to cover the view.
Vector2 ScrollRect::ClampOffset(Vector2 delta) const {
    Rect content, view;
    // A zero offset stands both for free movement and for bounds that cannot be worked out.
    if (movementType == MovementType::Unrestricted || !Bounds(content, view)) {
        return {};
    }
    Vector2 offset;
    RectTransform* c = content_.get();
    Vector2 pivot = c ? c->pivot() : Vector2{0.5f, 0.5f};
    for (int axis = 0; axis < 2; ++axis) {
        bool enabled = axis == 0 ? horizontal : vertical;
        if (!enabled) {
            continue;
        }
        float cmin = (axis == 0 ? content.xMin() : content.yMin()) + (axis == 0 ? delta.x : delta.y);
        float cmax = (axis == 0 ? content.xMax() : content.yMax()) + (axis == 0 ? delta.x : delta.y);
        float vmin = axis == 0 ? view.xMin() : view.yMin();
        float vmax = axis == 0 ? view.xMax() : view.yMax();
        float size = cmax - cmin, viewSize = vmax - vmin;
        if (size < viewSize) {
            // Content smaller than the view is held as if it filled it, around its pivot.
            float diff = viewSize - size;
            float p = axis == 0 ? pivot.x : pivot.y;
            // Content 40 tall in a view of 100 leaves diff 60. With pivot y 1 all of it is added
            // below, which holds the content to the top; with pivot 0 it is held to the bottom.
            cmin -= diff * p;
            cmax += diff * (1.f - p);
        }
        float o = 0.f;
        // The content is now at least as large as the view, so at most one end can be uncovered.
        // With a view of 0 to 100 and content from -250 to 50, the offset is 100 - 50 = 50.
        if (cmin > vmin) {
            o = vmin - cmin;
        } else if (cmax < vmax) {
            o = vmax - cmax;
        }
        (axis == 0 ? offset.x : offset.y) = o;
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vector2 anchored) {
    RectTransform* c = content_.get();
    if (!c) {
        return;
    }
    Vector2 current = c->anchoredPosition();
    if (!horizontal) {
        anchored.x = current.x;
    }
    if (!vertical) {
        anchored.y = current.y;
    }
    // No event is raised when nothing moves, for example when pushing against an end.
    if (anchored == current) {
        return;
    }
    c->SetAnchoredPosition(anchored);
    onValueChanged.Invoke(normalizedPosition());
}

Vector2 ScrollRect::normalizedPosition() const {
    Rect content, view;
    if (!Bounds(content, view)) {
        return {};
    }
    auto axisValue = [](float cmin, float csize, float vmin, float vsize) {
        // Content that fits has no range to divide by, so the result is just one end or the other.
        if (csize <= vsize + 0.001f) {
            return cmin > vmin ? 1.f : 0.f;
        }
        // Content from -50 to 250 in a view of 0 to 100 gives 50 / 200 = 0.25. Unrestricted
        // movement can take this below 0 or above 1.
        return (vmin - cmin) / (csize - vsize);
    };
    return {axisValue(content.xMin(), content.width, view.xMin(), view.width),
            axisValue(content.yMin(), content.height, view.yMin(), view.height)};
}

// Works normalizedPosition backwards. It neither limits the value to 0..1 nor looks at the
// horizontal and vertical switches; under clamped movement LateUpdate later pulls overshoot back
// unless a drag is on.
void ScrollRect::SetNormalizedAxis(int axis, float value) {
    Rect content, view;
    RectTransform* c = content_.get();
    if (!c || !Bounds(content, view) || !std::isfinite(value)) {
        return;
    }
    float csize = axis == 0 ? content.width : content.height;
    float vsize = axis == 0 ? view.width : view.height;
    float cmin = axis == 0 ? content.xMin() : content.yMin();
    float vmin = axis == 0 ? view.xMin() : view.yMin();
    // For 0.25 with content 300 and view 100, the content's low edge belongs at 0 - 0.25 * 200 =
    // -50.
    float wantedMin = vmin - value * (csize - vsize);
    float delta = wantedMin - cmin;
    if (std::fabs(delta) < 0.001f) {
        return;
    }
    // Viewport units to the content's parent units: assumes no scaling between them.
    Vector2 ap = c->anchoredPosition();
    (axis == 0 ? ap.x : ap.y) += delta;
    c->SetAnchoredPosition(ap);
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    // Each axis raises its own event, so when both change, listeners first see the new x with the
    // old y.
    SetNormalizedAxis(0, p.x);
    SetNormalizedAxis(1, p.y);
}

// A press alone does not stop a glide; speed is cleared once the drag begins.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* v = viewport();
    RectTransform* c = content_.get();
    if (e.button != PointerButton::Left || !v || !c || !isActiveAndEnabled()) {
        return;
    }
    // From where the press began, so the content stays under the finger through the drag threshold.
    if (!v->ScreenToLocal(e.pressPosition, pointerStart_)) {
        return;
    }
    contentStart_ = c->anchoredPosition();
    velocity_ = {};
    // Set last, so OnDrag ignores a drag whose start could not be recorded.
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* v = viewport();
    RectTransform* c = content_.get();
    if (!dragging_ || !v || !c) {
        return;
    }
    Vector2 local;
    if (!v->ScreenToLocal(e.position, local)) {
        return;
    }
    // Measured from the start of the drag, not from the previous event, so movement lost at an end
    // does not build up: when the pointer comes back, the content is under it again.
    Vector2 target = contentStart_ + (local - pointerStart_);
    Vector2 now = c->anchoredPosition();
    Vector2 move = target - now;
    if (!horizontal)
        move.x = 0.f;
    if (!vertical)
        move.y = 0.f;
    SetContentPosition(now + move + ClampOffset(move));
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    // The velocity is left in place for LateUpdate to glide on.
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content_) {
        return;
    }
    // Wheel up shows what is above: the content moves down.
    Vector2 delta = e.scrollDelta;
    delta.y = -delta.y;
    // When one axis is locked, the stronger wheel direction drives the free one, so a sideways
    // wheel can still scroll a vertical list.
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) {
            delta.y = delta.x;
        }
        delta.x = 0.f;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) {
            delta.x = delta.y;
        }
        delta.y = 0.f;
    }
    delta = delta * scrollSensitivity;
    Vector2 now = content_->anchoredPosition();
    SetContentPosition(now + delta + ClampOffset(delta));
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content_.get();
    if (!c) {
        return;
    }
    float dt = Time::unscaledDeltaTime();
    Vector2 position = c->anchoredPosition();
    if (dragging_) {
        // The speed the finger gave the content, smoothed over a few frames.
        if (inertia && dt > 0.f && hasPrevious_) {
            // At 60 frames a second each sample counts for about a sixth. Holding the finger still
            // feeds in zeros, so the speed fades before release.
            velocity_ = Vector2::Lerp(velocity_, (position - previousPosition_) / dt, dt * 10.f);
        }
    } else if (inertia && dt > 0.f && velocity_.sqrMagnitude() > 0.f) {
        // The power of dt makes the slowdown independent of frame rate: at 0.135, half a second
        // leaves about 0.37 of the speed.
        velocity_ *= std::pow(decelerationRate, dt);
        // Decay alone never reaches zero, so less than one unit per second counts as stopped.
        if (std::fabs(velocity_.x) < 1.f)
            velocity_.x = 0.f;
        if (std::fabs(velocity_.y) < 1.f)
            velocity_.y = 0.f;
        Vector2 delta = velocity_ * dt;
        if (!horizontal)
            delta.x = 0.f;
        if (!vertical)
            delta.y = 0.f;
        Vector2 fix = ClampOffset(delta);
        // Gliding into an end stops there.
        if (fix.x != 0.f)
            velocity_.x = 0.f;
        if (fix.y != 0.f)
            velocity_.y = 0.f;
        SetContentPosition(position + delta + fix);
    } else if (movementType == MovementType::Clamped) {
        // Content that shrank or moved out of reach is brought back.
        velocity_ = {};
        Vector2 fix = ClampOffset({});
        // Tiny offsets from rounding are ignored, so content at rest is not nudged each frame.
        if (fix.sqrMagnitude() > 1e-6f) {
            SetContentPosition(position + fix);
        }
    }
    // Taken after this frame's movement, so the next drag sample measures only what happens in
    // between.
    previousPosition_ = c->anchoredPosition();
    hasPrevious_ = true;
}

}  // namespace engine::ui
