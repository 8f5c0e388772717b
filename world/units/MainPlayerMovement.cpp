// The local player's movement: the movement stick through the character controller, the walk to
// the selected target, the ground check and the move reports (opcode 30).
#include <cmath>

#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/world/Camera.h"
#include "engine/world/CharacterController.h"
#include "net/Packets.h"
#include "net/Vectors.h"
#include "world/camera/Joystick.h"
#include "world/support/GameSend.h"
#include "world/units/MainPlayer.h"
#include "world/units/UnitController.h"

namespace game {

namespace {

// Squared length, so anything shorter than 0.00001 counts as no direction, for the stick as well
// as for the turn towards a target.
constexpr float kStillSquared = 1e-10f;

float Now() {
    return static_cast<float>(engine::Time::time());
}

// Angle in degrees, 0 when either vector is too short to have a direction. The clamp matters
// because rounding can push the cosine of two parallel vectors just past 1, where acos gives NaN.
float AngleBetween(engine::Vector3 a, engine::Vector3 b) {
    const float ma = a.magnitude(), mb = b.magnitude();
    if (ma < engine::Mathf::Epsilon || mb < engine::Mathf::Epsilon) {
        return 0.0f;
    }
    const float c = std::clamp(engine::Vector3::Dot(a, b) / (ma * mb), -1.0f, 1.0f);
    return std::acos(c) * engine::Mathf::Rad2Deg;
}

vnet::Vector3 Wire(engine::Vector3 v) {
    return {v.x, v.y, v.z};
}

}  // namespace

void MainPlayer::Move() {
    IsMovingByJoystick = false;
    const float dt = engine::Time::deltaTime();
    engine::CharacterController* walker = Walker();
    // A constant fall every frame, before anything else moves the unit.
    if (walker != nullptr) {
        // Runs ahead of the early returns below, so a dead, casting or target-walking player still
        // falls. The fall speed stays at 9.81 units a second and does not build up: a frame of
        // 0.02 s drops 0.196.
        walker->Move({0.0f, -kGravity * dt, 0.0f});
    }
    const engine::Vector2 stick = _joystick ? _joystick->Direction() : engine::Vector2{};
    const bool steering = stick.sqrMagnitude() >= kStillSquared;
    // A deflected stick takes over from a walk to the target; otherwise the attack's chase would
    // hold the player for as long as the target stays out of reach.
    if (iCurrentHealth.Value() <= 0 || (moveToTarget && !steering)) {
        return;
    }
    if (Casting()) {
        // The stop is forced out once, on the frame the cast interrupts a run; after that IsMoving
        // is false and the stick is ignored until the cast ends.
        if (IsMoving) {
            IsMoving = false;
            SendMovePacket(true);
        }
        return;
    }
    float speed = MoveSpeed.Value();
    if (IsAdmin && engine::Input::GetKey(engine::KeyCode::G)) {
        speed = kAdminSpeed;
    }
    if (steering) {
        if (IsSitdown) {
            if (game::PlayerAnimationController* animation = PlayerAnimationController()) {
                animation->SetTrigger("SitToMove");
            }
            IsSitdown = false;
            SetSitDownAnimation(false);
        }
        moveToTarget = false;
        IsMovingByJoystick = true;
        BasicAttackToggle(false);
        // The stick is read relative to where the camera looks, on the ground plane.
        engine::Vector3 look{0.0f, 0.0f, 1.0f};
        if (const engine::Camera* camera = engine::Camera::main()) {
            look = camera->transform().forward();
        }
        look.y = 0.0f;
        const engine::Quaternion heading = engine::Quaternion::LookRotation(look);
        // Stick x goes to the camera's right and stick y to its forward. With the camera facing
        // +X, a stick of (0, 1) gives (1, 0, 0).
        const engine::Vector3 world = heading * engine::Vector3{stick.x, 0.0f, stick.y};
        // Must be read before the rotation is set, since the turn angle below compares the two
        // facings.
        const engine::Vector3 oldForward = transform().forward();
        transform().SetRotation(engine::Quaternion::LookRotation(world, engine::Vector3::up()));
        const engine::Vector3 forward = transform().forward();
        _targetRotationForward = forward;
        // The forward vector has unit length, so how far the stick is pushed does not change the
        // speed: 5 units a second over 0.02 s is a step of 0.1.
        const engine::Vector3 step = forward * (speed * dt);
        if (walker != nullptr) {
            walker->Move(step);
        } else {
            transform().Translate(step);
        }
        const float angle = AngleBetween(oldForward, forward);
        if (!IsMoving) {
            PlayClip("run");
            IsMoving = true;
        }
        CancelCast();
        // A turn of 30 degrees or more within one frame is reported at once, because the last
        // predicted point no longer fits; gentler turns wait for the report interval.
        SendMovePacket(angle >= kSharpTurnDegrees);
        SetAnimation(UnitAnimationState::RUN);
        return;
    }
    // The stick is centred here. A chase or a running basic attack keeps its own movement state,
    // so only a plain run is ended.
    if (!IsMoving || chasing || moveToTarget || BasicAttacStarted) {
        return;
    }
    SetAnimation(UnitAnimationState::IDLE);
    IsMoving = false;
    SendMovePacket(true);
}

// Leaves IsMoving alone and sends nothing; the stop report is left to a later Move() with the
// stick centred.
void MainPlayer::StopMove() {
    SetAnimation(UnitAnimationState::IDLE);
    moveToTarget = false;
}

// Unforced calls are dropped until MOVE_PACKET_SPEED has passed since the last report, forced or
// not. Callers set IsMoving first, since it is sent along and decides whether a point ahead is
// predicted.
void MainPlayer::SendMovePacket(bool force) {
    const float now = Now();
    if (!force && now < nextMovePacketTime) {
        return;
    }
    const engine::Vector3 p = transform().position();
    engine::Vector3 predicted = p;
    if (IsMoving) {
        // About one second ahead, or up to the first obstacle on the way.
        const engine::Vector3 forward = transform().forward();
        const float reach = MoveSpeed.Value();
        float d = reach;
        engine::RaycastHit hit;
        // The ray starts half a unit up to clear the ground at the feet. At speed 5 with a wall 3
        // units away, the predicted point lies 3 ahead instead of 5.
        if (reach > 0.0f && engine::Physics::Raycast({p + transform().up() * 0.5f, forward}, hit, reach,
                                                     _moveObstacleLayers, engine::TriggerQuery::Ignore)) {
            d = hit.distance;
        }
        predicted = p + forward * d;
    }
    if (game::PlayerAnimationController* animation = PlayerAnimationController()) {
        // Only RUN and IDLE are swapped to match IsMoving; any other animation state plays on.
        if (animation->CurrentState() == UnitAnimationState::RUN && !IsMoving) {
            animation->SetAnimationState(UnitAnimationState::IDLE);
        } else if (animation->CurrentState() == UnitAnimationState::IDLE && IsMoving) {
            animation->SetAnimationState(UnitAnimationState::RUN);
        }
    }
    GameSend::Send(vnet::Packets::MOVE, IsMoving, Wire(p), Wire(predicted));
    nextMovePacketTime = now + MOVE_PACKET_SPEED;
}

void MainPlayer::WalkToTarget() {
    if (!moveToTarget) {
        return;
    }
    UnitBase* target = SelectedTarget();
    if (target == nullptr || IsMovingByJoystick) {
        moveToTarget = false;
        IsMoving = false;
        SendMovePacket(true);
        return;
    }
    if (Distance(*target) < kTargetReachDistance) {
        IsMoving = false;
        SendMovePacket(true);
        SetAnimation(UnitAnimationState::IDLE);
        moveToTarget = false;
        return;
    }
    // Turning comes first because the step follows the unit's own forward.
    TurnTo(*target);
    const engine::Vector3 step = transform().forward() * (MoveSpeed.Value() * engine::Time::deltaTime());
    if (engine::CharacterController* walker = Walker()) {
        walker->Move(step);
    } else {
        transform().Translate(step);
    }
    if (!IsMoving) {
        PlayClip("run");
        IsMoving = true;
    }
    SetAnimation(UnitAnimationState::RUN);
    SendMovePacket(false);
}

void MainPlayer::TurnTo(const UnitBase& target) {
    engine::Vector3 to = target.transform().position() - transform().position();
    // Height is dropped so the player stays upright when the target stands higher or lower.
    // Directly above or below it no direction remains, and the old facing is kept.
    to.y = 0.0f;
    if (to.sqrMagnitude() < kStillSquared) {
        return;
    }
    transform().SetRotation(engine::Quaternion::LookRotation(to.normalized()));
    _targetRotationForward = transform().forward();
}

void MainPlayer::GroundCheck() {
    if (!IsInGame) {
        return;
    }
    const float now = Now();
    // A jump skips the check without moving the timer, so an overdue check runs on the first call
    // after landing.
    if (now < nextGroundCheckTime || IsJumping) {
        return;
    }
    UnitController* units = UnitController::instance();
    if (units != nullptr && !units->HasGround(transform().position()) && LocalPlayerServices::Town) {
        LocalPlayerServices::Town();
    }
    nextGroundCheckTime = now + kGroundCheckSeconds;
}

}  // namespace game
