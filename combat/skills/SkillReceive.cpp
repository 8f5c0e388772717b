// The server's USE_MAGIC for every unit in view: other units' casts, every effect (the local
// player's own included, which waits for this echo), projectiles of others, cancellations and
// failures, extra success notices and cooldown resets.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "combat/skills/SkillController.h"
#include "combat/skills/SkillCooldownController.h"
#include "combat/skills/areas/MultipleArrowBehaviour.h"
#include "combat/skills/areas/TargetFollowerBehaviour.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "world/WorldServices.h"
#include "world/units/MainPlayer.h"
#include "world/units/UnitController.h"

namespace game {

namespace {

// A unit that was not found is never local, even when there is no main player to compare with.
bool IsLocal(const UnitBase* unit) {
    return unit != nullptr && unit == MainPlayer::Instance();
}

// The turn that carries the up axis onto `normal`.
engine::Quaternion UpTo(engine::Vector3 normal) {
    const engine::Vector3 up = engine::Vector3::up();
    // A normal of almost no length cannot be normalized, so it is taken as flat ground.
    const engine::Vector3 n = normal.sqrMagnitude() > 1e-8f ? normal.normalized() : up;
    const float dot = engine::Vector3::Dot(up, n);
    const engine::Vector3 axis = engine::Vector3::Cross(up, n);
    // Parallel vectors have no cross product to turn around. Pointing the same way needs no turn;
    // pointing straight down takes a half turn about x, which is as good as any level axis.
    if (axis.sqrMagnitude() < 1e-10f) {
        return dot >= 0.0f ? engine::Quaternion::identity()
                           : engine::Quaternion::AngleAxis(180.0f, {1, 0, 0});
    }
    // Rounding can push the dot just past 1, where acos gives NaN, hence the clamp. A dot of 0.5
    // gives 60 degrees.
    const float degrees = std::acos(std::clamp(dot, -1.0f, 1.0f)) * 57.29578f;
    return engine::Quaternion::AngleAxis(degrees, axis.normalized());
}

// A unit out of view still gets its id in the line, as in "[12,]".
std::string UnitLabel(int32_t id, const UnitBase* unit) {
    return fmt::format("[{0},{1}]", id, unit != nullptr ? unit->strName : std::string());
}

}  // namespace

// The first number decides the layout of the rest. A cooldown reset carries only a skill, a
// success notice a unit and then a skill, and the others skill, caster, target and position. The
// reads must keep that order, since each one moves the reader on.
void SkillController::ReceivedMagic(vnet::PacketReader& reader) {
    const int32_t op = reader.ReadInt();
    UnitController* units = UnitController::instance();
    if (op == static_cast<int32_t>(vnet::MagicOpCodes::MAGIC_COOLDOWN_RESET)) {
        const int32_t skillId = reader.ReadInt();
        if (SkillCooldownController* cooldowns = SkillCooldownController::instance()) {
            cooldowns->ResetCooldown(skillId);
        }
        return;
    }
    if (op == static_cast<int32_t>(vnet::MagicOpCodes::MAGIC_SUCCESS_EFFECTING)) {
        const int32_t unitId = reader.ReadInt();
        const int32_t skillId = reader.ReadInt();
        SkillData* skill = GetSkill(skillId);
        UnitBase* unit = units != nullptr ? units->GetUnit(unitId) : nullptr;
        if (skill != nullptr && unit != nullptr) {
            // The unit is passed as caster and target alike, so its sound plays only when the
            // notice concerns the local player.
            skill->TargetSuccessEffecting.SpawnOnUnit(unit, unit, true);
        }
        return;
    }
    const int32_t skillId = reader.ReadInt();
    const int32_t casterId = reader.ReadInt();
    const int32_t targetId = reader.ReadInt();
    const vnet::Vector3 p = reader.ReadVector3();
    const engine::Vector3 position{p.x, p.y, p.z};
    SkillData* skill = GetSkill(skillId);
    UnitBase* caster = units != nullptr ? units->GetUnit(casterId) : nullptr;
    UnitBase* target = units != nullptr ? units->GetUnit(targetId) : nullptr;
    // Compares ids, not units, and stands before the checks below, so the player's own packets are
    // written out even when the skill or the caster is unknown.
    if (casterId == LoggedSocketID && WorldServices::WriteAllChat) {
        const std::string_view name = vnet::NameOf(static_cast<vnet::MagicOpCodes>(op));
        const std::string text =
            fmt::format("[{0} - {1}] Caster:{2} - target:{3} - Skill:{4} - TargetPos:{5}", name, skillId,
                        UnitLabel(casterId, caster), UnitLabel(targetId, target), skillId,
                        fmt::format("({:.2f}, {:.2f}, {:.2f})", position.x, position.y, position.z));
        WorldServices::WriteAllChat(fmt::format("{0} :  {1}", engine::Time::time(), text));
    }
    // The target may be null from here on, the skill and caster may not. The bound on op matters
    // because the default branch below would treat any unknown code as a failed cast.
    if (skill == nullptr || caster == nullptr || op < 0 || op > 5) {
        return;
    }
    switch (static_cast<vnet::MagicOpCodes>(op)) {
        case vnet::MagicOpCodes::MAGIC_CASTING:
            ReceivedCasting(*skill, *caster, target, position);
            break;
        case vnet::MagicOpCodes::MAGIC_EFFECTING:
            ReceivedEffecting(*skill, *caster, target, position);
            break;
        case vnet::MagicOpCodes::MAGIC_FLYING:
            ReceivedFlying(*skill, *caster, target, position);
            break;
        default:
            ReceivedFailure(*skill, *caster);
            break;
    }
}

// Shows the start of another unit's cast: glow, animation and turn. The local player's own casting
// is skipped.
void SkillController::ReceivedCasting(SkillData& skill, UnitBase& caster, UnitBase* target,
                                      engine::Vector3 position) {
    if (IsLocal(&caster)) {
        return;
    }
    engine::GameObject* fx = HideCastFX ? nullptr : skill.CasterFX.SpawnOnUnit(&caster, &caster, true);
    if (auto* player = dynamic_cast<PlayerBase*>(&caster)) {
        if (!skill.AnimationName.empty()) {
            if (skill.CastTime > 0.0f) {
                player->SkillCastTime = skill.CastTime;
            }
            if (PlayerAnimationController* animation = player->PlayerAnimationController()) {
                animation->PlayAnimation(skill.AnimationName);
            }
        }
        // Handing the glow to the player lets DestroyAllCastingFX remove it when the cast takes
        // effect or fails, ahead of its own timer.
        player->AddCastingFX(fx);
    }
    // A self-cast keeps its facing. For area skills a position of practically zero counts as no
    // position, so the caster does not swing towards the world's origin.
    if (target != nullptr && target != &caster) {
        caster.LookTarget(target);
    } else if (skill.IsAreaTarget() && position.sqrMagnitude() >= 1e-10f) {
        caster.LookTarget(position, false);
    }
}

// Shows a cast taking effect, for the local player as well. It first settles the caster's pose,
// then picks one of three ways: an effect on the ground, a single effect on the target, or the
// full set on caster and target.
void SkillController::ReceivedEffecting(SkillData& skill, UnitBase& caster, UnitBase* target,
                                        engine::Vector3 position) {
    if (auto* player = dynamic_cast<PlayerBase*>(&caster)) {
        // An instant skill plays its animation now; one with a cast time only has its casting glow
        // cleared.
        if (skill.CastTime <= 0.0f) {
            if (!skill.AnimationName.empty()) {
                if (PlayerAnimationController* animation = player->PlayerAnimationController()) {
                    animation->PlayAnimation(skill.AnimationName);
                }
            }
            const bool aimsAtUnit =
                skill.TargetType == TargetType::Enemy || skill.TargetType == TargetType::Friend;
            if (aimsAtUnit && target != nullptr) {
                caster.LookTarget(target);
            }
        } else {
            player->DestroyAllCastingFX();
        }
    }
    // An Enemy skill with an EffectRadius of 3 lands on the ground although it is aimed at a unit,
    // while AllPartyFriends, an area by IsAreaTarget, goes on to the unit effects below.
    const bool ground = (skill.IsAreaTarget() && !skill.IsAllPartyTarget()) ||
                        (skill.TargetType == TargetType::Enemy && skill.EffectRadius > 0.0f);
    if (ground) {
        UnitController* units = UnitController::instance();
        const engine::Vector3 at = units != nullptr ? units->GetZonePosition(position) : position;
        // SpawnAtPosition sets the object upright, so the tilt to the slope has to follow it. The
        // normal is looked up only if an effect was made.
        if (engine::GameObject* fx = skill.TargetFX.SpawnAtPosition(&caster, at, true)) {
            const engine::Vector3 normal =
                units != nullptr ? units->GetZonePositionNormal(position) : engine::Vector3::up();
            fx->transform().SetRotation(UpTo(normal));
        }
        return;
    }
    if (target == nullptr) {
        return;
    }
    // Exactly one effect is shown: the caster's when the skill lands on the caster, otherwise the
    // target's. The hand trail is left out as well.
    if (skill.ShowTargetFxOnlyTarget) {
        const SkillFXData& only = target == &caster ? skill.CasterFX : skill.TargetFX;
        only.SpawnOnUnit(&caster, target, true);
        return;
    }
    // With a cast time, CasterFX belongs to the casting stage, as in ReceivedCasting, so it is not
    // repeated here.
    if (skill.CastTime <= 0.0f) {
        skill.CasterFX.SpawnOnUnit(&caster, &caster, true);
    }
    skill.TargetFX.SpawnOnUnit(&caster, target, true);
    if (IsLocal(&caster)) {
        skill.CasterHandTrailFX.SpawnOnHands(&caster, &caster, true);
    }
}

void SkillController::ReceivedFlying(SkillData& skill, UnitBase& caster, UnitBase* target,
                                     engine::Vector3 position) {
    if (IsLocal(&caster)) {
        return;
    }
    // Must be set before the spawn: it lifts the distance limit in IsInViewRange, so a shot fired
    // from far away is still made. It stays set on the skill's record.
    skill.FlyFX.IsFlyFX = true;
    engine::GameObject* fly = skill.FlyFX.SpawnOnUnit(&caster, &caster, true);
    if (fly == nullptr) {
        return;
    }
    // The spawn hangs the projectile on the caster's attach point; detached, it no longer moves
    // along with the caster.
    fly->SetParent(nullptr, true);
    const bool aimsAtUnit = skill.TargetType == TargetType::Enemy || skill.TargetType == TargetType::Friend;
    if (aimsAtUnit && target != nullptr) {
        if (skill.ProjectileCount == 1) {
            auto* follower = fly->AddComponent<TargetFollowerBehaviour>();
            // The spawn also started a three-second timer on this object, so it may be gone before
            // the callback runs. The handle then gives null, where a plain pointer would dangle.
            engine::Handle<engine::GameObject> handle(fly);
            follower->SetFollowData(skill, &caster, target, skill.FlySpeed, skill.TargetFX.GetTemplate(),
                                    [handle](UnitBase*) {
                                        if (engine::GameObject* o = handle.get()) {
                                            engine::Destroy(o);
                                        }
                                    });
        } else if (auto* volley = fly->GetComponent<MultipleArrowBehaviour>()) {
            // Aims at the hips when the target has attach points, else at its own position. The
            // volley is turned before InitializeData is called.
            engine::Vector3 hips = target->transform().position();
            if (UnitFXTransformBehaviour* points = target->_fxTransformBehaviour.get()) {
                hips = points->GetTransform(FXTransformType::Hips).transform().position();
            }
            fly->transform().LookAt(hips);
            volley->InitializeData(skill, &caster);
        }
    } else if (skill.IsAreaTarget()) {
        const float distance = (position - fly->transform().position()).magnitude();
        // Constant speed turned into a duration: 50 units at a FlySpeed of 25 take 2 seconds. A
        // speed of zero gives no flight time instead of a division by zero.
        const float seconds = skill.FlySpeed > 0.0f ? distance / skill.FlySpeed : 0.0f;
        engine::Handle<engine::GameObject> handle(fly);
        engine::Tweens::Move(fly->transform(), position, seconds)
            .SetEase(engine::Ease::Linear)
            .OnComplete([handle] {
                if (engine::GameObject* o = handle.get()) {
                    engine::Destroy(o);
                }
            });
    }
}

// Undoes what a refused or cancelled cast has started. The first part touches the local player's
// own state, the second the casting effects and animation of whichever player cast.
void SkillController::ReceivedFailure(SkillData& skill, UnitBase& caster) {
    if (IsLocal(&caster)) {
        // Compares records by address, so the failure of one skill does not break off the cast of
        // another.
        if (_castingSkill == &skill && IsInCasting()) {
            CancelIfCasting(false);
        }
        if (skill.CastingType == 2 && DelayedEffectPending()) {
            // The timer is killed so the delayed effect does not fire after the refusal, and then
            // cleared so no stale timer is kept.
            _delayedEffectTimer.Kill();
            _delayedEffectTimer = {};
        }
        if (SkillCooldownController* cooldowns = SkillCooldownController::instance()) {
            cooldowns->CooldownCancel(skill);
        }
    }
    if (auto* player = dynamic_cast<PlayerBase*>(&caster)) {
        player->DestroyAllCastingFX();
        // Only a skill with both a cast time and an animation gets the cancel trigger; for an
        // instant skill just the casting effects are removed.
        if (!skill.AnimationName.empty() && skill.CastTime > 0.0f) {
            if (PlayerAnimationController* animation = player->PlayerAnimationController()) {
                animation->SetTrigger("SkillCancelled");
            }
        }
    }
}

}  // namespace game
