/*
 * Flies a projectile to a unit, one physics step at a time. SetFollowData has to run first,
 * because it stores the units, the aim point and the layer mask that FixedUpdate reads and raises
 * the flag without which FixedUpdate returns at once. A flight ends in one of two ways. A lost
 * target or a stopping hit sets _finished and destroys the object, while reaching the aim point
 * only clears _following and calls the attach callback.
 */
#include "combat/skills/areas/TargetFollowerBehaviour.h"

#include <algorithm>

#include "combat/skills/SkillController.h"
#include "core/game/GameController.h"
#include "engine/Engine.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/world/Physics.h"
#include "world/units/MainPlayer.h"
#include "world/zone/WorldLayers.h"

namespace game {

UnitBase* UnitOfCollider(engine::GameObject& object) {
    // The walk starts at the object itself, so a unit on the collider's own object wins over one
    // higher up.
    for (engine::GameObject* o = &object; o != nullptr; o = o->parent()) {
        if (auto* unit = o->GetComponent<UnitBase>()) {
            return unit;
        }
    }
    return object.GetComponentInChildren<UnitBase>();
}

int ProjectileObstacleLayers() {
    GameController* game = GameController::instance();
    // Zero counts as not set: an empty mask would let projectiles pass through everything.
    if (game != nullptr && game->UnitObstacleLayers != 0) {
        return game->UnitObstacleLayers;
    }
    return LayerBit(WorldLayers::Wall) | LayerBit(WorldLayers::Unit) | LayerBit(WorldLayers::Npc);
}

void TargetFollowerBehaviour::SetFollowData(const SkillData& data, UnitBase* caster, UnitBase* target,
                                            float speed, std::string impactFX,
                                            std::function<void(UnitBase*)> onAttached) {
    skill = &data;
    Caster = caster;
    Target = target;
    Speed = speed;
    _impactFX = std::move(impactFX);
    _onAttached = std::move(onAttached);
    _following = true;
    UnitObstacleLayers = ProjectileObstacleLayers();
    if (target == nullptr) {
        engine::Destroy(&gameObject(), kNoTargetSeconds);
        return;
    }
    engine::GameObject* hips = target->_fxTransformBehaviour
                                   ? &target->_fxTransformBehaviour->GetTransform(FXTransformType::Hips)
                                   : &target->gameObject();
    _aimPoint = hips;
}

void TargetFollowerBehaviour::FixedUpdate() {
    if (!_following || _finished) {
        return;
    }
    UnitBase* target = Target.get();
    engine::GameObject* aim = _aimPoint.get();
    if (target == nullptr || aim == nullptr) {
        _finished = true;
        engine::Destroy(&gameObject());
        return;
    }
    engine::Transform& t = transform();
    const float dt = engine::Time::fixedDeltaTime();
    const engine::Vector3 goal = aim->transform().position();
    const engine::Vector3 to = goal - t.position();
    if (to.sqrMagnitude() > 1e-8f) {
        t.SetRotation(engine::Quaternion::LookRotation(to.normalized()));
    }
    // Never past the aim point, so a fast projectile does not swing around it.
    const float step = std::min(std::max(minMoveDistance, Speed * dt), to.magnitude());
    // The rotation was just set towards the goal, so forward is the way to it. At speed 25 and a
    // 0.02 s step the move is 0.5, but with 0.3 left it is 0.3.
    t.SetPosition(t.position() + t.forward() * step);

    engine::RaycastHit hit;
    const engine::Ray ray{t.position(), t.forward()};
    // The probe reaches two steps ahead and at least 1 unit: speed 50 at 0.02 s gives 2, speed 10
    // gives 0.4 and is raised to 1.
    if (engine::Physics::SphereCast(ray, detectionRadius, hit, std::max(2.0f * Speed * dt, 1.0f),
                                    UnitObstacleLayers, engine::TriggerQuery::Ignore)) {
        UnitBase* unit = UnitOfCollider(hit.collider->gameObject());
        MainPlayer* me = MainPlayer::Instance();
        const bool enemy = unit != nullptr && me != nullptr && me->IsEnemy(unit);
        // A collider without a unit is scenery and stops the flight; a unit that is not an enemy
        // does not.
        if (unit == nullptr || enemy) {
            if (enemy) {
                SkillController* skills = SkillController::instance();
                // An enemy is found only when me is not null, so a caster that is gone can't match
                // here.
                if (Caster.get() == me && skills != nullptr && skill != nullptr) {
                    skills->SendSkill(*skill, vnet::MagicOpCodes::MAGIC_EFFECTING, unit->SocketID, {},
                                      strSkillKey);
                }
            } else if (!_impactFX.empty() && engine::Templates::IsRegistered(_impactFX)) {
                engine::GameObject* impact = engine::Templates::Instantiate(_impactFX);
                impact->transform().SetPosition(hit.point);
                engine::Destroy(impact, kImpactSeconds);
            }
            _finished = true;
            engine::Destroy(&gameObject());
            return;
        }
    }
    if ((goal - t.position()).sqrMagnitude() <= attachDistance * attachDistance) {
        // Clearing the flag makes later steps return early, so the callback runs once per
        // SetFollowData; the object itself is not destroyed here.
        _following = false;
        if (_onAttached) {
            _onAttached(target);
        }
    }
}

}  // namespace game
