// Operates the UI the way a player would, for scripted runs and end-to-end tests: it queues real
// pointer and key events at controls' on-screen positions, so what covers a control (an overlay,
// a message box background) takes the press, exactly as it would for a player.
#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/events/EventSystem.h"

namespace engine::ui {

class UiDriver {
public:
    explicit UiDriver(EventSystem& events) : events_(events) {}

    // The centre of the object's rectangle on screen (its position when it has no RectTransform).
    static Vector2 CenterOf(const GameObject& object);
    // Whether a press at the object's centre would land on it or on something inside it.
    bool IsReachable(const GameObject& object) const;

    // Queued: they take effect in the engine's next input phase.
    void Tap(Vector2 screen);
    void Click(const GameObject& object) { Tap(CenterOf(object)); }
    // Presses at the object's centre, moves by `delta` in `steps` equal moves, releases.
    void Drag(const GameObject& object, Vector2 delta, int steps = 4);
    void Type(const std::string& utf8);
    void Press(Key key, bool shift = false);

private:
    EventSystem& events_;
};

}  // namespace engine::ui
