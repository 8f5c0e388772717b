// Layout builders of the nation and character screens and of the select and
// create scenes: they build the object trees and assign the fields the content
// editor would set.
#pragma once

namespace engine {
class GameObject;
}

namespace game {

// The four windows (nation select, character select, character create,
// nation change), hidden, under `canvas`, with the CharacterScreens component
// on `canvas` itself; the windows are registered to close when the game
// connection is lost before the world. Call once per run.
void BuildCharacterScreens(engine::GameObject& canvas);

void BuildNationSelectWindow(engine::GameObject& root);
void BuildCharacterSelectWindow(engine::GameObject& root);
void BuildCharacterCreateWindow(engine::GameObject& root);
void BuildNationChangeWindow(engine::GameObject& root);

// The select scene (spawn point, camera, player template) and the create
// scene; registered as the templates "CharacterSelectScene" and
// "CharacterCreateScene" that the scene bundles name.
void BuildCharacterSelectScene(engine::GameObject& root);
void BuildCharacterCreateScene(engine::GameObject& root);
void RegisterCharacterSceneTemplates();

// The stand-in player the scenes dress: a character model with an animator.
void BuildScenePlayer(engine::GameObject& root);

}  // namespace game
