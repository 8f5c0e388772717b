/*
 * Lets the player step through the races open to their class and sends the chosen one. Enabling
 * the window builds a fresh preview scene, loads raceChoices and resets raceIndex; the arrow
 * buttons move the index and RefreshModel brings the label and the model in line with it. OK sends
 * the race under the index, and disabling the window destroys the scene, so nothing of the preview
 * outlives a closed window.
 */
#include "account/character/gender/UIGenderChangeController.h"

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

const UIGenderChangeController::ClassToRaces& UIGenderChangeController::TolvekClassToRaces() {
    // Fetched on the first call and kept for the rest of the run, so later calls return a
    // reference to the same table.
    static const ClassToRaces table = GameDatas::ClassToRaces(GameDatas::NATION_TOLVEK);
    return table;
}

const UIGenderChangeController::ClassToRaces& UIGenderChangeController::HumanClassToRaces() {
    static const ClassToRaces table = GameDatas::ClassToRaces(GameDatas::NATION_HUMAN);
    return table;
}

uint8_t UIGenderChangeController::BaseClass(uint8_t bClass) {
    switch (bClass) {
        case 6:
        case 8:
        case 10:
        case 12:
            // Halving and taking off 2 maps the masters onto their base classes: 6 gives 3 - 2 =
            // 1, and 12 gives 6 - 2 = 4.
            return static_cast<uint8_t>(bClass / 2 - 2);
        default:
            return bClass;
    }
}

std::vector<uint8_t> UIGenderChangeController::GetClassDic() {
    const LocalPlayerInfo* me = LocalPlayer::Get();
    if (me == nullptr) {
        return {};
    }
    // Any nation other than Tolvek reads the Human table.
    const ClassToRaces& table =
        me->Nation() == GameDatas::NATION_TOLVEK ? TolvekClassToRaces() : HumanClassToRaces();
    auto it = table.find(BaseClass(me->Class()));
    return it != table.end() ? it->second : std::vector<uint8_t>{};
}

void UIGenderChangeController::InitializeInstance() {
    engine::Handle<UIGenderChangeController> self(this);
    engine::ui::WireClick(_btnClose, self, &UIGenderChangeController::Hide);
    engine::ui::WireClick(_btnNext, self, &UIGenderChangeController::NextRace);
    engine::ui::WireClick(_btnPrev, self, &UIGenderChangeController::PreviousRace);
    engine::ui::WireClick(_btnOK, self, &UIGenderChangeController::RequestGenderChange);
}

void UIGenderChangeController::Hide() {
    gameObject().SetActive(false);
}

void UIGenderChangeController::OnEnable() {
    // Clears a scene left from an earlier opening, so that two previews can't stand side by side.
    DestroyScene();
    if (_genderChangeSceneControllerPrefab) {
        engine::GameObject* scene = engine::Templates::Instantiate(
            _genderChangeSceneControllerPrefab, gameObject().parent(), "GenderChangeScene");
        if (scene != nullptr) {
            sceneInstance_ = engine::Handle<engine::GameObject>(scene);
            sceneController = engine::Handle<GenderChangeSceneController>(
                scene->GetComponentInChildren<GenderChangeSceneController>(true));
        }
    }
    // The choices and the index must be set before RefreshModel, which reads both. They are
    // fetched on every opening because the player's class or nation may have changed since.
    raceChoices = GetClassDic();
    raceIndex = 0;
    RefreshModel();
}

void UIGenderChangeController::OnDisable() {
    DestroyScene();
}

void UIGenderChangeController::DestroyScene() {
    if (auto* instance = sceneInstance_.get()) {
        engine::Destroy(instance);
    }
    sceneInstance_.reset();
    sceneController.reset();
}

void UIGenderChangeController::RefreshModel() {
    const LocalPlayerInfo* me = LocalPlayer::Get();
    // An empty list fails here even with the index at 0, since 0 >= 0, and the label is blanked.
    if (me == nullptr || raceIndex < 0 || raceIndex >= static_cast<int32_t>(raceChoices.size())) {
        if (auto* text = _txtClassName.get()) {
            text->SetText("");
        }
        return;
    }
    const uint8_t race = raceChoices[static_cast<std::size_t>(raceIndex)];
    if (auto* text = _txtClassName.get()) {
        text->SetText(GameDatas::GetRaceName(me->Nation(), race));
    }
    GenderChangeSceneController* scene = sceneController.get();
    if (scene == nullptr) {
        return;
    }
    // The scene's entries are keyed by base class, so a master of class 8 is looked up as class 2.
    const CharacterCreateModelData* entry =
        scene->GetCharacterCreateModelData(me->Nation(), BaseClass(me->Class()), race);
    if (entry == nullptr || entry->Models.empty()) {
        engine::Log::Warning(fmt::format("Gender change: no model for nation {0}, class {1}, race {2}",
                                         me->Nation(), me->Class(), race));
        // Without this the previous race's model would stay on show under the new race's name.
        scene->DestroySpawned();
        return;
    }
    scene->SpawnCharacter(entry->Models.front());
}

void UIGenderChangeController::NextRace() {
    if (raceChoices.empty()) {
        return;
    }
    // Stops at the last race instead of wrapping round: with three races, index 2 stays 2.
    // PreviousRace stops at 0 in the same way.
    raceIndex = std::min(raceIndex + 1, static_cast<int32_t>(raceChoices.size()) - 1);
    RefreshModel();
}

void UIGenderChangeController::PreviousRace() {
    if (raceChoices.empty()) {
        return;
    }
    raceIndex = std::max(raceIndex - 1, 0);
    RefreshModel();
}

void UIGenderChangeController::RequestGenderChange() {
    if (raceIndex < 0 || raceIndex >= static_cast<int32_t>(raceChoices.size())) {
        engine::Log::Warning("Gender change: no body to choose for this class; nothing sent");
        return;
    }
    vnet::PacketWriter writer(vnet::Packets::GENDER);
    writer.WriteInt(static_cast<int32_t>(vnet::GENDER_OPCODES::CHANGE));
    // The race number itself is sent, not its position in the list.
    writer.WriteByte(raceChoices[static_cast<std::size_t>(raceIndex)]);
    GameClientController::Send(writer);
    Hide();
}

}  // namespace game
