// Easing curves of the tween engine: map progress t in [0, 1] to eased progress, 0 at 0 and 1
// at 1 (Back and Elastic overshoot in between; Flash blinks between the ends).
#pragma once

#include <limits>
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

inline constexpr Ease kAllEases[] = {
    Ease::Linear,       Ease::InSine,  Ease::OutSine,  Ease::InOutSine,  Ease::InQuad,     Ease::OutQuad,
    Ease::InOutQuad,    Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InQuart,    Ease::OutQuart,
    Ease::InOutQuart,   Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, Ease::InExpo,     Ease::OutExpo,
    Ease::InOutExpo,    Ease::InCirc,  Ease::OutCirc,  Ease::InOutCirc,  Ease::InElastic,  Ease::OutElastic,
    Ease::InOutElastic, Ease::InBack,  Ease::OutBack,  Ease::InOutBack,  Ease::InBounce,   Ease::OutBounce,
    Ease::InOutBounce,  Ease::Flash,   Ease::InFlash,  Ease::OutFlash,   Ease::InOutFlash,
};

std::string_view EaseName(Ease ease);

// NaN selects the family's own default: Back overshoot 1.70158, Elastic amplitude 1,
// Flash count 3. For Elastic `period` 0 selects 0.3 (0.45 for InOut). For Flash the
// parameter is the number of legs between the ends: odd ends on 1, even back on 0.
inline constexpr float kDefaultEaseParam = std::numeric_limits<float>::quiet_NaN();

float EvaluateEase(Ease ease, float t, float overshootOrAmplitude = kDefaultEaseParam, float period = 0.0f);

// The damped sine every elastic curve is made of: 2^(decay * x) * sin((x - shift) * 2 pi / period).
float ElasticWave(float x, float decay, float period, float shift);

}  // namespace engine
