// The game screen's two sticks, for code that needs to tell them apart from
// the rest of the interface.
#pragma once

#include "core/singleton/Singleton.h"
#include "core/ui/widgets/joystick/Joystick.h"
#include "engine/Handle.h"

namespace game {

class JoystickController : public Singleton<JoystickController> {
public:
    engine::Handle<Joystick> _movementJoystick;
    engine::Handle<Joystick> _cameraJoystick;

protected:
    void InitializeInstance() override {}
};

}  // namespace game
