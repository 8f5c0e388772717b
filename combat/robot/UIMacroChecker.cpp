/*
 * Tallies clicks under rounded text keys, so that clicks nearly alike in timing or place share one
 * counter.
 */
#include "combat/robot/UIMacroChecker.h"

#include <fmt/format.h>

#include "engine/Time.h"
#include "engine/ui/events/PointerEventData.h"

namespace game {

void UIMacroChecker::Record(engine::Vector2 position, float now) {
    // Zero stands for no click yet, so the first click adds no interval. Clicks at 10.00 and 10.32
    // count under "0.3".
    if (_lastClickTime != 0.0f) {
        ++_intervalCounts[fmt::format("{:.1f}", now - _lastClickTime)];
    }
    _lastClickTime = now;
    ++_clickCount;
    ++_positionCounts[fmt::format("{}_{}", static_cast<int>(position.x), static_cast<int>(position.y))];
    // The click that reaches the limit is counted first and then cleared with the others; the
    // interval counts carry on.
    if (_clickCount >= _clickLimit) {
        _positionCounts.clear();
        _clickCount = 0;
    }
}

void UIMacroChecker::OnPointerClick(engine::ui::PointerEventData& e) {
    Record(e.position, static_cast<float>(engine::Time::time()));
}

}  // namespace game
