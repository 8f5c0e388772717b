/*
 * Spins the object every frame and runs two optional effects on top: a delayed fade-out and a
 * pulse that changes scale and alpha together. Fades are bound to the renderer and scale tweens to
 * the transform, so they can be stopped separately. The pulse repeats by starting itself again
 * when its scale tween completes.
 */
#include "core/ui/widgets/effects/RotationForDecal.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Tween.h"

namespace game {

void RotationForDecal::Start() {
    if (_decalRenderer && _fadeAfterSeconds > 0.f) {
        engine::Tweens::DelayedCall(
            engine::TweenTarget(gameObject()), _fadeAfterSeconds, [this] { FadeTo(0.f, kFadeOutSeconds); },
            true);
    }
    if (_playScaleAnimation) {
        transform().SetLocalScale(_startScale);
        // Stops scale tweens already bound to this transform so that none competes with the pulse.
        // This has to come before the pulse starts, since its own tween has the same target.
        engine::Tweens::KillTweensOf(engine::TweenTarget(transform()), false);
        PlayScaleAnimation();
    }
}

void RotationForDecal::Update() {
    // At the default speed of 36 this is 12,960 degrees a second, or 216 degrees in a frame of
    // 1/60 second.
    const float degrees = engine::Time::deltaTime() * 360.f * _rotationSpeed;
    // Right-multiplying about the local forward axis adds to the z angle.
    transform().SetLocalRotation(transform().localRotation() *
                                 engine::Quaternion::AngleAxis(degrees, engine::Vector3::forward()));
}

void RotationForDecal::SetAlpha(float alpha) {
    if (engine::Renderer* renderer = _decalRenderer.get())
        renderer->material().SetAlpha(alpha);
}

// The getter supplies the starting value, so a fade goes on from the alpha the material has rather
// than from a fixed one.
void RotationForDecal::FadeTo(float alpha, float duration) {
    engine::Renderer* renderer = _decalRenderer.get();
    if (renderer == nullptr)
        return;
    engine::Handle<engine::Renderer> target(renderer);
    engine::Tweens::To([target] { return target ? target->material().alpha() : 0.f; },
                       [target](float a) {
                           if (target)
                               target->material().SetAlpha(a);
                       },
                       alpha, duration)
        .SetEase(engine::Ease::Linear)
        .SetTarget(engine::TweenTarget(*renderer));
}

// The fade and the scale tween share one duration, so both reach their targets together.
void RotationForDecal::PlayScaleAnimation() {
    FadeTo(kPulseAlpha, _scaleDuration);
    engine::Handle<RotationForDecal> self(this);
    engine::Tweens::To([self] { return self ? self->transform().localScale() : engine::Vector3{}; },
                       [self](engine::Vector3 s) {
                           if (self)
                               self->transform().SetLocalScale(s);
                       },
                       _targetScale, _scaleDuration)
        .SetEase(_scaleEase)
        .SetTarget(engine::TweenTarget(transform()))
        .OnComplete([self] {
            RotationForDecal* decal = self.get();
            if (decal == nullptr || decal->_scaleLoops == 0)
                return;
            // Alpha goes back to 1 before the next round so that its fade has something to fade
            // from. Later rounds grow from zero scale; the configured start scale serves the first
            // round only.
            decal->SetAlpha(1.f);
            decal->transform().SetLocalScale(engine::Vector3::zero());
            decal->PlayScaleAnimation();
        });
}

}  // namespace game
