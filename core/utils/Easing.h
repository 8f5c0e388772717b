// Easing curves for hand-written animations (effects, interface motion), on the tween engine's
// curves (engine/Ease.h):
// f(start, end, t, d) with t running from 0 to 1; d shapes the elastic curves.
#pragma once

namespace game {

enum class EaseType {
    EaseInCubic = 0,
    EaseOutCubic = 1,
    EaseInOutCubic = 2,
    EaseInOutElastic = 3,
    EaseInElastic = 4,
    EaseOutElastic = 5,
    EaseInExpo = 6,
    EaseOutExpo = 7,
    EaseInOutExpo = 8,
    Linear = 9,
};

using EasingFunction = float (*)(float start, float end, float t, float d);

class Easing {
public:
    static float EaseInCubic(float start, float end, float t, float d);
    static float EaseOutCubic(float start, float end, float t, float d);
    static float EaseInOutCubic(float start, float end, float t, float d);
    static float EaseInOutElastic(float start, float end, float t, float d);
    static float EaseInElastic(float start, float end, float t, float d);
    static float EaseOutElastic(float start, float end, float t, float d);
    // The exponential curves land exactly on start at t = 0 and on end at t = 1.
    static float EaseInExpo(float start, float end, float t, float d);
    static float EaseOutExpo(float start, float end, float t, float d);
    static float EaseInOutExpo(float start, float end, float t, float d);
    static float Linear(float start, float end, float t, float d);

    // The curve of the type, or null for a value outside the enumeration.
    static EasingFunction GetEasingFunction(EaseType type);
};

}  // namespace game
