// The preview scene of the gender change window: one model standing on its
// spawn point, chosen from the scene's model list by nation, class and race.
#pragma once

#include <cstdint>
#include <vector>

#include "account/character/UICharacterCreateController.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Templates.h"

namespace engine {
class GameObject;
}

namespace game {

class GenderChangeSceneController : public engine::Component {
public:
    engine::Handle<engine::GameObject> _spawnTransform;
    engine::Handle<engine::GameObject> _spawnedCharacter;
    std::vector<CharacterCreateModelData> _characterCreateModelDatas;

    // The first entry for the nation, class and race, or null.
    const CharacterCreateModelData* GetCharacterCreateModelData(int32_t nation, int32_t bClass,
                                                                int32_t race) const;
    // Replaces the shown model; an empty template leaves none.
    void SpawnCharacter(const engine::TemplateBuilder& model);
    void DestroySpawned();
};

}  // namespace game
