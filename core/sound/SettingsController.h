// Starts the settings window's loading of the stored settings once the
// patched content is in place (the start screen's hand-over to login).
#pragma once

#include "core/data/ObservableEvent.h"
#include "core/singleton/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace game {

class SettingsController : public Singleton<SettingsController> {
public:
    // Content for the settings window: the game's virtual camera.
    engine::Handle<engine::GameObject> GameVCam;

    void OnDestroy() override;

protected:
    void InitializeInstance() override;

private:
    ObservableEvent<>::Token _subscription = 0;
};

}  // namespace game
