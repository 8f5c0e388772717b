// Lets the player drag a screen element to a place of their own, keeps it
// inside the screen and remembers the place across starts under keys made from
// the element's object name (name + "_x", name + "_y").
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/events/EventHandlers.h"

namespace game {

class UIMoveRectTransform : public engine::Component, public engine::ui::IDragHandler {
public:
    // The layout the lower clamp bounds are scaled from.
    static constexpr float kReferenceWidth = 1920.f;
    static constexpr float kReferenceHeight = 1080.f;

    engine::Handle<engine::ui::RectTransform> _moveRectTransform;
    bool _updateOnEnable = true;

    // Once per component: records the layout position and restores the stored one.
    void Initialize();
    // Moves by `delta` screen pixels, clamps to the screen and stores the position.
    void Dragging(engine::Vector3 delta);
    // Back to the layout position; with `save` also stored.
    void SetDefaultPos(bool save);
    // Back to the last stored position, without storing.
    void SetLastPos();

    bool initialized() const { return initialized_; }
    engine::Vector3 defaultPosition() const { return defaultPosition_; }
    engine::Vector3 lastPosition() const { return lastPosition_; }

    void OnDrag(engine::ui::PointerEventData& e) override;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void Store(engine::Vector2 anchored);

    engine::Vector3 defaultPosition_;
    engine::Vector3 lastPosition_;
    bool initialized_ = false;
};

}  // namespace game
