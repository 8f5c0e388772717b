// One leg of the scripted road inside the zone: it looks at the game screen
// and acts as a person would, one step per look, through the UI event system.
// The scripted player runs the zone's legs in order once the character is in.
#pragma once

#include <functional>
#include <string>

#include "app/client/RoadScreens.h"
#include "engine/Handle.h"
#include "engine/ui/events/UiDriver.h"

namespace engine {
class GameObject;
}

namespace app {

// The object of a control, or none while the control is not there (`press` then presses nothing).
template <typename T>
const engine::GameObject* ObjectOf(const engine::Handle<T>& control) {
    const T* c = control.get();
    return c != nullptr ? &c->gameObject() : nullptr;
}

struct ZoneLegContext {
    engine::ui::UiDriver& driver;
    // Presses the object where a person can reach it; false when nothing is pressed.
    std::function<bool(const engine::GameObject*)> press;
    // One line of what happens, for the headless run.
    std::function<void(const std::string&)> say;
    // The moment is worth a picture (saved under the screen's name when pictures are taken).
    std::function<void(RoadScreen)> picture;
    // The player waits this much game time; the headless run lets it pass in a few frames.
    std::function<void(double seconds)> passGameTime;
};

class ZoneLeg {
public:
    enum class Progress { Waiting, Acted, Done };

    virtual ~ZoneLeg() = default;
    virtual const char* Name() const = 0;
    // What the leg waits for at the moment, for the line written when it gives up.
    virtual std::string Waiting() const = 0;
    virtual Progress Step(ZoneLegContext& context) = 0;
};

}  // namespace app
