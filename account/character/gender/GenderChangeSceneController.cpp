/*
 * Finds a preview model by nation, class and race and keeps at most one spawned at a time, tracked
 * by _spawnedCharacter.
 */
#include "account/character/gender/GenderChangeSceneController.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace game {

const CharacterCreateModelData* GenderChangeSceneController::GetCharacterCreateModelData(int32_t nation,
                                                                                         int32_t bClass,
                                                                                         int32_t race) const {
    for (const auto& entry : _characterCreateModelDatas) {
        if (entry.Nation == nation && entry.Class == bClass && entry.Race == race) {
            return &entry;
        }
    }
    return nullptr;
}

void GenderChangeSceneController::DestroySpawned() {
    if (auto* object = _spawnedCharacter.get()) {
        engine::Destroy(object);
    }
    _spawnedCharacter.reset();
}

void GenderChangeSceneController::SpawnCharacter(const engine::TemplateBuilder& model) {
    // The old model goes before the new template is checked, so an empty template or a failed
    // instantiation leaves the spawn point bare instead of showing an outdated body.
    DestroySpawned();
    if (!model) {
        return;
    }
    engine::GameObject* object = engine::Templates::Instantiate(model, _spawnTransform.get(), "Model");
    if (object == nullptr) {
        return;
    }
    // Clearing the local offset and rotation puts the model exactly on the spawn point, facing as
    // it does.
    object->transform().SetLocalPosition({});
    object->transform().SetLocalRotation(engine::Quaternion::identity());
    _spawnedCharacter = engine::Handle<engine::GameObject>(object);
}

}  // namespace game
