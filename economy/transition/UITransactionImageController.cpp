/*
 * Fades a full-screen picture in and out around a change of screens and runs the caller's action
 * when the fade is done. FadeIn and FadeOut set whether the picture catches input, then share
 * Fade, which drives the image's alpha with a tween. While the registered controller lives, it
 * also stands behind LoginTransition, so login code reaches the same picture. The tweens are tied
 * to the image's object, which is how a new fade or the controller's destruction stops a running
 * one.
 */
#include "economy/transition/UITransactionImageController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"

namespace game {

void UITransactionImageController::InitializeInstance() {
    // Only the registered instance takes over the login fade; a duplicate leaves it where it is.
    if (instanceSafely() == this) {
        LoginTransition::Set(&loginFade_);
    }
}

void UITransactionImageController::OnDestroy() {
    // The login fade is a member of this object, so its address must be withdrawn before the
    // object goes. The comparison leaves a fade set by someone else in place.
    if (&LoginTransition::Get() == &loginFade_) {
        LoginTransition::Set(nullptr);
    }
    if (engine::ui::Image* image = _imgTransaction.get()) {
        engine::Tweens::KillTweensOf(engine::TweenTarget(image->gameObject()));
    }
}

void UITransactionImageController::SetImage(const std::string& key) {
    auto it = _transactionImages.find(key);
    engine::ui::Image* image = _imgTransaction.get();
    if (it == _transactionImages.end() || image == nullptr) {
        return;
    }
    // Choosing a picture also makes it opaque at once, without a fade; a FadeIn afterwards starts
    // again from alpha 0.
    image->SetColor({1.f, 1.f, 1.f, 1.f});
    image->SetSprite(it->second);
}

void UITransactionImageController::FadeIn(Action onFadedIn) {
    if (engine::ui::Image* image = _imgTransaction.get()) {
        image->SetRaycastTarget(true);
    }
    Fade(0.f, 1.f, 0.f, std::move(onFadedIn));
}

void UITransactionImageController::FadeOut(Action onFadedOut) {
    if (engine::ui::Image* image = _imgTransaction.get()) {
        image->SetRaycastTarget(false);
    }
    // The delay equals the fade time, so the picture holds for 0.5 s and is clear after 1.0 s.
    Fade(1.f, 0.f, kFadeSeconds, std::move(onFadedOut));
}

void UITransactionImageController::Fade(float from, float to, float delay, Action onDone) {
    engine::ui::Image* image = _imgTransaction.get();
    // With no image there is nothing to fade, but the action still runs, at once, so a change of
    // screens waiting for it goes on.
    if (image == nullptr) {
        if (onDone) {
            onDone();
        }
        return;
    }
    engine::GameObject& object = image->gameObject();
    object.SetActive(true);
    // Stopping the old tween also drops its completion, so the action of a replaced fade never
    // runs.
    engine::Tweens::KillTweensOf(engine::TweenTarget(object));
    engine::Handle<engine::ui::Image> fade(image);
    auto setAlpha = [fade](float a) {
        if (engine::ui::Image* img = fade.get()) {
            engine::Color c = img->color();
            c.a = a;
            img->SetColor(c);
        }
    };
    // Sets the starting alpha now, because the tween may wait out a delay before it first writes a
    // value.
    setAlpha(from);
    // The login and start-up roads run in real time, whatever the game's time scale.
    engine::Tweens::Float(from, to, kFadeSeconds, setAlpha)
        .SetDelay(delay)
        .SetTarget(engine::TweenTarget(object))
        .SetUpdate(true)
        .OnComplete([onDone = std::move(onDone)] {
            if (onDone) {
                onDone();
            }
        });
}

namespace {

// A dusk gradient with a band of light across its middle: the picture behind a change of screens.
engine::ui::SpritePtr MakePicture(const std::string& name, engine::Color top, engine::Color bottom) {
    constexpr int kWidth = 192;
    constexpr int kHeight = 108;
    std::vector<std::uint8_t> rgba;
    rgba.reserve(kWidth * kHeight * 4);
    // Clamps before scaling, so the added light cannot overflow a byte, and adds 0.5 to round:
    // 0.25 gives 64.25 and is stored as 64.
    auto channel = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    for (int y = 0; y < kHeight; ++y) {
        const float t = static_cast<float>(y) / (kHeight - 1);
        // The band peaks at 0.25 where t is 0.55 and falls to nothing 1/9 away on either side, at
        // about 0.44 and 0.66. Green and blue take a smaller share of it, which tints the light
        // warm.
        const float band = std::max(0.f, 1.f - std::abs(t - 0.55f) * 9.f) * 0.25f;
        for (int x = 0; x < kWidth; ++x) {
            rgba.push_back(channel(top.r + (bottom.r - top.r) * t + band));
            rgba.push_back(channel(top.g + (bottom.g - top.g) * t + band * 0.8f));
            rgba.push_back(channel(top.b + (bottom.b - top.b) * t + band * 0.5f));
            rgba.push_back(255);
        }
    }
    return engine::ui::Sprite::FromPixels(name, kWidth, kHeight, std::move(rgba));
}

}  // namespace

UITransactionImageController& AddTransactionImage(engine::GameObject& imageObject) {
    auto* controller = imageObject.AddComponent<UITransactionImageController>();
    controller->_imgTransaction = imageObject.GetComponent<engine::ui::Image>();
    controller->_transactionImages["serverlist"] =
        MakePicture("transition-serverlist", {0.10f, 0.08f, 0.16f, 1.f}, {0.30f, 0.18f, 0.10f, 1.f});
    controller->_transactionImages["login"] =
        MakePicture("transition-login", {0.06f, 0.10f, 0.16f, 1.f}, {0.22f, 0.16f, 0.12f, 1.f});
    // The start screen fades this picture in at Start without choosing one: it starts on the login picture.
    if (engine::ui::Image* image = controller->_imgTransaction.get()) {
        image->SetSprite(controller->_transactionImages["login"]);
        // Resets the tint to white but keeps the alpha, so adding the controller does not make a
        // transparent picture visible.
        image->SetColor({1.f, 1.f, 1.f, image->color().a});
    }
    return *controller;
}

}  // namespace game
