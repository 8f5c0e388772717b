// Moves an object back and forth and turns it, for ever, from its first frame.
#pragma once

#include "engine/Component.h"
#include "engine/Ease.h"
#include "engine/Math.h"
#include "engine/Tween.h"

namespace game {

class MovingAndRotation : public engine::Component {
public:
    engine::Vector3 _targetPos;
    // Seconds of one move.
    float _moveSpeed = 5.f;
    engine::Ease _moveEase = engine::Ease::Linear;
    // Degrees added around the local axes in one turn.
    engine::Vector3 _targetRot;
    // Seconds of one turn.
    float _rotSpeed = 0.f;
    engine::Ease _rotEase = engine::Ease::Linear;
    engine::LoopType _loopType = engine::LoopType::Restart;

protected:
    void Start() override;
};

}  // namespace game
