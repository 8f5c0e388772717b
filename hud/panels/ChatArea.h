// The talking part of the game screen, built once per run so its histories
// outlive every zone and every game-server connection: the chat bar with its
// notice bar in the lower left, the information bar and the messenger in the
// lower right, the buttons that hide and show the two bars, and the
// controllers the chat asks (knights order), the party panel, and the friends,
// party finder and settings windows with the buttons that open them.
#pragma once

namespace engine {
class GameObject;
}

namespace game {

// Builds the panels under `root`, a node that covers the screen.
void BuildChatArea(engine::GameObject& root);
// The settings window is built shown so that its panels wake with the interface; this hides it
// once the build is over.
void HideSettingsWindow(engine::GameObject& root);

}  // namespace game
