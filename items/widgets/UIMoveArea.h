// An area an item can be dropped on (the bag's remove area, the upgrade windows' slots): it knows
// whether the pointer is over it.
#pragma once

#include "engine/Component.h"
#include "engine/ui/events/EventHandlers.h"

namespace game {

class UIMoveArea : public engine::Component,
                   public engine::ui::IPointerEnterHandler,
                   public engine::ui::IPointerExitHandler {
public:
    bool IsHover = false;

    void OnPointerEnter(engine::ui::PointerEventData&) override { IsHover = true; }
    void OnPointerExit(engine::ui::PointerEventData&) override { IsHover = false; }

protected:
    void OnDisable() override { IsHover = false; }
};

}  // namespace game
