// The 3D scene behind character select: where the chosen character stands in
// its equipment, the camera that moves in when the character is started, and
// the animation overrides per nation, class and race.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Templates.h"

namespace engine {
class GameObject;
}

namespace game {

class CharacterModel;
class CharacterSelectCharacterData;

struct PlayerAnimatorData {
    // Nation, class and race joined by "_" (2_1_2).
    std::string key;
    std::string animationController;
    engine::Vector3 OverridePos{};
    float OverrideScale = 1.0f;
};

class UICharacterSelectSceneController : public engine::Component {
public:
    static constexpr float kCameraMoveSeconds = 4.0f;

    engine::Handle<engine::GameObject> _characterSpawnTransform;
    engine::TemplateBuilder _playerBase;
    engine::Handle<CharacterModel> spawnedPlayer;
    std::vector<PlayerAnimatorData> animationControllers;
    engine::Handle<engine::GameObject> _cameraTransform;
    engine::Vector3 CameraSelectedTransform{};

    // Builds the visible body from nation, class, race and equipment; may
    // settle the race from nation and class. The world's player looks install
    // the real one; the default only settles the race.
    static inline std::function<void(CharacterModel&)> UpdateSkins;
    static void DefaultUpdateSkins(CharacterModel& player);

    void SpawnCharacter(const CharacterSelectCharacterData& record);
    void DestroyIfSpawnedCharacter();
    void PlaySelected();
    void CharacterSelected();
    void RotateCharacter(float angle);
    const PlayerAnimatorData* GetAnimatorData(const std::string& key) const;
    // The animation controller applied to the spawned character ("" for the template's own).
    const std::string& appliedAnimationController() const { return appliedController_; }

private:
    std::string appliedController_;
};

}  // namespace game
