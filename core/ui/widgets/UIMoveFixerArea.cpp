#include "core/ui/widgets/UIMoveFixerArea.h"

namespace game {

void UIMoveFixerArea::SetLocked(bool locked) {
    if (Joystick* joystick = _joystick.get())
        joystick->IsLocked = locked;
    if (engine::ui::Image* img = _img.get())
        img->SetColor(locked ? _lockedColor : _unLockedColor);
}

void UIMoveFixerArea::Awake() {
    if (Joystick* joystick = _joystick.get()) {
        engine::Handle<UIMoveFixerArea> self(this);
        downListener_ = joystick->OnPointerDownEvent.Add([self] {
            if (UIMoveFixerArea* area = self.get())
                area->SetLocked(false);
        });
    }
}

void UIMoveFixerArea::OnDestroy() {
    if (Joystick* joystick = _joystick.get(); joystick && downListener_ != 0)
        joystick->OnPointerDownEvent.Remove(downListener_);
    downListener_ = 0;
}

void UIMoveFixerArea::OnEnable() {
    SetLocked(false);
}

void UIMoveFixerArea::OnPointerEnter(engine::ui::PointerEventData&) {
    SetLocked(true);
}

void UIMoveFixerArea::OnPointerExit(engine::ui::PointerEventData&) {
    // Once the finger is up, leaving changes nothing: the lock holds.
    Joystick* joystick = _joystick.get();
    if (joystick != nullptr && !joystick->PointerUpped)
        SetLocked(false);
}

}  // namespace game
