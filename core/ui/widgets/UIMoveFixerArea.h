// An area beside the movement stick: sliding the finger from the stick onto it
// locks the current direction, so the player keeps walking after letting go.
#pragma once

#include <cstddef>

#include "core/ui/widgets/joystick/Joystick.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/events/EventHandlers.h"

namespace game {

class UIMoveFixerArea : public engine::Component,
                        public engine::ui::IPointerEnterHandler,
                        public engine::ui::IPointerExitHandler {
public:
    engine::Handle<Joystick> _joystick;
    engine::Handle<engine::ui::Image> _img;
    engine::Color _lockedColor{1.f, 0.85f, 0.2f, 1.f};
    engine::Color _unLockedColor{1.f, 1.f, 1.f, 0.5f};

    void OnPointerEnter(engine::ui::PointerEventData& e) override;
    void OnPointerExit(engine::ui::PointerEventData& e) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void SetLocked(bool locked);
    std::size_t downListener_ = 0;
};

}  // namespace game
