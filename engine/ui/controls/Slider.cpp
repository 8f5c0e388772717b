/*
 * Keeps a value inside a range and maps it both ways: to anchors for the fill and handle, and from
 * a pointer position back to a value. Changes to the value go through Set, which clamps, redraws
 * and then notifies. Dragging takes the same path by way of SetNormalizedValue, so it obeys whole
 * numbers and raises events just as code does.
 */
#include "engine/ui/controls/Slider.h"

#include <cmath>

namespace engine::ui {

void Slider::SetMinValue(float v) {
    if (!std::isfinite(v)) {
        return;
    }
    min_ = v;
    // Setting the current value again pulls it into the new range. The redraw after it is still
    // needed, because Set returns early when the value is unchanged: 0.5 in 0 to 1 stays 0.5 when
    // the maximum becomes 2, but its position moves from 0.5 to 0.25.
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    if (!std::isfinite(v)) {
        return;
    }
    max_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    wholeNumbers_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

float Slider::Clamp(float v) const {
    // The minimum may lie above the maximum, which makes the value fall along the direction, so
    // the bounds are sorted for clamping only.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    if (!std::isfinite(v)) {
        v = lo;
    }
    v = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers_) {
        // With a range of 0.4 to 2.6, 0.4 rounds to 0 and is raised to 1, while 2.6 rounds to 3
        // and is lowered to 2.
        v = std::round(v);
        // Rounding can leave a fractional range; stay inside it.
        if (v < lo)
            v = std::ceil(lo);
        if (v > hi)
            v = std::floor(hi);
    }
    return v;
}

void Slider::Set(float v, bool notify) {
    float clamped = Clamp(v);
    // Compared after clamping, so dragging on past an end raises no further events.
    if (clamped == value_) {
        return;
    }
    value_ = clamped;
    UpdateVisuals();
    if (notify) {
        onValueChanged.Invoke(value_);
    }
}

float Slider::normalizedValue() const {
    if (min_ == max_) {
        return 0.f;
    }
    return Mathf::InverseLerp(min_, max_, value_);
}

void Slider::SetNormalizedValue(float n) {
    // Interpolating from min_ also serves a reversed range: from 10 to 0, a position of 0.25 gives
    // 7.5.
    SetValue(Mathf::LerpUnclamped(min_, max_, Mathf::Clamp01(n)));
}

void Slider::SetFillRect(RectTransform* r) {
    fillRect_ = r;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
    handleRect_ = r;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int a = axis();
    // The fill spans from the starting end to the value, and the handle's two anchors meet at it.
    // At 0.3 from right to left, the fill covers 0.7 to 1 and the handle sits at 0.7. Across the
    // axis both keep the full 0 to 1.
    if (RectTransform* fill = fillRect_.get()) {
        Vector2 lo{0.f, 0.f}, hi{1.f, 1.f};
        if (reversed()) {
            (a == 0 ? lo.x : lo.y) = 1.f - n;
        } else {
            (a == 0 ? hi.x : hi.y) = n;
        }
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect_.get()) {
        float at = reversed() ? 1.f - n : n;
        Vector2 lo{0.f, 0.f}, hi{1.f, 1.f};
        (a == 0 ? lo.x : lo.y) = at;
        (a == 0 ? hi.x : hi.y) = at;
        handle->SetAnchors(lo, hi);
    }
}

void Slider::UpdateDrag(const PointerEventData& e) {
    // The track is the area the fill or handle moves in.
    RectTransform* track = nullptr;
    if (RectTransform* h = handleRect_.get()) {
        track = h->parentRect();
    } else if (RectTransform* f = fillRect_.get()) {
        track = f->parentRect();
    }
    if (!track) {
        track = RectTransform::Of(gameObject());
    }
    Vector2 local;
    if (!track || !track->ScreenToLocal(e.position, local)) {
        return;
    }
    Rect r = track->rect();
    // For a track 200 wide starting at -100, a local x of 50 gives 0.75, or 0.25 when reversed. A
    // track without size counts as 0 instead of dividing by zero.
    float along = axis() == 0 ? (r.width > 0.f ? (local.x - r.x) / r.width : 0.f)
                              : (r.height > 0.f ? (local.y - r.y) / r.height : 0.f);
    along = Mathf::Clamp01(along);
    SetNormalizedValue(reversed() ? 1.f - along : along);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button == PointerButton::Left && IsInteractable()) {
        UpdateDrag(e);
    }
}

void Slider::OnDrag(PointerEventData& e) {
    if (e.button == PointerButton::Left && IsInteractable()) {
        UpdateDrag(e);
    }
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) {
    // Lets the value follow from the first movement. It has to be done for each press, since the
    // event system turns the threshold back on.
    e.useDragThreshold = false;
}

}  // namespace engine::ui
