// The loading screen's layout: a full-screen background picture, a tip line,
// the progress bar and its percentage text, on a canvas in front of the
// screens and behind the message boxes. Built hidden; the loaders show it.
#pragma once

namespace engine {
class GameObject;
}

namespace game {

class UILoadingScreenController;

// Builds the screen on `root` (which becomes its canvas) and returns its controller.
UILoadingScreenController& BuildLoadingScreen(engine::GameObject& root);

}  // namespace game
