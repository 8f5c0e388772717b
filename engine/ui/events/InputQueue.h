// Pointer, text and key events waiting for the event system. The presenter pushes real device
// events; tests push synthetic ones. Drained once per frame in the engine's input phase.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/ui/events/EventHandlers.h"

namespace engine::ui {

struct InputEvent {
    enum class Type { PointerDown, PointerUp, PointerMove, Scroll, Text, Key };

    Type type = Type::PointerMove;
    int pointerId = -1;  // -1 the mouse, 0 and up touches
    bool touch = false;
    PointerButton button = PointerButton::Left;
    Vector2 position;  // UI space
    Vector2 scroll;
    std::string text;
    KeyEvent key{Key::Enter};

    static InputEvent MouseDown(Vector2 p, PointerButton b = PointerButton::Left);
    static InputEvent MouseUp(Vector2 p, PointerButton b = PointerButton::Left);
    static InputEvent MouseMove(Vector2 p);
    static InputEvent MouseScroll(Vector2 p, Vector2 delta);
    static InputEvent TouchDown(int finger, Vector2 p);
    static InputEvent TouchUp(int finger, Vector2 p);
    static InputEvent TouchMove(int finger, Vector2 p);
    static InputEvent TextInput(std::string utf8);
    static InputEvent KeyPress(Key k, bool shift = false, bool ctrl = false);
};

class InputQueue {
public:
    void Push(InputEvent e);
    std::vector<InputEvent> Drain();
    bool empty() const;

private:
    mutable std::mutex mutex_;
    std::vector<InputEvent> events_;
};

}  // namespace engine::ui
