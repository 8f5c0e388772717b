// The client entering and leaving the world, as events every feature
// subscribes to in its own start hook (with a Subscription member, so a
// destroyed feature hears nothing more). The game connection raises them;
// no feature is reset or shown by name from below.
#pragma once

#include "core/data/ObservableEvent.h"

namespace game {

class WorldEvents {
public:
    // GAME_START accepted: the local player stands in the world. Features
    // show their in-game screens (the loading screen goes).
    static ObservableEvent<>& OnEnteredWorld() {
        static ObservableEvent<> event;
        return event;
    }
    // The client returns to the login panel (the connection is gone or the
    // player chose to log in again), whether or not it had entered the
    // world: features drop what they hold of it and hide their screens.
    static ObservableEvent<>& OnLeftWorld() {
        static ObservableEvent<> event;
        return event;
    }
    // The game connection dropped while in the world and the question box is
    // up; the world itself stays until the answer.
    static ObservableEvent<>& OnConnectionLostInWorld() {
        static ObservableEvent<> event;
        return event;
    }
};

}  // namespace game
