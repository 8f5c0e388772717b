/*
 * Builds input events through static factories and holds them in arrival order until a consumer
 * drains them. Each queue operation takes the same mutex, so one thread can push while another
 * drains.
 */
#include "engine/ui/events/InputQueue.h"

namespace engine::ui {
namespace {

// Shared by the pointer factories; fields not passed in, such as scroll, text and key, keep their
// defaults.
InputEvent Pointer(InputEvent::Type t, int id, bool touch, Vector2 p, PointerButton b) {
    InputEvent e;
    e.type = t;
    e.pointerId = id;
    e.touch = touch;
    e.position = p;
    e.button = b;
    return e;
}

}  // namespace

InputEvent InputEvent::MouseDown(Vector2 p, PointerButton b) {
    return Pointer(Type::PointerDown, -1, false, p, b);
}
InputEvent InputEvent::MouseUp(Vector2 p, PointerButton b) {
    return Pointer(Type::PointerUp, -1, false, p, b);
}
// A move involves no button, so Left is only a filler value here.
InputEvent InputEvent::MouseMove(Vector2 p) {
    return Pointer(Type::PointerMove, -1, false, p, PointerButton::Left);
}
InputEvent InputEvent::MouseScroll(Vector2 p, Vector2 delta) {
    InputEvent e = Pointer(Type::Scroll, -1, false, p, PointerButton::Left);
    e.scroll = delta;
    return e;
}
InputEvent InputEvent::TouchDown(int finger, Vector2 p) {
    return Pointer(Type::PointerDown, finger, true, p, PointerButton::Left);
}
InputEvent InputEvent::TouchUp(int finger, Vector2 p) {
    return Pointer(Type::PointerUp, finger, true, p, PointerButton::Left);
}
InputEvent InputEvent::TouchMove(int finger, Vector2 p) {
    return Pointer(Type::PointerMove, finger, true, p, PointerButton::Left);
}
InputEvent InputEvent::TextInput(std::string utf8) {
    InputEvent e;
    e.type = Type::Text;
    e.text = std::move(utf8);
    return e;
}
InputEvent InputEvent::KeyPress(Key k, bool shift, bool ctrl) {
    InputEvent e;
    e.type = Type::Key;
    e.key = KeyEvent{k, shift, ctrl};
    return e;
}

void InputQueue::Push(InputEvent e) {
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(e));
}

// Swapping empties the queue and hands over the batch in one locked step, so an event pushed
// during handling waits for the next Drain.
std::vector<InputEvent> InputQueue::Drain() {
    std::lock_guard lock(mutex_);
    std::vector<InputEvent> out;
    out.swap(events_);
    return out;
}

// The answer can be outdated as soon as the lock is released.
bool InputQueue::empty() const {
    std::lock_guard lock(mutex_);
    return events_.empty();
}

}  // namespace engine::ui
