/*
 * Flies the fairy out by tween and home by per-frame steps. MoveToTarget detaches it and tweens it
 * to a fixed point, while MoveBackDefaultPosition only sets _returning, and Update then chases the
 * mount until Dock re-attaches it. The return is stepped because the mount can move during the
 * flight.
 */
#include "world/interact/FairyBehaviour.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Tween.h"

namespace game {

void FairyBehaviour::Start() {
    if (!_mainParent) {
        _mainParent = engine::Handle<engine::GameObject>(gameObject().parent());
    }
    if (!_animator) {
        _animator = engine::Handle<engine::Animator>(GetComponentInChildren<engine::Animator>(true));
    }
}

void FairyBehaviour::TurnToward(engine::Vector3 point) {
    engine::Transform& t = transform();
    const engine::Vector3 direction = point - t.position();
    // A point this close gives no usable direction to face, so the rotation is left alone.
    if (direction.magnitude() < 1e-4f) {
        return;
    }
    const engine::Quaternion from = t.rotation();
    const engine::Quaternion to = engine::Quaternion::LookRotation(direction.normalized());
    engine::Tweens::Float(0.0f, 1.0f, kTurnSeconds, [this, from, to](float k) {
        transform().SetRotation(engine::Quaternion::Slerp(from, to, k));
    }).SetTarget(engine::TweenTarget(transform()));
}

void FairyBehaviour::MoveToTarget(engine::Vector3 target, std::function<void()> onComplete) {
    // Otherwise Update would keep pulling the fairy home during the outward flight.
    _returning = false;
    gameObject().SetParent(nullptr, true);
    // Must come before TurnToward, whose new tween has the same target and would be killed as
    // well.
    engine::Tweens::KillTweensOf(engine::TweenTarget(transform()));
    TurnToward(target);
    // Constant speed whatever the distance: 30 units take 2 seconds.
    const float seconds = engine::Vector3::Distance(transform().position(), target) / kSpeed;
    engine::Tweens::Move(transform(), target, seconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete([done = std::move(onComplete)] {
            if (done) {
                done();
            }
        });
}

void FairyBehaviour::MoveBackDefaultPosition() {
    _returning = true;
    if (engine::GameObject* mount = _mainParent.get()) {
        TurnToward(mount->transform().position());
    }
}

void FairyBehaviour::Dock(engine::GameObject& mount) {
    gameObject().SetParent(&mount, false);
    transform().SetLocalRotation(engine::Quaternion::identity());
    transform().SetLocalPosition({});
    _returning = false;
}

void FairyBehaviour::ResetFairy() {
    // Stops a running flight first, so it cannot move the fairy again after docking.
    engine::Tweens::KillTweensOf(engine::TweenTarget(transform()));
    if (engine::GameObject* mount = _mainParent.get()) {
        Dock(*mount);
    }
    _returning = false;
}

void FairyBehaviour::Update() {
    if (!_returning) {
        return;
    }
    engine::GameObject* mount = _mainParent.get();
    // With no mount to return to, the fairy object is destroyed.
    if (mount == nullptr || mount->destroyPending()) {
        engine::Destroy(&gameObject());
        _returning = false;
        return;
    }
    const engine::Vector3 home = mount->transform().position();
    transform().SetPosition(
        engine::Vector3::MoveTowards(transform().position(), home, kSpeed * engine::Time::deltaTime()));
    // Close enough counts as home; Dock then snaps it to the mount's exact position and rotation.
    if (engine::Vector3::Distance(transform().position(), home) <= kHomeDistance) {
        Dock(*mount);
    }
}

}  // namespace game
