// Nation change: moves the account's characters to the other nation. The
// window lists the eight characters four to a page, each with the races its
// class may take there, and sends the names with the chosen races (NTS).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "account/character/UICharacterCreateController.h"
#include "core/singleton/Singleton.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Templates.h"
#include "net/PacketReader.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

struct NTSCharacterData {
    std::string strUserName;
    uint8_t bClass = 0;
    uint8_t CurrentSelectedRace = 0;
    uint8_t CurrentIndex = 0;

    void Reset();
    void Read(vnet::PacketReader& reader);
};

class NationChangeSceneController : public engine::Component {
public:
    static constexpr std::size_t kSpawnCount = 4;

    std::array<engine::Handle<engine::GameObject>, kSpawnCount> _spawnTransforms;
    std::array<engine::Handle<engine::GameObject>, kSpawnCount> _spawnedCharacters;

    // A slot outside the four spawn points is logged and ignored.
    void SpawnCharacter(int32_t slot, const engine::TemplateBuilder& model);
    void DestroyCharacter(int32_t slot);
};

class UINationChangeClassPanel : public engine::Component {
public:
    using ClassToRaces = std::map<uint8_t, std::vector<uint8_t>>;

    engine::Handle<engine::ui::Button> _btnNext;
    engine::Handle<engine::ui::Button> _btnPrev;
    engine::Handle<engine::ui::Text> _txtClassName;
    engine::Handle<engine::ui::Text> _txtCharacterName;
    uint8_t SlotIndex = 0;
    NTSCharacterData* CurrentCharacterData = nullptr;

    static const ClassToRaces& TolvekClassToRaces();
    static const ClassToRaces& HumanClassToRaces();
    static const ClassToRaces& GetClassDic(uint8_t nation);
    // The races the class may take in the nation; empty for a class the table does not hold.
    static const std::vector<uint8_t>& RacesOf(uint8_t nation, uint8_t bClass);

    int RaceIndex() const { return CurrentCharacterData != nullptr ? CurrentCharacterData->CurrentIndex : 0; }

    void UpdateData(NTSCharacterData& record);
    void RefreshModel();
    void NextRace();
    void PreviousRace();
    void ResetData();
    void Clear();

protected:
    void Awake() override;
};

class UINationChangeController : public Singleton<UINationChangeController> {
public:
    static constexpr int kRecordCount = 8;
    static constexpr int kPanelsPerPage = 4;

    engine::Handle<engine::ui::Button> _btnReset;
    engine::Handle<engine::ui::Button> _btnOK;
    engine::Handle<engine::ui::Button> _btnCancel;
    engine::Handle<engine::ui::Button> _btnNextPage;
    engine::Handle<engine::ui::Button> _btnPrevPage;
    engine::Handle<engine::ui::Text> _txtPage;
    std::vector<engine::Handle<UINationChangeClassPanel>> _classPanels;
    engine::TemplateBuilder _nationChangeScenePrefab;
    engine::Handle<game::NationChangeSceneController> NationChangeSceneController;
    std::vector<CharacterCreateModelData> _characterCreateModelDatas;
    std::array<NTSCharacterData, kRecordCount> ntsDatas;
    int32_t CurrentPage = 0;

    // The nation the characters move to: 2 for a nation-1 player, else 1.
    static uint8_t TargetNation();

    void ReqOpen();
    void ReceivedPackets(vnet::PacketReader& reader);
    void ShowPage();
    void SwitchPage();
    void ResetAll();
    void RequestNationChange();
    void SpawnModel(int32_t slot, int32_t nation, int32_t bClass, int32_t race);

protected:
    void InitializeInstance() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ReceivedOpen(vnet::PacketReader& reader);
    void DestroyScene();

    engine::Handle<engine::GameObject> sceneInstance_;
};

}  // namespace game
