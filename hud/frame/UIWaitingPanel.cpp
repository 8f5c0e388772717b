/*
 * Shows a message until Hide is called or the time runs out, in which case it hides itself,
 * reports the timeout and runs the caller's callback. timeOut_ holds the single pending timer.
 */
#include "hud/frame/UIWaitingPanel.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "social/chat/UIInfoBarController.h"

namespace game {

void UIWaitingPanel::Show(const std::string& message, const std::string& timedOut, float seconds,
                          std::function<void()> onTimeOut) {
    if (engine::ui::Text* text = _txtWaitingMessage.get()) {
        text->SetText(message);
    }
    gameObject().SetActive(true);
    // An earlier timer would close the new wait too soon: after Show for 10 seconds and another 8
    // seconds later, it would fire 2 seconds in.
    timeOut_.Kill();
    engine::Handle<UIWaitingPanel> self(this);
    timeOut_ = engine::Tweens::DelayedCall(
        engine::TweenTarget(gameObject()), seconds,
        [self, timedOut, onTimeOut = std::move(onTimeOut)] {
            if (UIWaitingPanel* panel = self.get()) {
                panel->gameObject().SetActive(false);
            }
            if (UIInfoBarController* bar = UIInfoBarController::instance()) {
                bar->WriteText(timedOut);
            }
            // Runs last, with the panel already hidden, so the callback may call Show again.
            if (onTimeOut) {
                onTimeOut();
            }
        },
        /*realtime=*/true);
}

void UIWaitingPanel::Hide() {
    timeOut_.Kill();
    timeOut_ = engine::TweenRef();
    gameObject().SetActive(false);
}

bool UIWaitingPanel::Waiting() const {
    return gameObject().activeSelf();
}

void UIWaitingPanel::OnDestroy() {
    timeOut_.Kill();
}

}  // namespace game
