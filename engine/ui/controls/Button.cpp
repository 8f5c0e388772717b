/*
 * Routes left clicks and calls from code through one enabled-and-interactable check before
 * invoking onClick.
 */
#include "engine/ui/controls/Button.h"

namespace engine::ui {

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button == PointerButton::Left) {
        Click();
    }
}

void Button::Click() {
    if (isActiveAndEnabled() && IsInteractable()) {
        onClick.Invoke();
    }
}

}  // namespace engine::ui
