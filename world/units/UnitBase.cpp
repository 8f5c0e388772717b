/*
 * Moves, turns and labels a unit each frame and applies what the server and the player's taps do
 * to it. UpdateManuel turns before it walks, so a direction that Move stores in
 * _targetRotationForward is used for turning from the next frame on. Walking, turning and
 * distances work on the ground plane, while Snap supplies the height. Health of 0 or less stops
 * both walking and turning.
 */
#include "world/units/UnitBase.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/world/Physics.h"
#include "engine/world/Renderer.h"
#include "net/Packets.h"
#include "world/units/MainPlayer.h"
#include "world/units/Npc.h"
#include "world/units/PlayerBase.h"
#include "world/units/UnitController.h"
#include "world/units/UnitEffects.h"

namespace game {

namespace {

// This is the square of kDirectionEpsilon, so both tests treat vectors shorter than 0.00001 as
// zero.
constexpr float kZeroSquared = 1e-10f;
constexpr float kDirectionEpsilon = 1e-5f;

engine::Vector3 Flat(engine::Vector3 v) {
    return {v.x, 0.0f, v.z};
}

// Very short vectors give zero instead of a division by almost nothing; callers read that zero as
// "no direction".
engine::Vector3 NormalizedOrZero(engine::Vector3 v) {
    const float length = v.magnitude();
    return length > kDirectionEpsilon ? v / length : engine::Vector3{};
}

// Without a UnitController the point is used as given, with its own height.
engine::Vector3 Snap(engine::Vector3 p) {
    UnitController* units = UnitController::instanceSafely();
    return units != nullptr ? units->GetZonePosition(p) : p;
}

}  // namespace

UnitBase::UnitBase() = default;
UnitBase::~UnitBase() = default;

void UnitBase::UpdateManuel() {
    UpdateRotation();
    Move();
    CheckNamePlateVisibility();
}

void UnitBase::Move() {
    if (iCurrentHealth.Value() <= 0) {
        return;
    }
    // No goal is set. The state change is reported only if the unit was walking, so a standing
    // unit does not repeat it each frame.
    if (_targetPosition.sqrMagnitude() < kZeroSquared) {
        if (IsMoving) {
            IsMoving = false;
            OnMovingStateChanged();
        }
        return;
    }
    engine::Transform& t = transform();
    const engine::Vector3 offset = Flat(_targetPosition - t.position());
    diff = offset.magnitude();
    // Clearing the goal makes the next frame take the branch above. The state change is reported
    // here even if the unit never set off, as with a goal only 0.3 away.
    if (diff <= kArrivalDistance) {
        _targetPosition = {};
        IsMoving = false;
        OnMovingStateChanged();
        return;
    }
    const engine::Vector3 direction = NormalizedOrZero(offset);
    _targetRotationForward = direction;
    // Never past the goal: a long frame would otherwise overshoot and turn back next frame.
    const float step = std::min((MoveSpeed.Value() + MoveDiffSpeed) * engine::Time::deltaTime(), diff);
    // The direction is flat, so the height comes from Snap alone. At speed 5 a frame of 0.02 s
    // moves the unit 0.1; a frame of 0.2 s would allow 1.0, but with 0.6 left it moves 0.6.
    t.SetPosition(Snap(t.position() + direction * step));
    // IsMoving is set before the callbacks, so overrides already see the new state.
    if (!IsMoving) {
        IsMoving = true;
        OnMovingStateChanged();
        OnMoveStarted();
    }
}

void UnitBase::UpdateRotation() {
    if (_targetRotationForward.sqrMagnitude() < kZeroSquared || iCurrentHealth.Value() <= 0) {
        return;
    }
    engine::Transform& t = transform();
    // The share of the remaining turn made in this frame: 0.02 s at speed 25 gives 0.5. From 0.04
    // s on it is clamped to 1 and the unit faces the goal at once.
    const float blend = engine::Mathf::Clamp01(engine::Time::deltaTime() * _rotationSpeed);
    const engine::Vector3 goal = Flat(_targetRotationForward);
    const engine::Vector3 forward = engine::Vector3::Lerp(t.forward(), goal, blend);
    // Halfway between two opposite directions the blend is zero and has no heading, so the old
    // rotation is kept.
    if (forward.sqrMagnitude() > kZeroSquared) {
        t.SetRotation(engine::Quaternion::LookRotation(forward));
    }
}

// Runs its distance test twice a second at most. The two limits keep a plate from flickering at
// the edge: it appears within 30 and goes beyond 50, so at 40 it stays as it was.
void UnitBase::CheckNamePlateVisibility() {
    const float now = static_cast<float>(engine::Time::time());
    if (now < _nextPlateCheck) {
        return;
    }
    _nextPlateCheck = now + kPlateCheckSeconds;
    MainPlayer* me = MainPlayer::Instance();
    if (me == nullptr) {
        return;
    }
    const float d = Distance(*me);
    if (NamePlateBehaviour.IsShown()) {
        if (d > kPlateHideDistance || !IsTargetable) {
            NamePlateBehaviour.Hide();
        }
    } else if (IsTargetable && d <= kPlateShowDistance) {
        NamePlateBehaviour.Show();
    }
}

// Zero health is the whole dead state here: IsDead, Move and UpdateRotation all read it.
void UnitBase::OnDead() {
    iCurrentHealth = 0;
}

void UnitBase::Warp(engine::Vector3 p) {
    const engine::Vector3 ground = Snap(p);
    engine::Collider* collider = _characterController.get();
    // A collider that was already off must stay off afterwards, so its state is remembered first.
    const bool wasEnabled = collider != nullptr && collider->enabled();
    if (wasEnabled) {
        collider->SetEnabled(false);
    }
    transform().SetPosition(ground);
    if (wasEnabled) {
        collider->SetEnabled(true);
    }
}

void UnitBase::LookTarget(UnitBase* unit) {
    if (unit != nullptr) {
        LookTarget(unit->GetPosition(), false);
    }
}

// Stores the direction for UpdateRotation to turn to over the next frames; immediate also applies
// it now. The stored vector can carry height, since GetPosition has y = 0, so it is flattened
// before a rotation is built from it.
void UnitBase::LookTarget(engine::Vector3 p, bool immediate) {
    const engine::Vector3 snapped = Snap(p);
    _targetRotationForward = NormalizedOrZero(snapped - GetPosition());
    if (immediate && _targetRotationForward.sqrMagnitude() > kZeroSquared) {
        const engine::Vector3 flat = Flat(_targetRotationForward);
        if (flat.sqrMagnitude() > kZeroSquared) {
            transform().SetRotation(engine::Quaternion::LookRotation(flat));
        }
    }
}

engine::Vector3 UnitBase::GetPosition() const {
    return Flat(transform().position());
}

float UnitBase::Distance(engine::Vector3 p) const {
    const engine::Vector3 here = transform().position();
    const float dx = here.x - p.x;
    const float dz = here.z - p.z;
    return std::sqrt(dx * dx + dz * dz);
}

float UnitBase::Distance(const UnitBase& unit) const {
    return Distance(unit.transform().position());
}

// Consumes a value from the reader only when it returns true, so on false the caller can still
// read the field's value itself.
bool UnitBase::ReadSharedStat(int32_t field, vnet::PacketReader& reader) {
    using F = vnet::FieldTypes;
    switch (field) {
        case F::MOVE_SPEED:
            MoveSpeed = reader.ReadFloat();
            return true;
        case F::MAX_HEALTH:
            iMaxHealth = reader.ReadInt();
            return true;
        case F::CURRENT_MANA:
            iCurrentMana = reader.ReadInt();
            return true;
        case F::MAX_MANA:
            iMaxMana = reader.ReadInt();
            return true;
        case F::LEVEL:
            bLevel = reader.ReadByte();
            return true;
        default:
            return false;
    }
}

void UnitBase::ReceivedUnitStats(vnet::PacketReader& reader) {
    using F = vnet::FieldTypes;
    const int32_t field = reader.ReadInt();
    if (ReadSharedStat(field, reader)) {
        return;
    }
    switch (field) {
        case F::CURRENT_HEALTH: {
            const int32_t old = iCurrentHealth.Value();
            const int32_t now = reader.ReadInt();
            iCurrentHealth = now;
            // Only the step from dead to alive counts as a revival: 0 to 120 calls OnRevived, 50
            // to 120 does not. A fall to 0 is just stored.
            if (old <= 0 && now >= 1) {
                OnRevived();
            }
            break;
        }
        case F::SCALE:
            if (IsPlayer()) {
                TweenScale(reader.ReadFloat());
            }
            break;
        case F::STAMD:
            if (auto* player = dynamic_cast<PlayerBase*>(this); player != nullptr && !isMainPlayer()) {
                player->SetSitDownAnimation(reader.ReadByte() == 1);
            }
            break;
        default:
            // Other fields carry values only the local player reads; theirs are left unread.
            break;
    }
}

void UnitBase::TweenScale(float scale) {
    engine::Tweens::LocalScale(transform(), {scale, scale, scale}, 0.7f);
}

void UnitBase::HitFX(WeaponFXType type) {
    MainPlayer* me = MainPlayer::Instance();
    if (me == nullptr || Distance(*me) > kHitFxDistance) {
        return;
    }
    engine::GameObject* parent = &gameObject();
    // The effect hangs on a body point if the unit has them, otherwise on the unit's own object.
    if (UnitFXTransformBehaviour* points = _fxTransformBehaviour.get()) {
        parent = &points->GetTransform(IsPlayer() ? FXTransformType::RandomBones : FXTransformType::Hips);
    }
    float scale = 1.0f;
    if (auto* npc = dynamic_cast<Npc*>(this)) {
        npc->PlayHitShaderFX();
        scale = npc->FXScaleMultiplier();
    }
    engine::GameObject* fx = UnitEffects::Spawn(UnitEffects::WeaponHit(type), parent);
    if (fx != nullptr) {
        // The local values are reset after parenting, so the effect sits exactly on its parent
        // point.
        fx->transform().SetLocalPosition({});
        fx->transform().SetLocalRotation(engine::Quaternion::identity());
        fx->transform().SetLocalScale({scale, scale, scale});
        engine::Destroy(fx, UnitEffects::kHitSeconds);
    }
}

void UnitBase::OnClicked() {
    MainPlayer* me = MainPlayer::Instance();
    if (me == nullptr) {
        return;
    }
    // Compares the start of the name only. Such units skip the checks below and can be selected
    // even when not targetable or dead.
    const bool guardian = strName.rfind("Keeper", 0) == 0 || strName.rfind("Warder", 0) == 0;
    if (!guardian) {
        if (!IsTargetable || (IsNPC() && !IsMonster())) {
            return;
        }
        if (IsDead() && me->IsEnemy(this)) {
            // A dead enemy is not selected. For a player the tap also turns off collision between
            // the two bodies, so the local player can walk through.
            if (IsPlayer()) {
                engine::Collider* mine = me->CharacterController();
                engine::Collider* theirs = CharacterController();
                if (mine != nullptr && theirs != nullptr) {
                    engine::Physics::IgnoreCollision(*mine, *theirs, true);
                }
            }
            return;
        }
    }
    me->SetSelectedTarget(this);
}

void UnitBase::OnDestroy() {
    // Clears the selection before the object is gone, so the local player does not keep a
    // destroyed target.
    if (MainPlayer* me = MainPlayer::Instance(); me != nullptr && me->SelectedTarget() == this) {
        me->SetSelectedTarget(nullptr);
    }
    if (!isMainPlayer()) {
        DestroyRendererMaterials();
    }
}

void UnitBase::DestroyRendererMaterials() {
    for (engine::Renderer* renderer : gameObject().GetComponentsInChildren<engine::Renderer>(true)) {
        renderer->materials().clear();
    }
}

}  // namespace game
