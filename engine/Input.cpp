/*
 * Turns the stream of input events into one shared state that the world can poll at any time in a
 * frame. BeginFrame must run before the frame's events are fed, because it wipes the marks that
 * last a single frame. Pointer events arrive through Feed and keys through SetKey, both writing
 * the same state the getters read.
 */
#include "engine/Input.h"

#include <algorithm>
#include <array>

#include "engine/ui/events/InputQueue.h"

namespace engine {

namespace {

constexpr int kButtons = 3;
constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);

// held and button last until a release; down, buttonDown, buttonUp and scroll last one frame.
// downAt keeps the latest press position after the release.
struct InputState {
    std::array<bool, kKeys> held{};
    std::array<bool, kKeys> down{};
    std::array<bool, kButtons> button{};
    std::array<bool, kButtons> buttonDown{};
    std::array<bool, kButtons> buttonUp{};
    Vector2 pointer;
    std::array<Vector2, kButtons> downAt{};
    Vector2 scroll;
    int fingers = 0;
};

InputState& State() {
    static InputState s;
    return s;
}

int ButtonIndex(ui::PointerButton b) {
    switch (b) {
        case ui::PointerButton::Right:
            return 1;
        case ui::PointerButton::Middle:
            return 2;
        case ui::PointerButton::Left:
            break;
    }
    return 0;
}

// The fallback 0 is also the slot of KeyCode::W, which is why callers turn away Count before
// asking.
std::size_t KeyIndex(KeyCode key) {
    const auto i = static_cast<std::size_t>(key);
    return i < kKeys ? i : 0;
}

}  // namespace

bool Input::GetKey(KeyCode key) {
    return key != KeyCode::Count && State().held[KeyIndex(key)];
}
bool Input::GetKeyDown(KeyCode key) {
    return key != KeyCode::Count && State().down[KeyIndex(key)];
}
bool Input::GetMouseButton(int button) {
    return button >= 0 && button < kButtons && State().button[button];
}
bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < kButtons && State().buttonDown[button];
}
bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < kButtons && State().buttonUp[button];
}
Vector2 Input::mousePosition() {
    return State().pointer;
}
Vector2 Input::mouseDownPosition(int button) {
    return button >= 0 && button < kButtons ? State().downAt[button] : Vector2{};
}
Vector2 Input::mouseScrollDelta() {
    return State().scroll;
}
// Three notches up in a frame read as 0.3.
float Input::GetAxis(std::string_view name) {
    return name == "Mouse ScrollWheel" ? State().scroll.y * 0.1f : 0.0f;
}
int Input::touchCount() {
    return State().fingers;
}

void Input::BeginFrame() {
    InputState& s = State();
    s.down.fill(false);
    s.buttonDown.fill(false);
    s.buttonUp.fill(false);
    s.scroll = {};
}

void Input::Feed(const ui::InputEvent& e) {
    InputState& s = State();
    using Type = ui::InputEvent::Type;
    // Later fingers are gestures of their own; only the first one stands in for the mouse.
    const bool primary = !e.touch || e.pointerId == 0;
    switch (e.type) {
        case Type::PointerDown:
        case Type::PointerUp: {
            const bool down = e.type == Type::PointerDown;
            if (e.touch) {
                // A release whose press was not counted, as after Reset in mid-touch, leaves the
                // count at 0 instead of -1.
                s.fingers = std::max(0, s.fingers + (down ? 1 : -1));
            }
            // Leaves only after the finger was counted, so touchCount includes the later fingers.
            if (!primary) {
                break;
            }
            const int b = e.touch ? 0 : ButtonIndex(e.button);
            s.pointer = e.position;
            // A press and release within one frame end with button false but both buttonDown and
            // buttonUp true, so a quick click is still seen.
            s.button[b] = down;
            (down ? s.buttonDown : s.buttonUp)[b] = true;
            if (down) {
                s.downAt[b] = e.position;
            }
            break;
        }
        case Type::PointerMove:
            if (primary) {
                s.pointer = e.position;
            }
            break;
        case Type::Scroll:
            // Several wheel events in a frame add up: 1 and then 2 notches read as 3.
            s.scroll += e.scroll;
            break;
        // Key events leave the held table alone; it changes through SetKey and Reset.
        case Type::Text:
        case Type::Key:
            break;
    }
}

void Input::SetKey(KeyCode key, bool held) {
    if (key == KeyCode::Count) {
        return;
    }
    InputState& s = State();
    const std::size_t i = KeyIndex(key);
    // Only the change from released to held counts as a press, so repeated calls with held true do
    // not raise down again in later frames.
    if (held && !s.held[i]) {
        s.down[i] = true;
    }
    s.held[i] = held;
}

void Input::Reset() {
    State() = InputState{};
}

}  // namespace engine
