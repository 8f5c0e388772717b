// What a pointer handler is told: where the pointer is and was, which control it pressed, whether
// it is dragging, and how far it moved since the last event.
#pragma once

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine::ui {

class Graphic;

enum class PointerButton { Left, Right, Middle };

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    int sortingOrder = 0;
    Vector2 screenPosition;
};

struct PointerEventData {
    int pointerId = -1;  // -1 the mouse, 0 and up touches
    PointerButton button = PointerButton::Left;
    Vector2 position;       // now
    Vector2 delta;          // since the previous event of this pointer
    Vector2 pressPosition;  // where it went down
    Vector2 scrollDelta;
    bool dragging = false;
    bool eligibleForClick = false;
    int clickCount = 0;
    double clickTime = 0.0;
    bool useDragThreshold = true;

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Handle<GameObject> pointerEnter;  // the deepest object the pointer is over
    Handle<GameObject> pointerPress;  // the object that took the press (receives up and click)
    Handle<GameObject> rawPointerPress;
    Handle<GameObject> pointerDrag;           // the object that takes drags
    std::vector<Handle<GameObject>> hovered;  // every object the pointer is inside, deepest first

    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.f; }
};

}  // namespace engine::ui
