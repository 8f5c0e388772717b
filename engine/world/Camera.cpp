/*
 * Converts between world points and screen pixels by way of camera space, where z is the depth
 * ahead, and picks the main camera. WorldToScreenPoint and ScreenToWorldPoint undo each other for
 * the same camera and screen size, and ScreenPointToRay builds on the latter.
 */
#include "engine/world/Camera.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/ui/Screen.h"

namespace engine {

// Searches all cameras on every call. Without a tagged one, the result depends on the order
// FindObjectsOfType gives.
Camera* Camera::main() {
    Engine* e = Engine::Current();
    if (!e) {
        return nullptr;
    }
    Camera* first = nullptr;
    for (Camera* c : e->FindObjectsOfType<Camera>()) {
        if (!c->isActiveAndEnabled()) {
            continue;
        }
        if (c->gameObject().tag() == "MainCamera") {
            return c;
        }
        if (!first) {
            first = c;
        }
    }
    return first;
}

float Camera::pixelWidth() const {
    return ui::Screen::width();
}
float Camera::pixelHeight() const {
    return ui::Screen::height();
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Transform& t = transform();
    Vector3 v = t.rotation().Inverse() * (world - t.position());
    const float w = pixelWidth(), h = pixelHeight();
    float nx, ny;
    if (orthographic) {
        // nx and ny run from -1 to 1 across the view. With orthographicSize 5, a v.y of 2.5 gives
        // ny 0.5, which is three quarters of the way up the screen.
        nx = v.x / (orthographicSize * aspect());
        ny = v.y / orthographicSize;
    } else {
        const float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
        // Points on the camera plane have no projection; push them to infinity rather than divide by 0.
        const float depth = std::fabs(v.z) < 1e-6f ? 1e-6f : v.z;
        nx = v.x / (depth * tanHalf * aspect());
        ny = v.y / (depth * tanHalf);
    }
    // Keeps the true depth. Behind a perspective camera x and y come out mirrored, so check the
    // sign of z before using them.
    return {(nx + 1.0f) * 0.5f * w, (ny + 1.0f) * 0.5f * h, v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const float nx = screen.x / pixelWidth() * 2.0f - 1.0f;
    const float ny = screen.y / pixelHeight() * 2.0f - 1.0f;
    Vector3 v;
    if (orthographic) {
        v = {nx * orthographicSize * aspect(), ny * orthographicSize, screen.z};
    } else {
        const float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
        // The view widens with depth, so at z 0 every pixel maps to the camera position.
        v = {nx * screen.z * tanHalf * aspect(), ny * screen.z * tanHalf, screen.z};
    }
    const Transform& t = transform();
    return t.position() + t.rotation() * v;
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    const Transform& t = transform();
    // Orthographic rays are parallel and differ in origin, starting on the near plane.
    if (orthographic) {
        Vector3 origin = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
        return {origin, t.forward()};
    }
    // Any positive depth gives the same direction; 0 would give none.
    Vector3 onNear = ScreenToWorldPoint({screen.x, screen.y, 1.0f});
    return {t.position(), (onNear - t.position()).normalized()};
}

}  // namespace engine
