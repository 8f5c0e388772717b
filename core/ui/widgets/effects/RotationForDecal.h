// A ground decal that spins, optionally pulses in scale and alpha, and fades
// out after a while.
#pragma once

#include "engine/Component.h"
#include "engine/Ease.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/world/Renderer.h"

namespace game {

class RotationForDecal : public engine::Component {
public:
    // Turns per second, times 360 degrees.
    float _rotationSpeed = 36.f;
    engine::Handle<engine::Renderer> _decalRenderer;
    float _fadeAfterSeconds = 2.f;
    bool _playScaleAnimation = false;
    engine::Vector3 _startScale{1.f, 1.f, 1.f};
    engine::Vector3 _targetScale{1.f, 1.f, 1.f};
    float _scaleDuration = 0.5f;
    engine::Ease _scaleEase = engine::Ease::Linear;
    // Not 0: the pulse repeats for ever.
    int _scaleLoops = 0;

    static constexpr float kFadeOutSeconds = 0.5f;
    static constexpr float kPulseAlpha = 0.1f;

protected:
    void Start() override;
    void Update() override;

private:
    void PlayScaleAnimation();
    void FadeTo(float alpha, float duration);
    void SetAlpha(float alpha);
};

}  // namespace game
