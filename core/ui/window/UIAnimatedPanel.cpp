/*
 * Open and Close both go through one slide routine that shows the panel, stops its running tween,
 * jumps to the starting position and tweens to the end. The animating flag is set when a slide
 * begins and cleared by its end callback. Callers' callbacks run last, after the panel's own state
 * is settled.
 */
#include "core/ui/window/UIAnimatedPanel.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "engine/ui/RectTransform.h"

namespace game {

void UIAnimatedPanel::Awake() {
    // Without an assigned panel the component slides its own object.
    if (!_rectTransform)
        _rectTransform = engine::ui::RectTransform::Of(gameObject());
    if (_closeOnAwake)
        Close(true, nullptr);
}

void UIAnimatedPanel::Open(Action onOpened) {
    engine::Handle<UIAnimatedPanel> self(this);
    Slide(_closePosition, _openPosition, _openSpeed, _openEase, [self, onOpened = std::move(onOpened)] {
        // The flag is cleared before the caller's callback, so a callback that starts another
        // slide does not have its flag wiped afterwards.
        if (self)
            self->isAniming_ = false;
        if (onOpened)
            onOpened();
    });
}

void UIAnimatedPanel::Close(bool setVisible, Action onClosed) {
    engine::Handle<UIAnimatedPanel> self(this);
    Slide(_openPosition, _closePosition, _closeSpeed, _closeEase,
          [self, setVisible, onClosed = std::move(onClosed)] {
              if (UIAnimatedPanel* panel = self.get()) {
                  // Hiding comes before the caller's callback, which therefore finds the panel
                  // already inactive.
                  if (setVisible && panel->_rectTransform)
                      panel->_rectTransform->gameObject().SetActive(false);
                  panel->isAniming_ = false;
              }
              if (onClosed)
                  onClosed();
          });
}

void UIAnimatedPanel::Slide(engine::Vector2 from, engine::Vector2 to, float seconds, engine::Ease ease,
                            Action onEnd) {
    engine::ui::RectTransform* rect = _rectTransform.get();
    if (rect == nullptr) {
        engine::Log::Warning("UIAnimatedPanel '" + gameObject().name() + "' has no panel to slide");
        // The end callback still runs, so a caller waiting for the slide is not left hanging.
        onEnd();
        return;
    }
    // Shown first: a panel whose object wakes up here runs its close-on-awake slide now, and the
    // kill below stops that slide instead of letting it hide the panel halfway through this one.
    rect->gameObject().SetActive(true);
    // The stopped slide does not complete, so its end callback, and with it the caller's, is
    // dropped. The flag stays with the new slide.
    engine::Tweens::KillTweensOf(engine::TweenTarget(*rect), false);
    // The jump applies even in mid-slide: a panel halfway closed that is opened again starts from
    // the closed position.
    rect->SetAnchoredPosition(from);
    isAniming_ = true;
    engine::Handle<engine::ui::RectTransform> handle(rect);
    engine::Tweens::To([handle]() { return handle ? handle->anchoredPosition() : engine::Vector2{}; },
                       [handle](engine::Vector2 p) {
                           if (handle)
                               handle->SetAnchoredPosition(p);
                       },
                       to, seconds)
        .SetEase(ease)
        .SetTarget(engine::TweenTarget(*rect))
        .OnComplete(std::move(onEnd));
}

// The capture methods store the panel's present position as a setting, and the move methods apply
// a stored one without a tween. All four do nothing without a panel.
void UIAnimatedPanel::CaptureOpenPosition() {
    if (_rectTransform)
        _openPosition = _rectTransform->anchoredPosition();
}

void UIAnimatedPanel::CaptureClosePosition() {
    if (_rectTransform)
        _closePosition = _rectTransform->anchoredPosition();
}

void UIAnimatedPanel::MoveToOpenPosition() {
    if (_rectTransform)
        _rectTransform->SetAnchoredPosition(_openPosition);
}

void UIAnimatedPanel::MoveToClosePosition() {
    if (_rectTransform)
        _rectTransform->SetAnchoredPosition(_closePosition);
}

}  // namespace game
