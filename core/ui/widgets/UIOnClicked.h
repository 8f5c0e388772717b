// Raises OnClicked as soon as a pointer goes down on its object.
#pragma once

#include "engine/Component.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/events/EventHandlers.h"

namespace game {

class UIOnClicked : public engine::Component, public engine::ui::IPointerDownHandler {
public:
    engine::ui::UiEvent<engine::ui::PointerEventData&> OnClicked;

    void OnPointerDown(engine::ui::PointerEventData& e) override { OnClicked.Invoke(e); }

protected:
    void OnDestroy() override { OnClicked.RemoveAllListeners(); }
};

}  // namespace game
