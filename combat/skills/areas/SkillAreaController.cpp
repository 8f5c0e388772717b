/*
 * Draws the aiming circles of an area skill and keeps them up to date: the base circle sits at the
 * player, the mini circle where the skill will land. ShowSkillArea sets the skill and LateUpdate
 * then places both circles each frame from Direction and Percent. TargetPosiiton reads the result.
 */
#include "combat/skills/areas/SkillAreaController.h"

#include "combat/skills/SkillData.h"
#include "engine/Time.h"
#include "engine/world/Camera.h"
#include "world/camera/SmoothLookAt.h"
#include "world/units/MainPlayer.h"

namespace game {

void SkillAreaController::InitializeInstance() {
    // May be null this early; LateUpdate looks again.
    _mainPlayer = MainPlayer::Instance();
    transform().SetLocalRotation(engine::Quaternion::identity());
    transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
    gameObject().SetActive(false);
}

void SkillAreaController::ShowSkillArea(const SkillData& skill) {
    // Only the pointer is kept, so the record must live until HideSkillArea.
    _skill = &skill;
    if (engine::GameObject* base = _baseCircle.get()) {
        // Scale is a diameter: a Radius of 5 gives 10.
        const float d = 2.0f * skill.Radius;
        base->transform().SetLocalScale({d, d, d});
    }
    if (engine::GameObject* mini = _miniCircle.get()) {
        const float d = 2.0f * skill.EffectRadius;
        mini->transform().SetLocalScale({d, d, d});
    }
    gameObject().SetActive(true);
    // Placed at once, so a skill used in the frame it is shown lands where it is aimed.
    LateUpdate();
}

void SkillAreaController::HideSkillArea() {
    _skill = nullptr;
    gameObject().SetActive(false);
}

engine::Vector3 SkillAreaController::TargetPosiiton() const {
    const engine::GameObject* mini = _miniCircle.get();
    return mini != nullptr ? mini->transform().position() : transform().position();
}

void SkillAreaController::LateUpdate() {
    if (_skill == nullptr) {
        return;
    }
    MainPlayer* me = _mainPlayer ? _mainPlayer.get() : MainPlayer::Instance();
    _mainPlayer = me;
    engine::GameObject* base = _baseCircle.get();
    engine::GameObject* mini = _miniCircle.get();
    if (me == nullptr || base == nullptr || mini == nullptr) {
        return;
    }
    if (engine::GameObject* spin = _rotationTransform.get()) {
        // _rotationSpeed is in turns per second: 0.5 turns the circle 180 degrees each second.
        const float degrees = engine::Time::deltaTime() * 360.0f * _rotationSpeed;
        spin->transform().SetLocalRotation(spin->transform().localRotation() *
                                           engine::Quaternion::AngleAxis(degrees, {0.0f, 0.0f, 1.0f}));
    }
    const engine::Vector3 at = me->transform().position();
    base->transform().SetPosition(at);
    engine::Vector3 local = base->transform().localPosition();
    local.y = at.y;
    base->transform().SetLocalPosition(local);

    engine::Vector3 forward{0.0f, 0.0f, 1.0f};
    if (const engine::Camera* camera = engine::Camera::main()) {
        forward = camera->transform().forward();
    }
    // Only the camera's heading counts. Looking straight down leaves no heading, and the world's
    // axes are used.
    forward.y = 0.0f;
    const engine::Quaternion yaw = forward.sqrMagnitude() > 1e-8f
                                       ? engine::Quaternion::LookRotation(forward.normalized())
                                       : engine::Quaternion::identity();
    const engine::Vector3 aim = yaw * engine::Vector3{Direction.x, 0.0f, Direction.z};
    // With Direction at zero the mini circle keeps its last heading.
    if (aim.sqrMagnitude() > 1e-10f) {
        mini->transform().SetRotation(engine::Quaternion::LookRotation(aim.normalized()));
    }
    // A Percent of 0.5 with a Radius of 10 puts the mini circle 5 units out. This needs the
    // rotation set just above.
    const float p = Percent <= 0.0f ? kMinimumPercent : Percent;
    mini->transform().SetPosition(base->transform().position() +
                                  mini->transform().forward() * (p * _skill->Radius));

    // Small sideways input only aims; beyond the threshold it also turns the camera.
    if (Direction.x < -kCameraTurnThreshold || Direction.x > kCameraTurnThreshold) {
        if (SmoothLookAt* camera = SmoothLookAt::instance()) {
            camera->IncreaseXDeg(Direction.x * kCameraTurnSpeed);
        }
    }
}

}  // namespace game
