// Records the rhythm and the places of the clicks on the surface it sits on: how many clicks came
// after each interval (tenths of a second) and how many at each point, the latter over windows of
// a hundred clicks. Kept in memory only.
#pragma once

#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/ui/events/EventHandlers.h"

namespace game {

class UIMacroChecker : public engine::Component, public engine::ui::IPointerClickHandler {
public:
    std::map<std::string, int> _intervalCounts;
    std::map<std::string, int> _positionCounts;
    int _clickCount = 0;
    int _clickLimit = 100;
    float _lastClickTime = 0.0f;

    // One click at `position` (screen pixels) at engine time `now`.
    void Record(engine::Vector2 position, float now);
    void OnPointerClick(engine::ui::PointerEventData& e) override;
};

}  // namespace game
