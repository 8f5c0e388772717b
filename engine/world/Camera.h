// A perspective or orthographic camera looking along its object's +Z: maps world points to
// screen pixels (origin bottom-left, y up, the UI's screen size) and screen points to rays.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/world/Collider.h"

namespace engine {

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height in world units
    Color backgroundColor = Color::black();

    // The enabled camera tagged "MainCamera", else the first enabled camera; null when none.
    static Camera* main();

    float pixelWidth() const;
    float pixelHeight() const;
    float aspect() const { return pixelWidth() / pixelHeight(); }

    // x, y in pixels; z is the distance in front of the camera (negative: behind it).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // z of the screen point is the distance in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Ray ScreenPointToRay(Vector2 screen) const;
};

}  // namespace engine
