/*
 * Flies a volley's arrows and reports their hits. InitializeData must come first: it sets the
 * skill, the caster and the flag FixedUpdate waits for. From then on each physics step moves the
 * arrows, while HittetAll skips the flight.
 */
#include "combat/skills/areas/MultipleArrowBehaviour.h"

#include <algorithm>

#include "combat/skills/SkillController.h"
#include "combat/skills/areas/TargetFollowerBehaviour.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/world/Physics.h"
#include "world/units/MainPlayer.h"

namespace game {

void MultipleArrowBehaviour::InitializeData(const SkillData& skill, UnitBase* caster) {
    _skill = &skill;
    _caster = caster;
    _flying = true;
    // Looked up only while unset, so a mask given beforehand stays.
    if (_unitLayer == 0) {
        _unitLayer = ProjectileObstacleLayers();
    }
}

void MultipleArrowBehaviour::HittetAll(UnitBase& unit) {
    SkillController* skills = SkillController::instance();
    if (skills == nullptr || _skill == nullptr) {
        return;
    }
    // One message per arrow: five arrows send five hits on the same unit.
    for (std::size_t i = 0; i < _arrows.size(); ++i) {
        skills->SendSkill(*_skill, vnet::MagicOpCodes::MAGIC_EFFECTING, unit.SocketID, {}, strSkillKey);
    }
}

void MultipleArrowBehaviour::FixedUpdate() {
    if (!_flying) {
        return;
    }
    const float dt = engine::Time::fixedDeltaTime();
    MainPlayer* me = MainPlayer::Instance();
    for (const auto& handle : _arrows) {
        engine::GameObject* arrow = handle.get();
        if (arrow == nullptr || !arrow->activeSelf()) {
            continue;
        }
        engine::Transform& t = arrow->transform();
        const float length = Speed * dt;
        const engine::Vector3 step = t.forward() * std::max(length, _minStep);
        engine::RaycastHit hit;
        // The ray reaches twice the step, and at least 1 unit, so a fast arrow cannot jump over a
        // collider. At speed 50 and a 0.02 s step, the arrow moves 1 and looks 2 ahead.
        if (engine::Physics::Raycast({t.position(), t.forward()}, hit, std::max(2.0f * length, 1.0f),
                                     _unitLayer, engine::TriggerQuery::Ignore)) {
            UnitBase* unit = UnitOfCollider(hit.collider->gameObject());
            if (unit != nullptr && me != nullptr && me->IsEnemy(unit)) {
                SkillController* skills = SkillController::instance();
                // Volleys of other casters are only shown; their arrows vanish without a message.
                if (_caster.get() == me && skills != nullptr && _skill != nullptr) {
                    skills->SendSkill(*_skill, vnet::MagicOpCodes::MAGIC_EFFECTING, unit->SocketID, {},
                                      strSkillKey);
                }
                // An inactive arrow is skipped above, so each hits once.
                arrow->SetActive(false);
                continue;
            }
        }
        t.SetPosition(t.position() + step);
    }
}

void MultipleArrowBehaviour::OnDestroy() {
    for (const auto& handle : _arrows) {
        if (engine::GameObject* arrow = handle.get()) {
            engine::Destroy(arrow);
        }
    }
}

}  // namespace game
