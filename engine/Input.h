// What the world reads of the player's devices in a frame: held keys, the primary pointer's
// buttons (went down, went up, held), where the pointer is, the scroll wheel, and touches (the
// first finger also acts as the left mouse button, as phones do). The UI event system feeds the
// pointer events it drains in the input phase; a presenter or a test feeds held keys.
#pragma once

#include <string_view>

#include "engine/Math.h"

namespace engine {

namespace ui {
struct InputEvent;
}

enum class KeyCode {
    W,
    A,
    S,
    D,
    Q,
    E,
    G,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    Space,
    LeftShift,
    // The digit keys above the letters, 1 to 9.
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Count
};

class Input {
public:
    static bool GetKey(KeyCode key);
    // The key went down in this frame.
    static bool GetKeyDown(KeyCode key);
    // 0 left (or the first finger), 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // UI space (origin bottom-left).
    static Vector2 mousePosition();
    // Where the button last went down (a press and release can both fall in one frame).
    static Vector2 mouseDownPosition(int button);
    // Wheel notches turned in this frame (y: away from the player is positive).
    static Vector2 mouseScrollDelta();
    // "Mouse ScrollWheel": a tenth of the notches turned this frame; unknown axes read 0.
    static float GetAxis(std::string_view name);
    // Fingers on the screen now.
    static int touchCount();

    // Called at the start of each input phase: what went down or up belongs to one frame.
    static void BeginFrame();
    static void Feed(const ui::InputEvent& event);
    static void SetKey(KeyCode key, bool held);
    // Forgets everything (a fresh engine, a lost window focus).
    static void Reset();
};

}  // namespace engine
