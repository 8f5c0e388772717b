// Tweens: animate a value through a setter over time with an easing curve.
#pragma once

#include "engine/Object.h"

namespace engine {

class TweenManager {
public:
    void Update(float dt, float unscaledDt) {}
    void KillAllOf(ObjectId target) {}
};

}  // namespace engine
