// The start screen's layout: its canvas, status and version texts, progress
// bar, update panel, buttons, mute toggle and the transition image, with the
// screen's fields assigned as the scene would.
#pragma once

#include <memory>

#include "boot/startup/BuildPlatform.h"
#include "boot/startup/StartScreenPatcher.h"
#include "core/game/GameVersionData.h"

namespace engine {
class GameObject;
}

namespace game {

class UICheckAPKUpdate;

struct StartScreenSetup {
    std::shared_ptr<StartScreenPatcher> patcher;
    // Shown at the hand-over; may be null.
    engine::GameObject* loginScreen = nullptr;
    GameVersionData version;
    BuildPlatform platform = BuildPlatform::Desktop;
    bool isDebug = false;
};

struct StartScreenParts {
    engine::GameObject* root = nullptr;        // the canvas holding the screen; destroyed at the hand-over
    engine::GameObject* transition = nullptr;  // the canvas of the transition image; stays
    UICheckAPKUpdate* screen = nullptr;
};

// Builds both canvases as root objects of the active scene (or under `parent`).
StartScreenParts BuildStartScreen(const StartScreenSetup& setup, engine::GameObject* parent = nullptr);

}  // namespace game
