/*
 * Runs the nation change window from the server's list to the request sent back. ReceivedOpen
 * reads the eight records, opens the window and gives each named character the first race its
 * class may take; ShowPage then lends the panels pointers into ntsDatas, four records at a time.
 * The panels step CurrentIndex through the races and store the result in the same record, so
 * RequestNationChange can send the array as it stands. OnEnable must have created the scene before
 * ShowPage runs, as the models are spawned through it.
 */
#include "account/character/UINationChangeController.h"

#include <fmt/format.h>

#include "core/data/GameDatas.h"
#include "core/services/LocalPlayer.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "net/PacketWriter.h"
#include "net/Packets.h"
#include "net/SubOpcodes.h"
#include "netclient/GameClientController.h"

namespace game {

namespace {

void SetText(const engine::Handle<engine::ui::Text>& text, const std::string& value) {
    if (auto* t = text.get()) {
        t->SetText(value);
    }
}

}  // namespace

// --- records ---

void NTSCharacterData::Reset() {
    strUserName.clear();
    bClass = 0;
    CurrentSelectedRace = 0;
    CurrentIndex = 0;
}

// Reads the name, then the class byte. The race choice is not read from the packet, so Reset puts
// it back to index 0 first.
void NTSCharacterData::Read(vnet::PacketReader& reader) {
    Reset();
    strUserName = reader.ReadString();
    bClass = reader.ReadByte();
}

// --- scene ---

void NationChangeSceneController::SpawnCharacter(int32_t slot, const engine::TemplateBuilder& model) {
    if (slot < 0 || slot >= static_cast<int32_t>(kSpawnCount)) {
        engine::Log::Warning(
            fmt::format("Nation change model slot {0} outside the {1} spawn points", slot, kSpawnCount));
        return;
    }
    // Clearing first keeps one model per spawn point, and an empty template simply leaves the
    // point bare.
    DestroyCharacter(slot);
    if (!model) {
        return;
    }
    auto& spawned = _spawnedCharacters[static_cast<std::size_t>(slot)];
    engine::GameObject* object = engine::Templates::Instantiate(
        model, _spawnTransforms[static_cast<std::size_t>(slot)].get(), "Model");
    if (object != nullptr) {
        object->transform().SetLocalPosition({});
        object->transform().SetLocalRotation(engine::Quaternion::identity());
    }
    spawned = engine::Handle<engine::GameObject>(object);
}

void NationChangeSceneController::DestroyCharacter(int32_t slot) {
    if (slot < 0 || slot >= static_cast<int32_t>(kSpawnCount)) {
        return;
    }
    auto& spawned = _spawnedCharacters[static_cast<std::size_t>(slot)];
    if (auto* object = spawned.get()) {
        engine::Destroy(object);
    }
    spawned.reset();
}

// --- panel ---

const UINationChangeClassPanel::ClassToRaces& UINationChangeClassPanel::TolvekClassToRaces() {
    // Built on the first call and kept, so references into the table stay valid for callers of
    // RacesOf.
    static const ClassToRaces table = GameDatas::ClassToRaces(GameDatas::NATION_TOLVEK);
    return table;
}

const UINationChangeClassPanel::ClassToRaces& UINationChangeClassPanel::HumanClassToRaces() {
    static const ClassToRaces table = GameDatas::ClassToRaces(GameDatas::NATION_HUMAN);
    return table;
}

const UINationChangeClassPanel::ClassToRaces& UINationChangeClassPanel::GetClassDic(uint8_t nation) {
    // Nation 1 means Tolvek here; every other value takes the human table.
    return nation == 1 ? TolvekClassToRaces() : HumanClassToRaces();
}

const std::vector<uint8_t>& UINationChangeClassPanel::RacesOf(uint8_t nation, uint8_t bClass) {
    // Static because the function returns a reference, which must outlive the call.
    static const std::vector<uint8_t> none;
    const ClassToRaces& table = GetClassDic(nation);
    auto it = table.find(bClass);
    return it != table.end() ? it->second : none;
}

void UINationChangeClassPanel::Awake() {
    engine::Handle<UINationChangeClassPanel> self(this);
    engine::ui::WireClick(_btnNext, self, &UINationChangeClassPanel::NextRace);
    engine::ui::WireClick(_btnPrev, self, &UINationChangeClassPanel::PreviousRace);
}

void UINationChangeClassPanel::Clear() {
    SetText(_txtClassName, "");
    SetText(_txtCharacterName, "");
}

void UINationChangeClassPanel::UpdateData(NTSCharacterData& record) {
    // Points at the caller's record, so the race picked here is what RequestNationChange later
    // sends.
    CurrentCharacterData = &record;
    SetText(_txtCharacterName, record.strUserName);
    RefreshModel();
}

void UINationChangeClassPanel::RefreshModel() {
    NTSCharacterData* record = CurrentCharacterData;
    if (record == nullptr) {
        return;
    }
    const uint8_t target = UINationChangeController::TargetNation();
    const std::vector<uint8_t>& races = RacesOf(target, record->bClass);
    if (record->CurrentIndex >= races.size()) {
        // A class the race table does not hold (or an index past its races):
        // no race to offer; the record keeps race 0.
        engine::Log::Warning(fmt::format("Nation change: class {0} has no race {1} in nation {2}",
                                         record->bClass, record->CurrentIndex, target));
        record->CurrentSelectedRace = 0;
        SetText(_txtClassName, "");
        return;
    }
    const uint8_t race = races[record->CurrentIndex];
    // Stored before the model is requested, so the choice holds even if no model exists for it.
    record->CurrentSelectedRace = race;
    if (auto* screen = UINationChangeController::instance()) {
        // SlotIndex picks the spawn point, while ShowPage clears points by the panel's position in
        // _classPanels, so the two must match.
        screen->SpawnModel(SlotIndex, target, record->bClass, race);
    }
    SetText(_txtClassName, GameDatas::GetRaceName(target, race));
}

void UINationChangeClassPanel::NextRace() {
    NTSCharacterData* record = CurrentCharacterData;
    if (record == nullptr || record->bClass == 0) {
        return;
    }
    const std::size_t length = RacesOf(UINationChangeController::TargetNation(), record->bClass).size();
    std::size_t next = static_cast<std::size_t>(record->CurrentIndex) + 1;
    // Stops at the last race instead of wrapping: with three races, index 2 steps to 3 and is set
    // back to 2. Zero length is handled apart because length - 1 would wrap around to a huge
    // unsigned value.
    if (next >= length) {
        next = length == 0 ? 0 : length - 1;
    }
    record->CurrentIndex = static_cast<uint8_t>(next);
    RefreshModel();
}

void UINationChangeClassPanel::PreviousRace() {
    NTSCharacterData* record = CurrentCharacterData;
    if (record == nullptr || record->bClass == 0) {
        return;
    }
    // The index is unsigned, so stepping below 0 would turn it into 255.
    if (record->CurrentIndex > 0) {
        --record->CurrentIndex;
    }
    RefreshModel();
}

void UINationChangeClassPanel::ResetData() {
    if (CurrentCharacterData == nullptr) {
        return;
    }
    // Only the index is reset; RefreshModel derives the race, the name and the model from it.
    CurrentCharacterData->CurrentIndex = 0;
    RefreshModel();
}

// --- window ---

uint8_t UINationChangeController::TargetNation() {
    const LocalPlayerInfo* me = LocalPlayer::Get();
    return me != nullptr && me->Nation() == 1 ? 2 : 1;
}

void UINationChangeController::InitializeInstance() {
    engine::Handle<UINationChangeController> self(this);
    engine::ui::WireClick(_btnReset, self, &UINationChangeController::ResetAll);
    engine::ui::WireClick(_btnOK, self, &UINationChangeController::RequestNationChange);
    // With two pages, next and previous both mean the other page, so they share one handler.
    engine::ui::WireClick(_btnNextPage, self, &UINationChangeController::SwitchPage);
    engine::ui::WireClick(_btnPrevPage, self, &UINationChangeController::SwitchPage);
    if (auto* b = _btnCancel.get()) {
        // Captures a handle rather than this, so a click after the window is gone finds null.
        b->onClick.AddListener([self] {
            if (auto* screen = self.get()) {
                screen->gameObject().SetActive(false);
            }
        });
    }
}

void UINationChangeController::OnEnable() {
    DestroyScene();
    if (!_nationChangeScenePrefab) {
        return;
    }
    // The scene hangs under the window's parent, so hiding the window does not hide it; OnDisable
    // has to destroy it.
    engine::GameObject* scene =
        engine::Templates::Instantiate(_nationChangeScenePrefab, gameObject().parent(), "NationChangeScene");
    if (scene == nullptr) {
        return;
    }
    sceneInstance_ = engine::Handle<engine::GameObject>(scene);
    NationChangeSceneController = engine::Handle<game::NationChangeSceneController>(
        scene->GetComponentInChildren<game::NationChangeSceneController>(true));
}

void UINationChangeController::OnDisable() {
    DestroyScene();
}

void UINationChangeController::DestroyScene() {
    if (auto* instance = sceneInstance_.get()) {
        engine::Destroy(instance);
    }
    sceneInstance_.reset();
    NationChangeSceneController.reset();
}

void UINationChangeController::ReqOpen() {
    GameClientController::Send(vnet::Packets::NTS, vnet::NTS_OPCODES::OPEN);
}

void UINationChangeController::ReceivedPackets(vnet::PacketReader& reader) {
    const auto sub = static_cast<vnet::NTS_OPCODES>(reader.ReadInt());
    if (sub == vnet::NTS_OPCODES::OPEN) {
        ReceivedOpen(reader);
    }
}

void UINationChangeController::ReceivedOpen(vnet::PacketReader& reader) {
    // The whole list first: a damaged one leaves the window as it was.
    std::array<NTSCharacterData, kRecordCount> incoming;
    for (auto& record : incoming) {
        record.Read(reader);
    }
    CurrentPage = 0;
    // Activating an inactive window runs OnEnable, which creates the scene ShowPage needs. In an
    // open window the present scene is reused.
    gameObject().SetActive(true);
    const uint8_t target = TargetNation();
    for (auto& record : incoming) {
        if (record.strUserName.empty()) {
            continue;
        }
        const std::vector<uint8_t>& races = UINationChangeClassPanel::RacesOf(target, record.bClass);
        if (races.empty()) {
            engine::Log::Warning(
                fmt::format("Nation change: no race for class {0} in nation {1}", record.bClass, target));
            continue;
        }
        // Set here for both pages, so a character on a page the player never opens still has a
        // race to send. It matches the CurrentIndex 0 left by Read.
        record.CurrentSelectedRace = races.front();
    }
    // The array is overwritten in place, so panel pointers into it stay valid, and ShowPage
    // reassigns them next.
    ntsDatas = incoming;
    ShowPage();
}

void UINationChangeController::ShowPage() {
    SetText(_txtPage, fmt::format("{0}/2", CurrentPage + 1));
    for (int k = 0; k < kPanelsPerPage; ++k) {
        // Done before the panel checks, so a model of the previous page vanishes even where the
        // new page has no character.
        if (auto* scene = NationChangeSceneController.get()) {
            scene->DestroyCharacter(k);
        }
        if (static_cast<std::size_t>(k) >= _classPanels.size()) {
            continue;
        }
        UINationChangeClassPanel* panel = _classPanels[static_cast<std::size_t>(k)].get();
        if (panel == nullptr) {
            continue;
        }
        panel->Clear();
        // Without a record the arrow buttons and ResetAll skip this panel.
        panel->CurrentCharacterData = nullptr;
        // Panel 2 on page 1 shows record 2 + 4 * 1 = 6.
        const int index = k + kPanelsPerPage * CurrentPage;
        if (index < 0 || index >= kRecordCount) {
            continue;
        }
        NTSCharacterData& record = ntsDatas[static_cast<std::size_t>(index)];
        if (!record.strUserName.empty()) {
            panel->UpdateData(record);
        }
    }
}

void UINationChangeController::SwitchPage() {
    CurrentPage = CurrentPage == 0 ? 1 : 0;
    ShowPage();
}

void UINationChangeController::ResetAll() {
    for (auto& handle : _classPanels) {
        if (auto* panel = handle.get(); panel != nullptr && panel->CurrentCharacterData != nullptr) {
            panel->ResetData();
        }
    }
}

void UINationChangeController::RequestNationChange() {
    vnet::PacketWriter writer(vnet::Packets::NTS);
    writer.WriteInt(static_cast<int32_t>(vnet::NTS_OPCODES::REQ_NTS));
    // All eight records go out in list order, unused ones as an empty name with race 0.
    for (const auto& record : ntsDatas) {
        writer.WriteString(record.strUserName);
        writer.WriteByte(record.strUserName.empty() ? 0 : record.CurrentSelectedRace);
    }
    GameClientController::Send(writer);
    // The window closes without waiting for a reply, and OnDisable then removes the scene.
    gameObject().SetActive(false);
}

// Uses the first entry matching nation, class and race, and its first model. An entry without
// models ends the search and is logged like a missing one, while a missing scene is passed over
// silently.
void UINationChangeController::SpawnModel(int32_t slot, int32_t nation, int32_t bClass, int32_t race) {
    for (const auto& entry : _characterCreateModelDatas) {
        if (entry.Nation == nation && entry.Class == bClass && entry.Race == race) {
            if (entry.Models.empty()) {
                break;
            }
            if (auto* scene = NationChangeSceneController.get()) {
                scene->SpawnCharacter(slot, entry.Models.front());
            }
            return;
        }
    }
    engine::Log::Error(fmt::format("SpawnModel({0},{1},{2},{3})", slot, nation, bClass, race));
}

}  // namespace game
