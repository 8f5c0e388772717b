/*
 * Feeds key state into the on-screen sticks once per frame, so code that reads a stick need not
 * know about keys. Update builds a movement and a turn vector, and Steer applies them, remembering
 * the last keys to notice a release.
 */
#include "world/camera/KeyboardSticks.h"

#include "core/game/GameController.h"
#include "engine/Input.h"
#include "world/camera/Joystick.h"
#include "world/camera/JoystickController.h"

namespace game {

namespace {

using engine::Input;
using engine::KeyCode;

float Axis(KeyCode minus, KeyCode minusAlt, KeyCode plus, KeyCode plusAlt) {
    const bool down = Input::GetKey(minus) || Input::GetKey(minusAlt);
    const bool up = Input::GetKey(plus) || Input::GetKey(plusAlt);
    // Opposite keys held together cancel to 0.
    return (up ? 1.0f : 0.0f) - (down ? 1.0f : 0.0f);
}

// Keys take the stick only while no finger holds it; releasing them lets it go.
void Steer(Joystick* stick, engine::Vector2 keys, engine::Vector2& last) {
    if (stick == nullptr) {
        return;
    }
    if (stick->IsHeld()) {
        // Forgotten here so that a key let go during the touch does not zero the stick afterwards.
        last = {};
        return;
    }
    if (keys.sqrMagnitude() > 0.0f) {
        // Normalizing keeps diagonals at full length 1: (1, 1) becomes about (0.71, 0.71).
        stick->SetInput(keys.normalized());
    } else if (last.sqrMagnitude() > 0.0f && !stick->IsLocked()) {
        stick->SetInput({});
    }
    last = keys;
}

}  // namespace

void KeyboardSticks::Update() {
    JoystickController* sticks = JoystickController::instance();
    if (sticks == nullptr) {
        return;
    }
    engine::Vector2 move;
    engine::Vector2 turn;
    // While a text field has the focus both vectors stay zero, which Steer treats as a release.
    if (!GameController::InputFieldHover()) {
        move = {Axis(KeyCode::A, KeyCode::LeftArrow, KeyCode::D, KeyCode::RightArrow),
                Axis(KeyCode::S, KeyCode::DownArrow, KeyCode::W, KeyCode::UpArrow)};
        turn = {Axis(KeyCode::Q, KeyCode::Q, KeyCode::E, KeyCode::E), 0.0f};
    }
    Steer(sticks->MovementJoystick(), move, lastMove_);
    Steer(sticks->CameraJoystick(), turn, lastTurn_);
}

}  // namespace game
