/*
 * Runs alpha fades as tweens. The overloads all end in the FadeTo that takes a material; those
 * given a renderer look the material up first.
 */
#include "core/utils/MaterialFade.h"

#include <string>

#include "engine/Handle.h"
#include "engine/Log.h"

namespace game {

engine::TweenRef MaterialFade::FadeTo(engine::Material& material, float alpha, float duration,
                                      std::function<void()> callback) {
    engine::TweenTarget target(material);
    // This must come before the new tween gets the same target, or the new fade would be killed
    // too. Without it two fades could write the same alpha.
    engine::Tweens::KillTweensOf(target);
    engine::Handle<engine::Material> handle(&material);
    // The tween can outlive the material, so both lambdas hold a handle: once it is empty the
    // getter gives 0 and the setter does nothing.
    auto tween = engine::Tweens::To([handle]() { return handle ? handle->alpha() : 0.0f; },
                                    [handle](float value) {
                                        if (handle)
                                            handle->SetAlpha(value);
                                    },
                                    alpha, duration);
    // Setting the target lets the next FadeTo find and stop this fade.
    tween.SetTarget(target);
    if (callback)
        tween.OnComplete(std::move(callback));
    return tween;
}

engine::TweenRef MaterialFade::FadeIn(engine::Material& material, float duration,
                                      std::function<void()> callback) {
    return FadeTo(material, 1.0f, duration, std::move(callback));
}

engine::TweenRef MaterialFade::FadeTo(engine::Renderer& renderer, std::size_t materialIndex, float alpha,
                                      float duration, std::function<void()> callback) {
    engine::Material* material = renderer.materialAt(materialIndex);
    if (material == nullptr) {
        engine::Log::Warning("MaterialFade: renderer has no material " + std::to_string(materialIndex));
        // The result is an empty reference, and the callback is not run.
        return {};
    }
    return FadeTo(*material, alpha, duration, std::move(callback));
}

engine::TweenRef MaterialFade::FadeIn(engine::Renderer& renderer, std::size_t materialIndex, float duration,
                                      std::function<void()> callback) {
    return FadeTo(renderer, materialIndex, 1.0f, duration, std::move(callback));
}

}  // namespace game
