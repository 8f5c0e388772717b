/*
 * Runs the character create screen and its 3D preview. The toggle handlers rescan the toggles,
 * store the choice in the statics SelectedClass and SelectedArmorSets, and rebuild the model, the
 * texts and the armour buttons from ClassData. SlotIndex has to be set from outside before a
 * request, which sends it along. The server's answer either returns to character select or opens
 * an error box. The preview scene lives between OnEnable and OnDisable, so sceneController is
 * tested before a call goes through it.
 */
#include "account/character/UICharacterCreateController.h"

#include <fmt/format.h>

#include "account/character/CharacterModel.h"
#include "account/character/UICharacterSelectController.h"
#include "account/character/UICharacterSelectSceneController.h"
#include "account/character/UINationSelectController.h"
#include "boot/content/NewBundleLoader.h"
#include "core/data/GameDatas.h"
#include "core/prefs/LocalPrefs.h"
#include "core/ui/messagebox/UIMessageBoxController.h"
#include "core/ui/widgets/UISlideArea.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/StaticResets.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Toggle.h"
#include "net/PacketWriter.h"
#include "net/Packets.h"
#include "netclient/GameClientController.h"

namespace game {

namespace {

// Subtracts the angle, so a positive drag lowers the yaw: from yaw 90, a drag of 10 at speed 100
// in a frame of 0.016 s gives 16 and leaves 74.
void RotateAboutUp(engine::Transform& t, float angle) {
    engine::Vector3 euler = t.localRotation().eulerAngles();
    euler.y -= angle;
    t.SetLocalEulerAngles(euler);
}

UIMessageBox* CreateBox(const std::string& title, const std::string& message) {
    UIMessageBox* box =
        UIMessageBoxController::Instance().CreateMessageBox(title, message, MessageBoxType::Ok);
    if (box != nullptr) {
        box->ToggleRaycastTarget(true, true);
    }
    return box;
}

}  // namespace

// --- scene ---

const CharacterCreateEquipData* UICharacterCreateSceneController::ArmorSetFor(
    const CharacterCreateClassData& entry) {
    if (entry.EquipList.empty()) {
        return nullptr;
    }
    const int32_t chosen = UICharacterCreateController::SelectedArmorSets;
    if (chosen < 0) {
        return &entry.EquipList.front();
    }
    // The default choice 3 means the fourth set, so shorter lists need the clamp: with two sets
    // min(3, 1) gives index 1. The empty check above keeps size() - 1 from wrapping round.
    const auto index = std::min(static_cast<std::size_t>(chosen), entry.EquipList.size() - 1);
    return &entry.EquipList[index];
}

void UICharacterCreateSceneController::DestroyIfSpawnedCharacter() {
    if (CharacterModel* player = spawnedPlayer.get()) {
        engine::Destroy(&player->gameObject());
    }
    spawnedPlayer.reset();
}

// Replaces the preview with a fresh model. The old one goes first, so when the template or its
// CharacterModel is missing the spot stays empty and spawnedPlayer stays unset, which makes
// RotateCharacter do nothing.
void UICharacterCreateSceneController::CreateCharacterModel(const CharacterCreateClassData& entry) {
    DestroyIfSpawnedCharacter();
    if (!_playerBase) {
        return;
    }
    engine::GameObject* object =
        engine::Templates::Instantiate(_playerBase, _characterSpawnTransform.get(), "Player");
    CharacterModel* player =
        object != nullptr ? object->GetComponentInChildren<CharacterModel>(true) : nullptr;
    if (player == nullptr) {
        if (object != nullptr) {
            engine::Destroy(object);
        }
        return;
    }
    // Zero local offset and rotation put the model exactly on the spawn point, so it takes over a
    // turn that UICharacterRotator gave that point, while a turn made by RotateCharacter ends with
    // the old model.
    object->transform().SetLocalPosition({});
    object->transform().SetLocalRotation(engine::Quaternion::identity());
    player->bRace = 1;
    player->bNation = UINationSelectController::bNation;
    player->bClass = entry.ClassID;
    player->bLevel = 1;
    player->EquippedItems.clear();
    const CharacterCreateEquipData* set = ArmorSetFor(entry);
    if (set != nullptr) {
        player->EquippedItems[GameDatas::RIGHTHAND] = set->RightHandItemID;
        player->EquippedItems[GameDatas::LEFTHAND] = set->LeftHandItemID;
        player->EquippedItems[GameDatas::CWING] = set->WingID;
        player->EquippedItems[GameDatas::CRIGHT] = set->RightPathosID;
        player->EquippedItems[GameDatas::CLEFT] = set->LeftPathosID;
        player->EquippedItems[GameDatas::PAULDRON] = set->ArmorID;
        // One armour id covers five slots at steps of 1000: ArmorID 50000 gives pauldron 50000,
        // pad 51000, head 52000, glove 53000 and foot 54000.
        player->EquippedItems[GameDatas::PAD] = set->ArmorID + 1000;
        player->EquippedItems[GameDatas::HEAD] = set->ArmorID + 2000;
        player->EquippedItems[GameDatas::GLOVE] = set->ArmorID + 3000;
        player->EquippedItems[GameDatas::FOOT] = set->ArmorID + 4000;
    }
    if (UICharacterSelectSceneController::UpdateSkins) {
        UICharacterSelectSceneController::UpdateSkins(*player);
    } else {
        UICharacterSelectSceneController::DefaultUpdateSkins(*player);
    }
    // Cape and arm hang below the player object and no handle to them is kept, so removing them
    // relies on destroying that object.
    if (set != nullptr) {
        if (set->Cape) {
            engine::Templates::Instantiate(set->Cape, object, "Cape");
        }
        if (set->ClanGradeArm) {
            engine::Templates::Instantiate(set->ClanGradeArm, object, "ClanGradeArm");
        }
    }
    spawnedPlayer = engine::Handle<CharacterModel>(player);
}

void UICharacterCreateSceneController::RotateCharacter(float angle) {
    if (CharacterModel* player = spawnedPlayer.get()) {
        RotateAboutUp(player->gameObject().transform(), angle);
    }
}

// Turns the spawn point, not the model, so the angle outlasts a change of class or armour set. The
// scene is looked up on each drag because it comes and goes with the screen.
void UICharacterRotator::OnDrag(engine::ui::PointerEventData& e) {
    UICharacterCreateSceneController* scene = UICharacterCreateSceneController::instanceSafely();
    if (scene == nullptr || scene->CharacterSpawnTransform() == nullptr) {
        return;
    }
    RotateAboutUp(scene->CharacterSpawnTransform()->transform(),
                  e.delta.x * _rotationSpeed * engine::Time::deltaTime());
}

// --- window ---

const std::map<int32_t, std::string>& UICharacterCreateController::CreateErrorTexts() {
    // Built on the first call and shared after it. A result without an entry, such as 0 or -6,
    // still gets a box, with only the code in it.
    static const std::map<int32_t, std::string> texts = {
        {-1, "Invalid Race\nBir Sınıf Seçiniz."},          {-2, "Invalid Class\nBir Sınıf Seçiniz."},
        {-3, "Invalid Stats\nStat Bonuslarınızı Veriniz"}, {-4, "Invalid Stats2\nStat Bonuslarınızı Veriniz"},
        {-5, "Invalid CharacterName\nBu Nick Kullanımda"},
    };
    return texts;
}

// These values repeat the initialisers in the class; change both together, or a second run starts
// differently from the first.
void UICharacterCreateController::ResetStatics() {
    SelectedArmorSets = 3;
    SlotIndex = 0;
    SelectedClass = 0;
}

namespace {
// Put back before every run, with the other statics that outlive one.
[[maybe_unused]] const bool kStaticsResetRegistered =
    engine::StaticResets::Add("UICharacterCreateController", &UICharacterCreateController::ResetStatics);
}  // namespace

// Copies the default stats of classes 1 to 4 and raises one value by 10, so a default of 60 is
// sent as 70. The values are single bytes, so a raised default may be at most 245. A class without
// defaults gets no entry, and RequestCreateCharacter then logs a warning instead of sending.
std::map<int32_t, std::array<uint8_t, 5>> UICharacterCreateController::BuildStatBonuses() {
    // The stat each class starts with ten more of.
    static constexpr std::pair<int32_t, int> kRaised[] = {
        {1, STAT_STR}, {2, STAT_DEX}, {3, STAT_MP}, {4, STAT_STR}};
    std::map<int32_t, std::array<uint8_t, 5>> out;
    const auto& defaults = GameDatas::DefaultStats();
    for (const auto& [cls, stat] : kRaised) {
        auto it = defaults.find(cls);
        if (it == defaults.end()) {
            continue;
        }
        std::array<uint8_t, 5> stats = it->second;
        stats[static_cast<std::size_t>(stat)] =
            static_cast<uint8_t>(stats[static_cast<std::size_t>(stat)] + 10);
        out[cls] = stats;
    }
    return out;
}

std::size_t UICharacterCreateController::NameLength(const std::string& utf8) {
    std::size_t units = 0;
    for (unsigned char c : utf8) {
        // Bytes of the form 10xxxxxx continue a character and do not count; the lead byte counts
        // for the whole sequence. "Ağa" is four bytes but three units. The input is taken to be
        // valid UTF-8.
        if ((c & 0xC0) == 0x80) {
            continue;
        }
        // A four-byte sequence is a character outside the basic plane: two units.
        units += (c >= 0xF0) ? 2 : 1;
    }
    return units;
}

// Each callback holds a handle rather than this, so an event that arrives after the screen is gone
// finds null and does nothing. The bool is ignored because the handlers read the state of the
// toggles themselves.
void UICharacterCreateController::InitializeInstance() {
    engine::Handle<UICharacterCreateController> self(this);
    for (auto& toggle : _toggleClasses) {
        if (auto* t = toggle.get()) {
            t->onValueChanged.AddListener([self](bool) {
                if (auto* screen = self.get()) {
                    screen->ChangedSelectedClass();
                }
            });
        }
    }
    for (auto& toggle : _armorToggles) {
        if (auto* t = toggle.get()) {
            t->onValueChanged.AddListener([self](bool) {
                if (auto* screen = self.get()) {
                    screen->ChangedSelectedArmorSet();
                }
            });
        }
    }
    engine::ui::WireClick(_btnCancel, self, &UICharacterCreateController::CancelCreate);
    engine::ui::WireClick(_btnCreate, self, &UICharacterCreateController::RequestCreateCharacter);
    if (auto* area = _slideArea.get()) {
        if (auto* slide = area->GetComponent<UISlideArea>()) {
            slide->OnDragging.Add([self](engine::Vector2 delta) {
                if (auto* screen = self.get()) {
                    screen->OnSlideAreaDragged(delta);
                }
            });
        }
    }
    statBonuses = BuildStatBonuses();
}

// The scene goes first: unticking a toggle may run ChangedSelectedClass, which then finds no
// sceneController and builds no model in a scene about to be replaced. SelectedArmorSets is not
// touched, so the last armour choice carries over to the next opening.
void UICharacterCreateController::OnEnable() {
    DestroyScene();
    for (auto& toggle : _toggleClasses) {
        if (auto* t = toggle.get()) {
            t->SetIsOn(false);
        }
    }
    for (auto& toggle : _armorToggles) {
        if (auto* t = toggle.get()) {
            t->gameObject().SetActive(false);
        }
    }
    if (auto* input = _inputField.get()) {
        input->SetText("");
    }
    SpawnCreateScene();
    // With every class toggle already off no change ran; the screen still
    // starts with nothing chosen.
    ChangedSelectedClass();
}

void UICharacterCreateController::OnDisable() {
    DestroyScene();
    if (NewBundleLoader* loader = NewBundleLoader::instanceSafely()) {
        loader->UnloadByName(kSceneBundle, true);
    }
}

void UICharacterCreateController::SpawnCreateScene() {
    const std::string asset = UINationSelectController::bNation == 2 ? kSceneHuman : kSceneTolvek;
    scene_.Spawn(kSceneBundle, asset, gameObject().parent(), sceneController);
}

// The model has to go while sceneController still resolves, as the handle to it lives in that
// controller.
void UICharacterCreateController::DestroyScene() {
    if (auto* scene = sceneController.get()) {
        scene->DestroyIfSpawnedCharacter();
    }
    scene_.Destroy();
    sceneController.reset();
}

// Clears the screen back to nothing chosen, then fills it again from the toggle that is on. With
// no toggle on, SelectedClass stays 0 and RequestCreateCharacter refuses.
void UICharacterCreateController::ChangedSelectedClass() {
    if (auto* scene = sceneController.get()) {
        scene->DestroyIfSpawnedCharacter();
    }
    SelectedClass = 0;
    for (auto& toggle : _armorToggles) {
        if (auto* t = toggle.get()) {
            t->gameObject().SetActive(false);
        }
    }
    if (auto* t = _txtDescription.get()) {
        t->SetText("-");
    }
    if (auto* t = _txtJob.get()) {
        t->SetText("-");
    }
    for (std::size_t i = 0; i < _toggleClasses.size(); ++i) {
        auto* toggle = _toggleClasses[i].get();
        if (toggle == nullptr || !toggle->isOn()) {
            continue;
        }
        for (const auto& entry : ClassData) {
            // Toggles are matched by position: toggle 0 stands for ClassID 1, toggle 3 for ClassID
            // 4. The order of _toggleClasses therefore matters.
            if (entry.ClassID != i + 1) {
                continue;
            }
            if (auto* scene = sceneController.get()) {
                scene->CreateCharacterModel(entry);
            }
            SelectedClass = entry.ClassID;
            if (auto* t = _txtDescription.get()) {
                t->SetText(entry.ClassDescription);
            }
            if (auto* t = _txtJob.get()) {
                t->SetText(entry.ClassName);
            }
            for (std::size_t j = 0; j < entry.EquipList.size(); ++j) {
                if (j >= _armorToggles.size()) {
                    engine::Log::Warning(fmt::format("Class {0} has {1} armour sets, the screen shows {2}",
                                                     entry.ClassID, entry.EquipList.size(),
                                                     _armorToggles.size()));
                    break;
                }
                if (auto* armour = _armorToggles[j].get()) {
                    armour->gameObject().SetActive(true);
                    if (auto* image = armour->gameObject().GetComponentInChildren<engine::ui::Image>(true)) {
                        image->SetSprite(entry.EquipList[j].Icon);
                    }
                }
            }
        }
    }
}

void UICharacterCreateController::ChangedSelectedArmorSet() {
    // Searches from the last toggle down, so with toggles 0 and 2 on the choice is 2; with none on
    // the earlier choice stays. Testing j before lowering it lets the unsigned index stop at 0 and
    // skips an empty list.
    for (std::size_t j = _armorToggles.size(); j-- > 0;) {
        if (auto* t = _armorToggles[j].get(); t != nullptr && t->isOn()) {
            SelectedArmorSets = static_cast<int32_t>(j);
            break;
        }
    }
    ChangedSelectedClass();
}

void UICharacterCreateController::OnSlideAreaDragged(engine::Vector2 delta) {
    if (auto* scene = sceneController.get()) {
        scene->RotateCharacter(delta.x * _slideSpeed * engine::Time::deltaTime());
    }
}

void UICharacterCreateController::RequestCreateCharacter() {
    engine::Log::Info(fmt::format("Selected Class2 : {0}", SelectedClass));
    if (SelectedClass == 0) {
        CreateBox("Character Create", "Select a Class");
        return;
    }
    const std::string name = _inputField ? _inputField->text() : std::string();
    // Two units or fewer are refused, counted by NameLength rather than by bytes; a missing input
    // field counts as an empty name and ends here too.
    if (NameLength(name) <= 2) {
        CreateBox("Character Create", "Character Name Lenght must be 3-21 characters");
        return;
    }
    GameClientController* game = GameClientController::Instance();
    if (game != nullptr && game->HasConnection()) {
        auto it = statBonuses.find(SelectedClass);
        if (it == statBonuses.end()) {
            engine::Log::Warning(fmt::format("No starting stats for class {0}", SelectedClass));
        } else {
            vnet::PacketWriter writer(vnet::Packets::CHARACTER_CREATE);
            writer.WriteString(name);
            writer.WriteInt(SlotIndex);
            writer.WriteInt(1);
            writer.WriteInt(SelectedClass);
            writer.WriteBytes(it->second);
            game->SendPacket(writer);
        }
    }
    // ReceivedCharacterCreate needs this name when the answer comes, since it reads only a result
    // code from the packet.
    requestedName = name;
}

void UICharacterCreateController::CancelCreate() {
    if (auto* select = UICharacterSelectController::instance()) {
        select->gameObject().SetActive(true);
    }
    gameObject().SetActive(false);
}

void UICharacterCreateController::ReceivedCharacterCreate(vnet::PacketReader& reader) {
    const int32_t result = reader.ReadInt();
    if (result > 0) {
        // Stored so that character select can turn on the new character's line when its list
        // arrives.
        LocalPrefs::Instance().SetLastCharacterName(requestedName);
        CancelCreate();
        return;
    }
    const auto& texts = CreateErrorTexts();
    auto it = texts.find(result);
    CreateBox("Create Character", fmt::format("Database Error Code={0} \n{1}", result,
                                              it != texts.end() ? it->second : std::string()));
}

}  // namespace game
