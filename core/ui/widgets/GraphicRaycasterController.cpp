#include "core/ui/widgets/GraphicRaycasterController.h"

#include <vector>

#include "core/ui/widgets/joystick/JoystickController.h"
#include "engine/ui/events/EventSystem.h"

namespace game {

bool GraphicRaycasterController::IsHoverOnUI() const {
    engine::ui::EventSystem* events = engine::ui::EventSystem::current();
    if (events == nullptr)
        return false;
    // The mouse, else the first finger.
    const engine::ui::PointerEventData* pointer = events->pointer(-1);
    if (pointer == nullptr)
        pointer = events->pointer(0);
    if (pointer == nullptr)
        return false;

    const std::vector<engine::ui::RaycastResult> hits = events->RaycastAll(pointer->position);
    const engine::GameObject* movement = nullptr;
    const engine::GameObject* camera = nullptr;
    if (JoystickController* sticks = JoystickController::instance()) {
        if (Joystick* j = sticks->_movementJoystick.get())
            movement = &j->gameObject();
        if (Joystick* j = sticks->_cameraJoystick.get())
            camera = &j->gameObject();
    }
    std::size_t onSticks = 0;
    for (const auto& hit : hits) {
        if (hit.gameObject != nullptr && (hit.gameObject == movement || hit.gameObject == camera))
            ++onSticks;
    }
    return hits.size() > onSticks;
}

}  // namespace game
