/*
 * Computes a value between start and end for a given t. The cubic, exponential and linear curves
 * ignore d and share one scaling step, while the elastic ones derive a period and phase from d and
 * pass them to engine::ElasticWave. All have the same signature, so that GetEasingFunction can
 * return any of them as a plain function pointer.
 */
#include "core/utils/Easing.h"

#include <algorithm>

#include "engine/Ease.h"

namespace game {
namespace {

// The curves are the tween engine's; these functions only scale them from start to end.
float Along(float start, float end, engine::Ease ease, float t) {
    // The ease value is a share of the distance: 0.125 between 10 and 20 gives 11.25. An end below
    // start works the same way.
    return (end - start) * engine::EvaluateEase(ease, t) + start;
}

}  // namespace

float Easing::EaseInCubic(float start, float end, float t, float) {
    return Along(start, end, engine::Ease::InCubic, t);
}

float Easing::EaseOutCubic(float start, float end, float t, float) {
    return Along(start, end, engine::Ease::OutCubic, t);
}

float Easing::EaseInOutCubic(float start, float end, float t, float) {
    return Along(start, end, engine::Ease::InOutCubic, t);
}

float Easing::EaseInExpo(float start, float end, float t, float) {
    return Along(start, end, engine::Ease::InExpo, t);
}

float Easing::EaseOutExpo(float start, float end, float t, float) {
    return Along(start, end, engine::Ease::OutExpo, t);
}

float Easing::EaseInOutExpo(float start, float end, float t, float) {
    return Along(start, end, engine::Ease::InOutExpo, t);
}

float Easing::Linear(float start, float end, float t, float) {
    // Only this curve clamps t itself, so t = 1.5 gives end; the others pass t on unchanged.
    return Along(start, end, engine::Ease::Linear, std::clamp(t, 0.0f, 1.0f));
}

// The elastic curves take d into their period, phase and (all but the first half of the in-out
// curve) their decay; with d = 1 they are the tween engine's elastic eases.
float Easing::EaseOutElastic(float start, float end, float t, float d) {
    // Both ends return early, so they are exact whatever the wave gives there.
    if (t == 0.0f)
        return start;
    if (t == 1.0f)
        return end;
    float delta = end - start;
    float p = 0.3f * d;
    // d enters the phase twice, once through p: d = 1 gives p = 0.3 and q = 0.075, d = 2 gives 0.6
    // and 0.3.
    float q = 0.25f * p * d;
    return start + delta + delta * engine::ElasticWave(t, -10.0f * d, p, q);
}

float Easing::EaseInElastic(float start, float end, float t, float d) {
    if (t == 0.0f)
        return start;
    if (t == 1.0f)
        return end;
    float delta = end - start;
    float p = 0.3f * d;
    float q = 0.25f * p * d;
    // Mirrors the out curve: time runs from -1 to 0, the rate changes sign and the wave is taken
    // off start.
    return start - delta * engine::ElasticWave(t - 1.0f, 10.0f * d, p, q);
}

float Easing::EaseInOutElastic(float start, float end, float t, float d) {
    if (t == 0.0f)
        return start;
    // u runs from 0 to 2, one unit for each half, so t = 0.25 gives w = -0.5 in the first half and
    // t = 0.75 gives w = 0.5 in the second.
    float u = 2.0f * t;
    if (u == 2.0f)
        return end;
    float delta = end - start;
    float p = 0.3f * d;
    float q = 0.25f * p * d;
    float w = u - 1.0f;
    if (u < 1.0f)
        return start - 0.5f * delta * engine::ElasticWave(w, 10.0f, p, q);
    return start + delta + 0.5f * delta * engine::ElasticWave(w, -10.0f * d, p, q);
}

EasingFunction Easing::GetEasingFunction(EaseType type) {
    switch (type) {
        case EaseType::EaseInCubic:
            return &EaseInCubic;
        case EaseType::EaseOutCubic:
            return &EaseOutCubic;
        case EaseType::EaseInOutCubic:
            return &EaseInOutCubic;
        case EaseType::EaseInOutElastic:
            return &EaseInOutElastic;
        case EaseType::EaseInElastic:
            return &EaseInElastic;
        case EaseType::EaseOutElastic:
            return &EaseOutElastic;
        case EaseType::EaseInExpo:
            return &EaseInExpo;
        case EaseType::EaseOutExpo:
            return &EaseOutExpo;
        case EaseType::EaseInOutExpo:
            return &EaseInOutExpo;
        case EaseType::Linear:
            return &Linear;
    }
    // Reached when an integer outside the enumeration was cast to EaseType; callers must test for
    // null before calling the result.
    return nullptr;
}

}  // namespace game
