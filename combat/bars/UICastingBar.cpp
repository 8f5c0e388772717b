/*
 * Shows the running cast as a filling gauge with a countdown, driven by the events of
 * CastingBarHook. StartCasting shows the bar and starts two tweens of equal length, one for the
 * gauge and one for the time; the countdown hides the bar when it completes. Stop ends both tweens
 * and comes before each new cast.
 */
#include "combat/bars/UICastingBar.h"

#include <fmt/format.h>
#include <algorithm>

#include "engine/Ease.h"
#include "engine/GameObject.h"

namespace game {

void UICastingBar::InitializeInstance() {
    engine::Handle<UICastingBar> self(this);
    auto bar = [self] { return self.get(); };
    // Subscribed once here and kept while the bar is hidden, since a hidden bar has to hear the
    // next start. The callbacks hold a handle, which yields null after the bar is destroyed.
    startedToken_ = CastingBarHook::OnCastStarted.Add([bar](float seconds, const std::string& name) {
        if (UICastingBar* b = bar()) {
            b->StartCasting(seconds, name);
        }
    });
    endedToken_ = CastingBarHook::OnCastEnded.Add([bar] {
        if (UICastingBar* b = bar()) {
            b->Finish();
        }
    });
    cancelledToken_ = CastingBarHook::OnCastCancelled.Add([bar] {
        if (UICastingBar* b = bar()) {
            b->Cancel();
        }
    });
    gameObject().SetActive(false);
}

void UICastingBar::OnDestroy() {
    Stop();
    CastingBarHook::OnCastStarted.Remove(startedToken_);
    CastingBarHook::OnCastEnded.Remove(endedToken_);
    CastingBarHook::OnCastCancelled.Remove(cancelledToken_);
}

bool UICastingBar::IsShown() const {
    // Tells the bar's own flag only; it stays true under an inactive parent.
    return gameObject().activeSelf();
}

void UICastingBar::StartCasting(float seconds, const std::string& skillName) {
    seconds = std::max(seconds, 0.0f);
    gameObject().SetActive(true);
    if (engine::ui::Text* name = _txtSkillName.get()) {
        name->SetText(skillName);
    }
    // Without this, a 3 second cast begun 1.5 seconds into a 2 second one would be hidden by the
    // old countdown after half a second.
    Stop();
    engine::Handle<UICastingBar> self(this);
    if (engine::ui::Image* fill = _imgFill.get()) {
        fill->SetFillAmount(0.0f);
        engine::Handle<engine::ui::Image> handle(fill);
        engine::Tweens::To([handle] { return handle ? handle->fillAmount() : 0.0f; },
                           [handle](float f) {
                               if (handle) {
                                   handle->SetFillAmount(f);
                               }
                           },
                           1.0f, seconds)
            .SetEase(engine::Ease::Linear)
            .SetTarget(engine::TweenTarget(*fill));
    }
    WriteTime(seconds);
    // Runs in step with the gauge: one second into a 4 second cast the gauge is at 0.25 and the
    // text reads "3.0 sec".
    countdown_ = engine::Tweens::Float(seconds, 0.0f, seconds,
                                       [self](float left) {
                                           if (UICastingBar* bar = self.get()) {
                                               bar->WriteTime(left);
                                           }
                                       })
                     .SetEase(engine::Ease::Linear)
                     .SetTarget(engine::TweenTarget(*this))
                     .OnComplete([self] {
                         if (UICastingBar* bar = self.get()) {
                             bar->countdown_ = {};
                             bar->gameObject().SetActive(false);
                         }
                     });
}

void UICastingBar::Cancel() {
    Stop();
    gameObject().SetActive(false);
}

void UICastingBar::Stop() {
    if (engine::ui::Image* fill = _imgFill.get()) {
        // The gauge's tween is not stored, so it is found by its target; this ends any other tween
        // on that image too.
        engine::Tweens::KillTweensOf(engine::TweenTarget(*fill));
    }
    countdown_.Kill();
    countdown_ = {};
}

void UICastingBar::WriteTime(float seconds) {
    if (engine::ui::Text* time = _txtCastTime.get()) {
        time->SetText(fmt::format("{:.1f} sec", seconds));
    }
}

}  // namespace game
