/*
 * Drives the loading panel from two sides: world events hide it, and callers of UpdateFill move
 * the bar and its text. Each enabling picks a background and a tip at random, reading the tips
 * asset first if that has not yet succeeded. The tips and their loaded flag are static, so they
 * are shared beyond one panel object.
 */
#include "boot/content/UILoadingScreenController.h"

#include "boot/content/NewBundleLoader.h"
#include "core/services/WorldEvents.h"
#include "core/utils/ListExtensions.h"
#include "engine/Tween.h"

namespace game {

UILoadingScreenController::UILoadingScreenController() {
    // From the constructor: the screen is built hidden and may first wake when it is shown.
    enteredWorld_ = Subscription(WorldEvents::OnEnteredWorld(), [this] { gameObject().SetActive(false); });
    leftWorld_ = Subscription(WorldEvents::OnLeftWorld(), [this] {
        UpdateFill(0.f, "", 0.f);
        gameObject().SetActive(false);
    });
}

namespace {

// Text without a line feed gives one entry, and empty text one empty entry, so the result is never
// an empty list. A closing line feed adds an empty entry at the end.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            out.push_back(text.substr(start));
            return out;
        }
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// Cuts the fraction off rather than rounding, so 0.999 shows as 99.
int Percent(float fill) {
    return static_cast<int>(fill * 100.0f);
}

}  // namespace

void UILoadingScreenController::LoadTips() {
    auto* loader = NewBundleLoader::instance();
    auto tips = loader ? loader->GetIn<engine::TextAsset>("gameminidata", "Tips") : nullptr;
    if (!tips) {
        return;
    }
    Tips = SplitLines(tips->Text());
    tipsLoaded = true;
}

void UILoadingScreenController::ResetTips() {
    Tips = {"Velka Online World!"};
    tipsLoaded = false;
}

void UILoadingScreenController::OnEnable() {
    if (!tipsLoaded) {
        LoadTips();
    }
    if (auto* bg = _imgBg.get(); bg && !_bgSprites.empty()) {
        bg->SetSprite(ListExtensions::RandomItem(_bgSprites));
    }
    if (auto* tips = _txtTips.get(); tips && !Tips.empty()) {
        tips->SetText(ListExtensions::RandomItem(Tips));
    }
}

void UILoadingScreenController::UpdateFill(float fill, const std::string& text, float duration) {
    auto* bar = _imgFill.get();
    if (bar) {
        // An earlier tween would go on writing its own values over this one, so it is stopped
        // before either branch.
        engine::Tweens::KillTweensOf(engine::TweenTarget(*bar));
    }
    if (duration <= 0.0f) {
        if (bar) {
            bar->SetFillAmount(fill);
        }
        if (auto* label = _txtLoading.get()) {
            label->SetText(text.empty() ? "Loading [%" + std::to_string(Percent(fill)) + "]"
                                        : text + " [%" + std::to_string(Percent(fill)) + "]");
        }
        return;
    }
    if (!bar) {
        return;
    }
    // The tween runs on after this call returns, so its callbacks hold handles and test them each
    // time; the bar or the label may be gone by then. SetTarget ties the tween to the bar, which
    // is how the next UpdateFill finds and stops it.
    engine::Handle<engine::ui::Image> barHandle(bar);
    engine::Handle<engine::ui::Text> label = _txtLoading;
    engine::Tweens::To([barHandle] { return barHandle ? barHandle->fillAmount() : 0.0f; },
                       [barHandle, label, text](float value) {
                           if (barHandle) {
                               barHandle->SetFillAmount(value);
                           }
                           if (label) {
                               label->SetText(text.empty() ? "Loading %" + std::to_string(Percent(value))
                                                           : text + " %" + std::to_string(Percent(value)));
                           }
                       },
                       fill, duration)
        .SetTarget(engine::TweenTarget(*bar));
}

}  // namespace game
