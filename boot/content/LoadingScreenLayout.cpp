/*
 * Builds the loading screen entirely in code, with no picture files. MakeBackground computes three
 * small pictures pixel by pixel, and BuildLoadingScreen creates the child objects and stores the
 * image, bar and text pointers in the controller's fields. The controller works through those
 * fields, so a part added here has to be assigned there too.
 */
#include "boot/content/LoadingScreenLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "boot/content/UILoadingScreenController.h"
#include "core/ui/theme/Palette.h"
#include "core/ui/theme/Theme.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

using engine::ui::AddImage;
using engine::ui::MakeChild;
using engine::ui::MakeLabel;
using engine::ui::MakeStretchedChild;

// A landscape at dusk: sky, a range of hills, the ground; `seed` shifts the hills and the light.
engine::ui::SpritePtr MakeBackground(int seed) {
    constexpr int kWidth = 320;
    constexpr int kHeight = 180;
    std::vector<std::uint8_t> rgba;
    rgba.reserve(kWidth * kHeight * 4);
    // Maps 0..1 to 0..255, with the added half rounding to nearest: 0.5 gives 128. The clamp
    // matters because converting an out-of-range float to a byte is undefined.
    auto channel = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    // Extra red for the sky only: 0, 0.08 and 0.16 for the seeds 0, 1 and 2.
    const float warmth = 0.08f * static_cast<float>(seed);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const float u = static_cast<float>(x) / kWidth;
            const float v = static_cast<float>(y) / kHeight;  // 0 at the top
            // The height of the hill line in this column; the seed moves only the broad wave. The
            // two sines add at most 0.12 either way, so the value stays between 0.43 and 0.67, and
            // the division by 1 - ridge below can never be by zero.
            const float ridge = 0.55f + 0.08f * std::sin(u * 9.f + seed * 1.7f) + 0.04f * std::sin(u * 23.f);
            float r, g, b;
            if (v < ridge) {
                r = 0.10f + 0.35f * v + warmth;
                g = 0.08f + 0.22f * v;
                b = 0.22f + 0.10f * v;
            } else {
                // Runs from 0 at the hill line to almost 1 in the bottom row, darkening the ground
                // on the way down.
                const float depth = (v - ridge) / (1.f - ridge);
                r = 0.12f - 0.05f * depth;
                g = 0.16f - 0.06f * depth + 0.02f * seed;
                b = 0.12f - 0.05f * depth;
            }
            rgba.insert(rgba.end(), {channel(r), channel(g), channel(b), 255});
        }
    }
    return engine::ui::Sprite::FromPixels("loading-background-" + std::to_string(seed), kWidth, kHeight,
                                          std::move(rgba));
}

}  // namespace

UILoadingScreenController& BuildLoadingScreen(engine::GameObject& root) {
    engine::Engine::BuildScope scope;
    root.SetName("UILoadingScreenController");
    engine::ui::MakeCanvas(root, 800);
    auto* screen = root.AddComponent<UILoadingScreenController>();
    // Filled before the image is made, since the image starts with the first of these sprites.
    screen->_bgSprites = {MakeBackground(0), MakeBackground(1), MakeBackground(2)};
    screen->_imgBg =
        AddImage(*MakeStretchedChild(root, "Background"), {1.f, 1.f, 1.f, 1.f}, screen->_bgSprites[0]);

    engine::GameObject* bar = MakeChild(root, "Bar", {1200.f, 22.f}, {0.f, -400.f});
    theme::AddGauge(*bar);
    engine::GameObject* inside = MakeStretchedChild(*bar, "Fill");
    // Inside the gauge's frame.
    engine::ui::RectTransform::Of(*inside)->SetSizeDelta({-8.f, -8.f});
    engine::ui::Image* fill = theme::AddGaugeFill(*inside, palette::kGold);
    // The bar starts out empty.
    fill->SetFillAmount(0.f);
    screen->_imgFill = fill;
    screen->_txtLoading = MakeLabel(root, "Loading", {1200.f, 40.f}, {0.f, -360.f}, 24.f, theme::Text());
    screen->_txtTips = MakeLabel(root, "Tip", {1400.f, 40.f}, {0.f, -450.f}, 22.f, theme::Text());
    root.SetActive(false);
    return *screen;
}

}  // namespace game
