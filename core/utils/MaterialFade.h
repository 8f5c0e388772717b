// Alpha fades of world materials, one fade per material at a time.
#pragma once

#include <cstddef>
#include <functional>

#include "engine/Tween.h"
#include "engine/world/Renderer.h"

namespace game {

class MaterialFade {
public:
    // Stops every tween on the material, then fades its alpha; the callback runs when the fade completes
    // (never for a fade stopped by a later one).
    static engine::TweenRef FadeTo(engine::Material& material, float alpha, float duration,
                                   std::function<void()> callback = nullptr);
    static engine::TweenRef FadeIn(engine::Material& material, float duration,
                                   std::function<void()> callback = nullptr);
    // The renderer's own material at the index; an index out of range is logged and ignored.
    static engine::TweenRef FadeTo(engine::Renderer& renderer, std::size_t materialIndex, float alpha,
                                   float duration, std::function<void()> callback = nullptr);
    static engine::TweenRef FadeIn(engine::Renderer& renderer, std::size_t materialIndex, float duration,
                                   std::function<void()> callback = nullptr);
};

}  // namespace game
