// A viewport onto larger content that the player drags or scrolls with the wheel. The content's
// position is kept so that it covers the viewport (clamped movement) unless movement is
// unrestricted; with inertia a released drag glides on and slows down. Put a RectMask2D on the
// viewport to clip what lies outside it.
#pragma once

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/events/EventHandlers.h"

namespace engine::ui {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Clamped };

    UiEvent<Vector2> onValueChanged;

    RectTransform* content() const { return content_.get(); }
    void SetContent(RectTransform* c) { content_ = c; }
    // The visible area; the scroll view's own rectangle when none is set.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* v) { viewport_ = v; }

    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    // Pixels per wheel step.
    float scrollSensitivity = 20.f;
    // A released drag keeps its speed, which falls to this share each second (real time).
    bool inertia = true;
    float decelerationRate = 0.135f;
    Vector2 velocity() const { return velocity_; }

    // 0 at the left / bottom end of the content, 1 at the right / top end.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedAxis(0, v); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedAxis(1, v); }
    bool isDragging() const { return dragging_; }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    void LateUpdate() override;

private:
    // Content and view rectangles in the viewport's own space.
    bool Bounds(Rect& contentRect, Rect& viewRect) const;
    Vector2 ClampOffset(Vector2 delta) const;
    void SetContentPosition(Vector2 anchored);
    void SetNormalizedAxis(int axis, float value);

    engine::Handle<RectTransform> content_;
    engine::Handle<RectTransform> viewport_;
    bool dragging_ = false;
    Vector2 velocity_;
    Vector2 previousPosition_;
    bool hasPrevious_ = false;
    Vector2 pointerStart_;
    Vector2 contentStart_;
};

}  // namespace engine::ui
