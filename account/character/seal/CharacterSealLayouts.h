// Layouts of the character seal, sealed-character information and unseal
// windows, as the content editor would set them up.
#pragma once

namespace engine {
class GameObject;
}

namespace game {

// Lines of the seal list and of the unseal slot choice: one per character slot of an account.
inline constexpr int kSealCharacterLines = 8;

void BuildCharacterSealWindow(engine::GameObject& root);
void BuildCharacterSealInfoWindow(engine::GameObject& root);
void BuildCharacterUnSealWindow(engine::GameObject& root);
// The three windows, hidden, under the canvas; installs the seal receiver.
void BuildCharacterSealScreens(engine::GameObject& canvas);

}  // namespace game
