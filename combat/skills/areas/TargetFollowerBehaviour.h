// A homing projectile: it flies to its target's hips on the physics step, stops on the first
// obstacle or enemy in its way and reports the hit of a local player's skill, so the game server
// decides the damage. Another player's projectiles are only drawn.
#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace game {

struct SkillData;
class UnitBase;

class TargetFollowerBehaviour : public engine::Component {
public:
    static constexpr float kNoTargetSeconds = 0.25f;
    static constexpr float kImpactSeconds = 3.0f;

    float Speed = 25.0f;
    float minMoveDistance = 0.01f;
    float detectionRadius = 0.2f;
    float attachDistance = 0.5f;
    engine::Handle<UnitBase> Target;
    engine::Handle<UnitBase> Caster;
    const SkillData* skill = nullptr;
    int UnitObstacleLayers = 0;
    std::string strSkillKey;

    void SetFollowData(const SkillData& data, UnitBase* caster, UnitBase* target, float speed,
                       std::string impactFX, std::function<void(UnitBase*)> onAttached);
    void FixedUpdate() override;
    bool Finished() const { return _finished; }
    bool Following() const { return _following; }

private:
    std::function<void(UnitBase*)> _onAttached;
    engine::Handle<engine::GameObject> _aimPoint;
    std::string _impactFX;
    bool _finished = false;
    bool _following = false;
};

// The unit a collider belongs to: among its parents first, then among its children.
UnitBase* UnitOfCollider(engine::GameObject& object);
// The layers a projectile stops on: the game's own setting, else walls and units.
int ProjectileObstacleLayers();

}  // namespace game
