#include "core/utils/Easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game {
namespace {

constexpr float TwoPi = 2.0f * std::numbers::pi_v<float>;

float Pow2(float x) {
    return std::exp2(x);
}

}  // namespace

float Easing::EaseInCubic(float start, float end, float t, float) {
    return (end - start) * t * t * t + start;
}

float Easing::EaseOutCubic(float start, float end, float t, float) {
    float u = t - 1.0f;
    return (end - start) * (u * u * u + 1.0f) + start;
}

float Easing::EaseInOutCubic(float start, float end, float t, float) {
    float u = 2.0f * t;
    float half = (end - start) / 2.0f;
    if (u < 1.0f)
        return half * u * u * u + start;
    float w = u - 2.0f;
    return half * (w * w * w + 2.0f) + start;
}

float Easing::EaseInExpo(float start, float end, float t, float) {
    // The bare exponential misses its ends by 1/1024 of the distance; tweens must land exactly.
    if (t <= 0.0f)
        return start;
    if (t >= 1.0f)
        return end;
    return (end - start) * Pow2(10.0f * (t - 1.0f)) + start;
}

float Easing::EaseOutExpo(float start, float end, float t, float) {
    if (t <= 0.0f)
        return start;
    if (t >= 1.0f)
        return end;
    return (end - start) * (1.0f - Pow2(-10.0f * t)) + start;
}

float Easing::EaseInOutExpo(float start, float end, float t, float) {
    if (t <= 0.0f)
        return start;
    if (t >= 1.0f)
        return end;
    float delta = end - start;
    float u = 2.0f * t - 1.0f;
    if (2.0f * t < 1.0f)
        return delta / 2.0f * Pow2(10.0f * u) + start;
    return delta / 2.0f * (2.0f - Pow2(-10.0f * u)) + start;
}

float Easing::Linear(float start, float end, float t, float) {
    return (end - start) * std::clamp(t, 0.0f, 1.0f) + start;
}

float Easing::EaseOutElastic(float start, float end, float t, float d) {
    if (t == 0.0f)
        return start;
    if (t == 1.0f)
        return end;
    float delta = end - start;
    float p = 0.3f * d;
    float q = 0.25f * p * d;
    return start + delta + delta * Pow2(-10.0f * t * d) * std::sin((t - q) * TwoPi / p);
}

float Easing::EaseInElastic(float start, float end, float t, float d) {
    if (t == 0.0f)
        return start;
    if (t == 1.0f)
        return end;
    float delta = end - start;
    float p = 0.3f * d;
    float q = 0.25f * p * d;
    return start + delta * Pow2(10.0f * d * (t - 1.0f)) * std::sin((t - 1.0f - q) * -TwoPi / p);
}

float Easing::EaseInOutElastic(float start, float end, float t, float d) {
    if (t == 0.0f)
        return start;
    float u = 2.0f * t;
    if (u == 2.0f)
        return end;
    float delta = end - start;
    float p = 0.3f * d;
    float q = 0.25f * p * d;
    float w = u - 1.0f;
    if (u < 1.0f)
        return start + 0.5f * delta * Pow2(10.0f * w) * std::sin((w - q) * -TwoPi / p);
    return start + delta + 0.5f * delta * Pow2(-10.0f * d * w) * std::sin((w - q) * TwoPi / p);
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
    return nullptr;
}

}  // namespace game
