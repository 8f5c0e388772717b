// The start screen's hand-over to the login screen, as an event the core
// controllers can subscribe to before the start-up code exists in a build:
// content work that needs the patched bundles waits for it.
#pragma once

#include "core/data/ObservableEvent.h"

namespace game {

class StartScreenEvents {
public:
    // Raised once, when the start screen hands over to the login screen.
    static ObservableEvent<>& OnSampleSceneLoading() {
        static ObservableEvent<> event;
        return event;
    }
};

}  // namespace game
