// A screen area that reports pointer drags over it (the select and create
// screens' slide areas).
#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/events/EventHandlers.h"
#include "engine/ui/events/PointerEventData.h"

namespace game {

class UIDragArea : public engine::Component, public engine::ui::IDragHandler {
public:
    std::function<void(engine::Vector2 delta)> onDrag;

    void OnDrag(engine::ui::PointerEventData& e) override {
        if (onDrag) {
            onDrag(e.delta);
        }
    }
};

}  // namespace game
