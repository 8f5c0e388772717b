/*
 * Puts the chosen character's model into the select scene, turns it, and moves the camera when it
 * is started. SpawnCharacter replaces the previous model, copies the record into the new
 * CharacterModel, lets the skin hook settle the race and only then looks up the animation entry
 * for that race. PlaySelected and RotateCharacter work on the model held in spawnedPlayer and skip
 * it when there is none.
 */
#include "account/character/UICharacterSelectSceneController.h"

#include <fmt/format.h>

#include "account/character/CharacterModel.h"
#include "account/character/CharacterSelectCharacterData.h"
#include "account/character/UINationSelectController.h"
#include "core/data/GameDatas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/world/Animator.h"

namespace game {

// Classes outside 1 to 4 keep the race they came with. For NATION_TOLVEK the race equals the
// class; for NATION_HUMAN classes 1 and 2 get race 2, and 3 and 4 get race 3.
void UICharacterSelectSceneController::DefaultUpdateSkins(CharacterModel& player) {
    if (player.bClass < 1 || player.bClass > 4) {
        return;
    }
    if (player.bNation == GameDatas::NATION_TOLVEK) {
        player.bRace = player.bClass;
    } else if (player.bNation == GameDatas::NATION_HUMAN) {
        player.bRace = player.bClass >= 3 ? 3 : 2;
    }
}

void UICharacterSelectSceneController::DestroyIfSpawnedCharacter() {
    if (CharacterModel* player = spawnedPlayer.get()) {
        engine::Destroy(&player->gameObject());
    }
    spawnedPlayer.reset();
    appliedController_.clear();
}

void UICharacterSelectSceneController::SpawnCharacter(const CharacterSelectCharacterData& record) {
    // The old model goes first, so an empty slot or a missing template leaves the scene without a
    // character.
    DestroyIfSpawnedCharacter();
    if (record.ID <= 0 || !_playerBase) {
        return;
    }
    engine::GameObject* object =
        engine::Templates::Instantiate(_playerBase, _characterSpawnTransform.get(), "Player");
    CharacterModel* player =
        object != nullptr ? object->GetComponentInChildren<CharacterModel>(true) : nullptr;
    // Without a CharacterModel the fresh object is destroyed, since spawnedPlayer could not track
    // it for later removal.
    if (player == nullptr) {
        if (object != nullptr) {
            engine::Destroy(object);
        }
        return;
    }
    object->transform().SetLocalPosition({});
    object->transform().SetLocalRotation(engine::Quaternion::identity());
    // The nation comes from the nation screen's shared value, not from the record.
    player->bNation = UINationSelectController::bNation;
    player->bRace = record.bRace;
    player->bClass = record.bClass;
    player->bLevel = record.bLevel;
    player->EquippedItems.clear();
    for (std::size_t i = 0; i < record.UserItems.size(); ++i) {
        const int slot = static_cast<int>(i);
        // No weapons on the select screen.
        const bool hand = slot == GameDatas::RIGHTHAND || slot == GameDatas::LEFTHAND;
        player->EquippedItems[slot] = hand ? 0 : record.UserItems[i].ItemID;
    }
    // Must run before the key is built, because either branch may change bRace, which is part of
    // it.
    if (UpdateSkins) {
        UpdateSkins(*player);
    } else {
        DefaultUpdateSkins(*player);
    }
    if (object->GetComponentInChildren<engine::Animator>(true) != nullptr) {
        const std::string key = fmt::format("{0}_{1}_{2}", player->bNation, player->bClass, player->bRace);
        // Without a matching entry the scale stays the template's, the position stays zero and
        // appliedController_ stays empty.
        if (const PlayerAnimatorData* entry = GetAnimatorData(key)) {
            appliedController_ = entry->animationController;
            object->transform().SetLocalScale(
                {entry->OverrideScale, entry->OverrideScale, entry->OverrideScale});
            object->transform().SetLocalPosition(entry->OverridePos);
        }
    }
    spawnedPlayer = engine::Handle<CharacterModel>(player);
}

void UICharacterSelectSceneController::PlaySelected() {
    if (CharacterModel* player = spawnedPlayer.get()) {
        if (auto* animator = player->gameObject().GetComponentInChildren<engine::Animator>(true)) {
            animator->SetTrigger("Selected");
        }
    }
    CharacterSelected();
}

void UICharacterSelectSceneController::CharacterSelected() {
    if (engine::GameObject* camera = _cameraTransform.get()) {
        engine::Tweens::LocalMove(camera->transform(), CameraSelectedTransform, kCameraMoveSeconds)
            .SetUpdate(true);
    }
}

void UICharacterSelectSceneController::RotateCharacter(float angle) {
    if (CharacterModel* player = spawnedPlayer.get()) {
        engine::Transform& t = player->gameObject().transform();
        engine::Vector3 euler = t.localRotation().eulerAngles();
        euler.y -= angle;
        t.SetLocalEulerAngles(euler);
    }
}

// The first entry with the key wins; the pointer holds only until animationControllers changes.
const PlayerAnimatorData* UICharacterSelectSceneController::GetAnimatorData(const std::string& key) const {
    for (const auto& entry : animationControllers) {
        if (entry.key == key) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace game
