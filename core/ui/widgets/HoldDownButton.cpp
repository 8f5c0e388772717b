#include "core/ui/widgets/HoldDownButton.h"

namespace game {

void HoldDownButton::OnPointerDown(engine::ui::PointerEventData&) {
    isHeld_ = true;
    StopRepeat();
    repeat_ = StartCoroutine(RepeatClicks());
}

void HoldDownButton::OnPointerUp(engine::ui::PointerEventData&) {
    isHeld_ = false;
    StopRepeat();
}

void HoldDownButton::OnDisable() {
    // Its routine stops with the object; a release it will never see must not
    // leave it held.
    isHeld_ = false;
    repeat_ = {};
}

void HoldDownButton::StopRepeat() {
    if (repeat_)
        StopCoroutine(repeat_);
    repeat_ = {};
}

void HoldDownButton::RunListeners() {
    if (engine::ui::Button* button = _btn.get())
        button->onClick.Invoke();
}

engine::Coroutine HoldDownButton::RepeatClicks() {
    if (_holdTime > 0.f) {
        co_await engine::WaitForSeconds(kFirstRepeatDelay);
        while (isHeld_) {
            RunListeners();
            co_await engine::WaitForSeconds(_holdTime);
        }
    } else {
        while (isHeld_) {
            RunListeners();
            co_await engine::EndOfFrame();
        }
    }
}

}  // namespace game
