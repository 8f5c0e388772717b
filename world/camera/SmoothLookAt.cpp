/*
 * Places the world camera after the frame's ordinary updates. Update finds a target by tag
 * whenever there is none; LateUpdate adds stick input to the angles, applies the wheel to the
 * desired distance, tests the line to that spot for walls, and eases the current distance before
 * writing the transform. The billboards are turned last, with the same rotation.
 */
#include "world/camera/SmoothLookAt.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Tags.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "world/camera/Billboards.h"
#include "world/camera/Joystick.h"

namespace game {

void SmoothLookAt::RotateAngleX(float degrees) {
    if (rotating) {
        return;
    }
    // The tween writes absolute yaw values, so LateUpdate ignores the stick while this flag is
    // set; otherwise the two would fight over xDeg.
    rotating = true;
    const float from = xDeg;
    // The callbacks hold a handle rather than a raw pointer, so they do nothing once the camera is
    // gone.
    engine::Handle<SmoothLookAt> self(this);
    engine::Tweens::Float(from, from + degrees, 0.5f,
                          [self](float v) {
                              if (SmoothLookAt* s = self.get()) {
                                  s->xDeg = v;
                              }
                          })
        .SetEase(engine::Ease::Linear)
        .SetTarget(*this)
        .OnComplete([self] {
            if (SmoothLookAt* s = self.get()) {
                s->rotating = false;
            }
        });
}

void SmoothLookAt::IncreaseXDeg(float speed) {
    xDeg += engine::Time::deltaTime() * speed;
}

void SmoothLookAt::IncreaseYDeg(float speed) {
    yDeg += engine::Time::deltaTime() * speed;
}

void SmoothLookAt::YToDefault(float) {
    yDeg = 30.0f;
}

void SmoothLookAt::Start() {
    xDeg = transform().rotation().eulerAngles().x;
    // All three distances start equal, so the first frame does not ease in from zero.
    currentDistance = desiredDistance = correctedDistance = distance;
    yDeg = 30.0f;
}

void SmoothLookAt::Update() {
    if (!target) {
        if (engine::GameObject* found = engine::FindGameObjectWithTag(kTargetTag)) {
            target = engine::Handle<engine::GameObject>(found);
        }
    }
}

void SmoothLookAt::LateUpdate() {
    engine::GameObject* t = target.get();
    if (t == nullptr) {
        return;
    }
    const float dt = engine::Time::deltaTime();
    if (const Joystick* stick = m_joystick.get()) {
        const engine::Vector2 dir = stick->Direction();
        if (dir.sqrMagnitude() > 0.0f && !rotating) {
            if (allowMouseInputX) {
                xDeg += dir.x * xSpeed * dt;
            }
            if (allowMouseInputY) {
                yDeg -= dir.y * ySpeed * dt;
            }
        }
    }
    // Wrapping comes before the clamp: with the default limits 370 becomes 10, where the clamp
    // alone would give 80.
    if (yDeg < -360.0f) {
        yDeg += 360.0f;
    }
    if (yDeg > 360.0f) {
        yDeg -= 360.0f;
    }
    yDeg = std::clamp(yDeg, yMinLimit, yMaxLimit);
    const engine::Quaternion rotation = engine::Quaternion::Euler(yDeg, xDeg, 0.0f);

    const float wheel = engine::Input::GetAxis("Mouse ScrollWheel");
    // The step grows with the distance, so zooming is finer close up: wheel 0.1, dt 0.02, rate 40
    // and distance 12 move it by 0.96.
    desiredDistance -= wheel * dt * zoomRate * std::fabs(desiredDistance);
    desiredDistance = std::clamp(desiredDistance, minDistance, maxDistance);
    correctedDistance = desiredDistance;

    const engine::Vector3 look = t->transform().position() + engine::Vector3{0.0f, targetHeight, 0.0f};
    const engine::Vector3 forward = rotation * engine::Vector3::forward();
    const engine::Vector3 wanted = look - forward * desiredDistance;

    // The share of the gap closed this frame: dt 0.02 gives 0.1. The cap at 1 keeps a long frame
    // from overshooting.
    const float smoothing = std::clamp(dt * zoomDampening, 0.0f, 1.0f);
    float next;
    engine::RaycastHit hit;
    // Tested to the desired spot, not the current one, so a wall still counts while the camera is
    // pulled in.
    if (engine::Physics::Linecast(look, wanted, hit, collisionLayers, engine::TriggerQuery::Ignore)) {
        correctedDistance = (look - hit.point).magnitude() - offsetFromWall;
        // A wall pulls the camera in at once; it lets go of it gently.
        next = correctedDistance > currentDistance
                   ? currentDistance + (correctedDistance - currentDistance) * smoothing
                   : correctedDistance;
    } else {
        next = currentDistance + (correctedDistance - currentDistance) * smoothing;
    }
    currentDistance = std::clamp(next, minDistance, maxDistance);

    transform().SetRotation(rotation);
    transform().SetPosition(look - forward * currentDistance);

    // Dead handles go first, because the loop dereferences the rest without a check.
    std::erase_if(m_LookCams, [](const auto& h) { return !h; });
    for (const auto& billboard : m_LookCams) {
        billboard->transform().SetRotation(rotation);
    }
}

}  // namespace game
