// A control that runs its click listeners when pressed and released over it.
#pragma once

#include "engine/ui/UiEvent.h"
#include "engine/ui/controls/Selectable.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;

    void OnPointerClick(PointerEventData& e) override;
    // Clicks it from code, as a player would (nothing happens while it is not interactable).
    void Click();
};

}  // namespace engine::ui
