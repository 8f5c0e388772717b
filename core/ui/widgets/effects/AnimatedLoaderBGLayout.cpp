/*
 * Paints a picture in memory, puts it on the stretched root together with a sound controller and
 * an endless zoom, and offers that builder as a template. Registration only hands over the
 * builder's address, while each run of the builder computes the pixels afresh.
 */
#include "core/ui/widgets/effects/AnimatedLoaderBGLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/ui/widgets/effects/UIAnimatedLoaderBGController.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

// Night sky over a lake: a band of stars, a glow on the horizon and its reflection.
engine::ui::SpritePtr MakeNightSky() {
    constexpr int kWidth = 320;
    constexpr int kHeight = 180;
    std::vector<std::uint8_t> rgba;
    rgba.reserve(kWidth * kHeight * 4);
    // The clamp keeps the cast within a byte's range, and adding 0.5 rounds to nearest: 0.5
    // becomes 127.5, then 128.
    auto channel = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    // The fixed seed gives the same stars in every build. It must not be zero, because the
    // xorshift steps below would then yield zero for ever.
    std::uint32_t noise = 2463534242u;
    for (int y = 0; y < kHeight; ++y) {
        const float v = static_cast<float>(y) / kHeight;
        // The glow is 1 at 62% of the height and falls off on both sides: a tenth of the height
        // away it is exp(-1.4), about 0.25.
        const float horizon = std::exp(-std::abs(v - 0.62f) * 14.f);
        for (int x = 0; x < kWidth; ++x) {
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            // About one pixel in 997 of the upper 90 rows is a star, so roughly 29 of 28,800.
            const bool star = v < 0.5f && (noise % 997u) == 0u;
            float r = 0.03f + 0.30f * horizon;
            float g = 0.04f + 0.16f * horizon;
            float b = 0.10f + 0.12f * horizon + (v > 0.62f ? 0.05f : 0.f);
            if (star) {
                r = g = b = 0.9f;
            }
            rgba.insert(rgba.end(), {channel(r), channel(g), channel(b), 255});
        }
    }
    return engine::ui::Sprite::FromPixels("animated-loader-background", kWidth, kHeight, std::move(rgba));
}

}  // namespace

void BuildAnimatedLoaderBG(engine::GameObject& root) {
    engine::ui::StretchRect(root);
    engine::ui::Image* picture = engine::ui::AddImage(root, {1.f, 1.f, 1.f, 1.f}, MakeNightSky());
    // The picture fills the root, so it must not catch pointer events meant for other elements.
    picture->SetRaycastTarget(false);
    auto* controller = root.AddComponent<UIAnimatedLoaderBGController>();
    controller->_audioClip = engine::MakeAudioClip("loader background", 90.f);
    // The picture breathes: a slow zoom in and out for as long as the screen shows it.
    engine::Transform& t = root.transform();
    // One way takes 12 seconds, so a full zoom in and out takes 24.
    engine::Tweens::LocalScale(t, {1.06f, 1.06f, 1.f}, 12.f)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetUpdate(true);
}

void RegisterAnimatedLoaderBGTemplate() {
    if (!engine::Templates::IsRegistered(kAnimatedLoaderBGTemplate)) {
        engine::Templates::Register(kAnimatedLoaderBGTemplate, &BuildAnimatedLoaderBG);
    }
}

}  // namespace game
