// Character create: the player picks one of the classes and an armour set for
// the preview, types a name and sends CHARACTER_CREATE with the slot, the class
// and the class's starting stats; success goes back to character select.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "account/character/ScreenScene.h"
#include "core/singleton/Singleton.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Templates.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/events/EventHandlers.h"
#include "engine/ui/events/PointerEventData.h"
#include "net/PacketReader.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class InputField;
class Text;
class Toggle;
}  // namespace engine::ui

namespace game {

class CharacterModel;

// One armour set of a class on the create screen.
struct CharacterCreateEquipData {
    engine::ui::SpritePtr Icon;
    int32_t LeftHandItemID = 0;
    int32_t RightHandItemID = 0;
    int32_t ArmorID = 0;
    engine::TemplateBuilder Cape;
    int32_t LeftPathosID = 0;
    int32_t RightPathosID = 0;
    int32_t WingID = 0;
    engine::TemplateBuilder ClanGradeArm;
    // A material name; "" for none.
    std::string ArmorMaterial;
};

struct CharacterCreateClassData {
    uint8_t ClassID = 0;
    std::string ClassName;
    std::string ClassDescription;
    std::vector<CharacterCreateEquipData> EquipList;
};

// A preview model of the gender and nation change scenes.
struct CharacterCreateModelData {
    int32_t Nation = 0;
    int32_t Race = 0;
    int32_t Class = 0;
    std::vector<engine::TemplateBuilder> Models;
};

class UICharacterCreateSceneController : public Singleton<UICharacterCreateSceneController> {
public:
    engine::Handle<engine::GameObject> _characterSpawnTransform;
    engine::TemplateBuilder _playerBase;
    engine::Handle<CharacterModel> spawnedPlayer;

    engine::GameObject* CharacterSpawnTransform() const { return _characterSpawnTransform.get(); }

    void CreateCharacterModel(const CharacterCreateClassData& entry);
    void DestroyIfSpawnedCharacter();
    void RotateCharacter(float angle);

    // The set the preview wears, or none: SelectedArmorSets, or the last set
    // when that index is past the end.
    static const CharacterCreateEquipData* ArmorSetFor(const CharacterCreateClassData& entry);

protected:
    void InitializeInstance() override {}
};

class UICharacterCreateController : public Singleton<UICharacterCreateController> {
public:
    static constexpr const char* kSceneBundle = "charactercreatescene";
    static constexpr const char* kSceneHuman = "CharacterCreateScene_Human.prefab";
    static constexpr const char* kSceneTolvek = "CharacterCreateScene_Tolvek.prefab";

    engine::Handle<engine::ui::Button> _btnCreate;
    engine::Handle<engine::ui::Button> _btnCancel;
    engine::Handle<engine::ui::Text> _txtDescription;
    engine::Handle<engine::ui::Text> _txtJob;
    engine::Handle<engine::ui::InputField> _inputField;
    std::vector<engine::Handle<engine::ui::Toggle>> _toggleClasses;
    std::vector<engine::Handle<engine::ui::Toggle>> _armorToggles;
    engine::Handle<engine::GameObject> _slideArea;
    float _slideSpeed = 100.0f;
    engine::Handle<UICharacterCreateSceneController> sceneController;
    std::vector<CharacterCreateClassData> ClassData;
    std::map<int32_t, std::array<uint8_t, 5>> statBonuses;
    std::string requestedName;

    static inline int32_t SelectedArmorSets = 3;
    static inline int32_t SlotIndex = 0;
    static inline uint8_t SelectedClass = 0;
    static const std::map<int32_t, std::string>& CreateErrorTexts();

    static void ResetStatics();
    // Stats sent for each base class: its default stats with 10 more on one.
    static std::map<int32_t, std::array<uint8_t, 5>> BuildStatBonuses();
    // Length of a name as the name check counts it (UTF-16 code units).
    static std::size_t NameLength(const std::string& utf8);

    void ReceivedCharacterCreate(vnet::PacketReader& reader);
    void ChangedSelectedClass();
    void ChangedSelectedArmorSet();
    void RequestCreateCharacter();
    void CancelCreate();
    void OnSlideAreaDragged(engine::Vector2 delta);

protected:
    void InitializeInstance() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SpawnCreateScene();
    void DestroyScene();

    ScreenScene scene_;
};

// A drag area that turns the create scene's spawn point.
class UICharacterRotator : public engine::Component, public engine::ui::IDragHandler {
public:
    float _rotationSpeed = 50.0f;
    void OnDrag(engine::ui::PointerEventData& e) override;
};

}  // namespace game
