// A screen area that reports each pointer drag over it, with the pointer's movement since the last
// drag event, to whoever listens (the character screens turn their preview with it).
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/ui/events/EventHandlers.h"
#include "engine/ui/events/PointerEventData.h"

namespace game {

class UISlideArea : public engine::Component, public engine::ui::IDragHandler {
public:
    // The drag's movement in screen pixels.
    engine::Event<engine::Vector2> OnDragging;

    void OnDrag(engine::ui::PointerEventData& e) override { OnDragging.Invoke(e.delta); }
};

}  // namespace game
