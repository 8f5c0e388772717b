// The fairy model worn on the local player's equipment: it can fly to a point and back to the
// mount point it hangs from, which it takes as its parent when it starts.
#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/world/Animator.h"

namespace game {

class FairyBehaviour : public engine::Component {
public:
    static constexpr float kSpeed = 15.0f;
    static constexpr float kTurnSeconds = 0.2f;
    static constexpr float kHomeDistance = 0.2f;

    engine::Handle<engine::Animator> _animator;
    engine::Handle<engine::GameObject> _mainParent;
    bool _returning = false;

    void MoveToTarget(engine::Vector3 target, std::function<void()> onComplete);
    void MoveBackDefaultPosition();
    void ResetFairy();

protected:
    void Start() override;
    void Update() override;

private:
    void TurnToward(engine::Vector3 point);
    void Dock(engine::GameObject& mount);
};

}  // namespace game
