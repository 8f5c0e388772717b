// A value between a minimum and a maximum, set by dragging along the slider; optionally whole
// numbers only. Its fill and handle rectangles follow the value.
#pragma once

#include "engine/ui/UiEvent.h"
#include "engine/ui/controls/Selectable.h"

namespace engine::ui {

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    UiEvent<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool v);
    Direction direction() const { return direction_; }
    void SetDirection(Direction d);

    float value() const { return value_; }
    // Clamped to the range (and rounded for whole numbers); raises onValueChanged on a change.
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    RectTransform* fillRect() const { return fillRect_.get(); }
    void SetFillRect(RectTransform* r);
    RectTransform* handleRect() const { return handleRect_.get(); }
    void SetHandleRect(RectTransform* r);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;

private:
    void Set(float v, bool notify);
    float Clamp(float v) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& e);
    bool reversed() const {
        return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    }
    int axis() const {
        return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
    }

    float min_ = 0.f;
    float max_ = 1.f;
    bool wholeNumbers_ = false;
    float value_ = 0.f;
    Direction direction_ = Direction::LeftToRight;
    engine::Handle<RectTransform> fillRect_;
    engine::Handle<RectTransform> handleRect_;
};

}  // namespace engine::ui
