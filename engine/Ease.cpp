/*
 * Maps progress t to an eased value that starts at 0 and ends at 1, except that Flash with an even
 * count ends at 0. EvaluateEase picks the formula, and the bounce, elastic and flash families use
 * shared helpers. Apart from Flash, an Out shape is its In shape mirrored, 1 - In(1 - t), and an
 * InOut shape fits both into halves that meet at 0.5. Back and Elastic can leave the 0..1 range on
 * the way.
 */
#include "engine/Ease.h"

#include <cmath>

#include "engine/Math.h"

namespace engine {
namespace {

constexpr float kPi = Mathf::PI;
constexpr float kBackDefault = 1.70158f;

// Four parabolas of equal steepness, each ending at 1; the last three dip to 0.75, 0.9375 and
// 0.984375 at their middle. At t = 1.5 / 2.75 the shifted t is 0, giving 0.75.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float ElasticIn(float t, float a, float p) {
    if (t <= 0.0f) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    float s;
    // asin(1 / a) has no value for a below 1, so a is raised to 1. The shift is then a quarter
    // period, just what asin(1) would give.
    if (a < 1.0f) {
        a = 1.0f;
        s = p / 4.0f;
    } else {
        s = p / (2.0f * kPi) * std::asin(1.0f / a);
    }
    return -(a * ElasticWave(t - 1.0f, 10.0f, p, s));
}

float ElasticOut(float t, float a, float p) {
    return 1.0f - ElasticIn(1.0f - t, a, p);
}

float ElasticInOut(float t, float a, float p) {
    if (t < 0.5f) {
        return 0.5f * ElasticIn(t * 2.0f, a, p);
    }
    return 0.5f + 0.5f * ElasticOut(t * 2.0f - 1.0f, a, p);
}

// Legs alternate 0->1 and 1->0; each leg uses the shape of the In/Out/InOut variant.
float FlashEase(float t, float count, int shape) {
    // An unset count (NaN) means 3 legs; others are rounded, so 2.4 gives 2, and the minimum is 1.
    int legs = std::isnan(count) ? 3 : static_cast<int>(std::lround(count));
    if (legs < 1) {
        legs = 1;
    }
    // An odd number of legs finishes on a rising one, at 1; an even number returns to 0.
    const float endValue = legs % 2 == 1 ? 1.0f : 0.0f;
    if (t <= 0.0f) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return endValue;
    }
    float scaled = t * static_cast<float>(legs);
    int leg = static_cast<int>(scaled);
    if (leg >= legs) {
        leg = legs - 1;
    }
    float local = scaled - static_cast<float>(leg);
    float s = local;
    switch (shape) {
        case 1:
            s = local * local;
            break;
        case 2:
            s = 1.0f - (1.0f - local) * (1.0f - local);
            break;
        case 3:
            s = local < 0.5f ? 2.0f * local * local : 1.0f - 2.0f * (1.0f - local) * (1.0f - local);
            break;
        default:
            break;
    }
    // Every second leg runs backwards. With 3 legs and t = 0.5, scaled is 1.5, so leg is 1 and
    // local 0.5; shape 1 squares it to 0.25 and the result is 0.75.
    return leg % 2 == 0 ? s : 1.0f - s;
}

}  // namespace

float EvaluateEase(Ease ease, float t, float param, float period) {
    // param serves three families: overshoot for Back, amplitude for Elastic, leg count for Flash.
    // NaN stands for unset, since 0 is a usable overshoot; Flash gets the raw param and does its
    // own check. t is not clamped here.
    const bool unset = std::isnan(param);
    const float back = unset ? kBackDefault : param;
    const float amplitude = unset ? 1.0f : param;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2.0f);
        case Ease::InOutQuad:
            // The second half is 1 - 2(1 - t)^2 multiplied out: t = 0.75 gives -1 + 2.5 * 0.75 =
            // 0.875.
            return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) {
                return 4.0f * t * t * t;
            }
            float u = 2.0f * t - 2.0f;
            return 0.5f * u * u * u + 1.0f;
        }
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart: {
            float u = t - 1.0f;
            return 1.0f - u * u * u * u;
        }
        case Ease::InOutQuart: {
            if (t < 0.5f) {
                return 8.0f * t * t * t * t;
            }
            float u = t - 1.0f;
            return 1.0f - 8.0f * u * u * u * u;
        }
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint: {
            float u = t - 1.0f;
            return u * u * u * u * u + 1.0f;
        }
        case Ease::InOutQuint: {
            if (t < 0.5f) {
                return 16.0f * t * t * t * t * t;
            }
            float u = 2.0f * t - 2.0f;
            return 0.5f * u * u * u * u * u + 1.0f;
        }
        // The bare exponentials miss their far end by 1/1024 of the distance; both ends are exact.
        case Ease::InExpo:
            return t <= 0.0f ? 0.0f : t >= 1.0f ? 1.0f : std::exp2(10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return t <= 0.0f ? 0.0f : t >= 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            if (t <= 0.0f) {
                return 0.0f;
            }
            if (t >= 1.0f) {
                return 1.0f;
            }
            return t < 0.5f ? 0.5f * std::exp2(20.0f * t - 10.0f)
                            : 1.0f - 0.5f * std::exp2(-20.0f * t + 10.0f);
        case Ease::InCirc:
            // fmax keeps the root's argument from going negative when t lies outside 0..1, which
            // would give NaN.
            return 1.0f - std::sqrt(std::fmax(0.0f, 1.0f - t * t));
        case Ease::OutCirc: {
            float u = t - 1.0f;
            return std::sqrt(std::fmax(0.0f, 1.0f - u * u));
        }
        case Ease::InOutCirc: {
            if (t < 0.5f) {
                return 0.5f * (1.0f - std::sqrt(std::fmax(0.0f, 1.0f - 4.0f * t * t)));
            }
            float u = 2.0f * t - 2.0f;
            return 0.5f * (std::sqrt(std::fmax(0.0f, 1.0f - u * u)) + 1.0f);
        }
        case Ease::InElastic:
            // A period of 0 means unset and selects 0.3, or 0.45 for the InOut form.
            return ElasticIn(t, amplitude, period == 0.0f ? 0.3f : period);
        case Ease::OutElastic:
            return ElasticOut(t, amplitude, period == 0.0f ? 0.3f : period);
        case Ease::InOutElastic:
            return ElasticInOut(t, amplitude, period == 0.0f ? 0.45f : period);
        case Ease::InBack:
            // Dips below 0 first: with the default 1.70158, t = 0.5 gives 0.25 * (1.35079 -
            // 1.70158), about -0.088.
            return t * t * ((back + 1.0f) * t - back);
        case Ease::OutBack: {
            float u = t - 1.0f;
            return u * u * ((back + 1.0f) * u + back) + 1.0f;
        }
        case Ease::InOutBack: {
            // Each half is scaled by 0.5, which also halves the dip, so a stronger overshoot is
            // used: 1.70158 * 1.525 is about 2.595.
            float s = back * 1.525f;
            if (t < 0.5f) {
                float u = 2.0f * t;
                return 0.5f * (u * u * ((s + 1.0f) * u - s));
            }
            float u = 2.0f * t - 2.0f;
            return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t))
                            : 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
        case Ease::Flash:
            return FlashEase(t, param, 0);
        case Ease::InFlash:
            return FlashEase(t, param, 1);
        case Ease::OutFlash:
            return FlashEase(t, param, 2);
        case Ease::InOutFlash:
            return FlashEase(t, param, 3);
    }
    return t;
}

// A sine whose height is scaled by 2^(decay * x): for decay 10 it grows from 1/1024 at x = -1 to 1
// at x = 0. It crosses zero at x = shift; period must not be 0.
float ElasticWave(float x, float decay, float period, float shift) {
    return std::exp2(decay * x) * std::sin((x - shift) * (2.0f * kPi) / period);
}

std::string_view EaseName(Ease ease) {
    static constexpr std::string_view names[] = {
        "Linear",    "InSine",     "OutSine",     "InOutSine",    "InQuad",    "OutQuad",    "InOutQuad",
        "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",      "OutQuart",  "InOutQuart", "InQuint",
        "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",      "InOutExpo", "InCirc",     "OutCirc",
        "InOutCirc", "InElastic",  "OutElastic",  "InOutElastic", "InBack",    "OutBack",    "InOutBack",
        "InBounce",  "OutBounce",  "InOutBounce", "Flash",        "InFlash",   "OutFlash",   "InOutFlash",
    };
    // The enum value is the table index, so a new ease needs its name at the same position. A
    // negative value wraps to a huge index and yields "?".
    auto i = static_cast<std::size_t>(ease);
    return i < std::size(names) ? names[i] : "?";
}

}  // namespace engine
