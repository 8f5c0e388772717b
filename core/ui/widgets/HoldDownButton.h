// Repeats a button's click while it is held: after half a second, then every
// `_holdTime` seconds. The button's own click on release still follows.
#pragma once

#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Handle.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/events/EventHandlers.h"

namespace game {

class HoldDownButton : public engine::Component,
                       public engine::ui::IPointerDownHandler,
                       public engine::ui::IPointerUpHandler {
public:
    // Wait before the first repeat, in game seconds.
    static constexpr double kFirstRepeatDelay = 0.5;

    float _holdTime = 0.2f;
    engine::Handle<engine::ui::Button> _btn;

    bool isHeld() const { return isHeld_; }

    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;

protected:
    void OnDisable() override;

private:
    engine::Coroutine RepeatClicks();
    void StopRepeat();
    void RunListeners();

    bool isHeld_ = false;
    engine::CoroutineId repeat_;
};

}  // namespace game
