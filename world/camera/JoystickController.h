// The two on-screen sticks of the world: the movement stick (bottom left) and the camera stick
// (bottom right), built on their own canvas under the HUD.
#pragma once

#include "core/singleton/Singleton.h"
#include "engine/Handle.h"

namespace engine {
class GameObject;
}

namespace game {

class Joystick;

class JoystickController : public Singleton<JoystickController> {
public:
    static constexpr int kCanvasOrder = 5;

    engine::Handle<Joystick> _movementJoystick;
    engine::Handle<Joystick> _cameraJoystick;

    Joystick* MovementJoystick() const { return _movementJoystick.get(); }
    Joystick* CameraJoystick() const { return _cameraJoystick.get(); }

    // The sticks' canvas with both sticks and this controller on it.
    static JoystickController* Build(engine::GameObject& parent);

protected:
    void InitializeInstance() override {}
};

}  // namespace game
