/*
 * Passes the world's requests to the shared custom button, whose Source records which object
 * showed it last.
 */
#include "world/interact/WorldButton.h"

#include <utility>

#include "core/ui/widgets/UICustomButtonController.h"

namespace game {

void WorldButton::ShowOpen(std::function<void()> action, engine::GameObject* anchor, engine::Object* source) {
    if (UICustomButtonController* button = UICustomButtonController::instance()) {
        button->Show(std::move(action), anchor, kOpen, nullptr, false, source);
    }
}

void WorldButton::Hide() {
    if (UICustomButtonController* button = UICustomButtonController::instanceSafely()) {
        button->Hide();
    }
}

void WorldButton::HideFor(const engine::Object* source) {
    // The null test matters because Source() is also null when no button exists or its source is
    // gone; without it a null argument would count as a match.
    if (source != nullptr && Source() == source) {
        Hide();
    }
}

engine::Object* WorldButton::Source() {
    UICustomButtonController* button = UICustomButtonController::instanceSafely();
    return button != nullptr ? button->Source.get() : nullptr;
}

}  // namespace game
