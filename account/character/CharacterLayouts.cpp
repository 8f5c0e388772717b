#include "account/character/CharacterLayouts.h"

#include <string>

#include "account/character/CharacterScreens.h"
#include "account/character/CharacterStyle.h"
#include "account/character/UICharacterCreateController.h"
#include "account/character/UICharacterSelectController.h"
#include "account/character/UIDragArea.h"
#include "account/character/UINationChangeController.h"
#include "account/character/UINationSelectController.h"
#include "account/login/UILoginController.h"
#include "core/data/GameDatas.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/world/Animator.h"
#include "world/units/PlayerBase.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::ui::AddImage;
using engine::ui::MakeButton;
using engine::ui::MakeChild;
using engine::ui::MakeLabel;
using engine::ui::MakeStretchedChild;
using engine::ui::TextAnchor;

using namespace character_style;
const engine::ui::ButtonStyle kButtonStyle = ButtonStyle();

engine::ui::Toggle* MakeToggle(GameObject& parent, const char* name, const std::string& caption, Vector2 size,
                               Vector2 position, engine::ui::ToggleGroup* group) {
    return engine::ui::MakeToggle(parent, name, caption, size, position, kTabStyle, group);
}

engine::ui::SpritePtr SolidSprite(const std::string& name, Color color) {
    std::vector<std::uint8_t> rgba(4 * 4 * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = static_cast<std::uint8_t>(color.r * 255.f);
        rgba[i + 1] = static_cast<std::uint8_t>(color.g * 255.f);
        rgba[i + 2] = static_cast<std::uint8_t>(color.b * 255.f);
        rgba[i + 3] = 255;
    }
    return engine::ui::Sprite::FromPixels(name, 4, 4, std::move(rgba));
}

}  // namespace

void BuildScenePlayer(GameObject& root) {
    root.AddComponent<PlayerBase>();
    GameObject* model = GameObject::Create("Model", &root);
    auto* animator = model->AddComponent<engine::Animator>();
    animator->AddState("Idle", 1.0f, true);
    animator->AddState("Selected", 2.0f, false);
    engine::AnimatorTransition selected;
    selected.to = "Selected";
    selected.conditions.push_back({engine::AnimatorCondition::Mode::If, "Selected", 0.f});
    animator->AddTransition(selected);
}

void BuildCharacterSelectScene(GameObject& root) {
    GameObject* spawn = GameObject::Create("CharacterSpawn", &root);
    GameObject* camera = GameObject::Create("Camera", &root);
    camera->transform().SetLocalPosition({0.f, 1.6f, -6.f});
    auto* scene = root.AddComponent<UICharacterSelectSceneController>();
    scene->_characterSpawnTransform = H(spawn);
    scene->_cameraTransform = H(camera);
    scene->CameraSelectedTransform = {0.f, 1.5f, -3.f};
    scene->_playerBase = &BuildScenePlayer;
}

void BuildCharacterCreateScene(GameObject& root) {
    GameObject* spawn = GameObject::Create("CharacterSpawn", &root);
    auto* scene = root.AddComponent<UICharacterCreateSceneController>();
    scene->_characterSpawnTransform = H(spawn);
    scene->_playerBase = &BuildScenePlayer;
}

void RegisterCharacterSceneTemplates() {
    engine::Templates::Register("CharacterSelectScene", &BuildCharacterSelectScene);
    engine::Templates::Register("CharacterCreateScene", &BuildCharacterCreateScene);
}

void BuildNationSelectWindow(GameObject& root) {
    AddImage(*MakeStretchedChild(root, "Background"), kPanel);
    MakeLabel(root, "Title", {600.f, 50.f}, {0.f, 260.f}, 32.f, kLabel, "Nation Select");
    auto* group = root.AddComponent<engine::ui::ToggleGroup>();
    group->allowSwitchOff = true;
    auto* tolvek = MakeToggle(root, "Tolvek", "Tolvek", {260.f, 60.f}, {-180.f, 120.f}, group);
    auto* human = MakeToggle(root, "Human", "Human", {260.f, 60.f}, {180.f, 120.f}, group);
    auto* tolvekDesc =
        MakeLabel(root, "TolvekDesc", {320.f, 160.f}, {-180.f, -20.f}, 18.f, kLabel, "The Tolvek nation.");
    auto* humanDesc =
        MakeLabel(root, "SerathiDesc", {320.f, 160.f}, {180.f, -20.f}, 18.f, kLabel, "The Serathi nation.");
    auto* previous = MakeButton(root, "Previous", "Back", {180.f, 56.f}, {-120.f, -240.f}, kButtonStyle);
    auto* confirm = MakeButton(root, "Confirm", "Confirm", {180.f, 56.f}, {120.f, -240.f}, kButtonStyle);
    auto* screen = root.AddComponent<UINationSelectController>();
    screen->_btnTolvek = H(tolvek);
    screen->_btnHuman = H(human);
    screen->_btnPrevious = H(previous);
    screen->_btnConfirm = H(confirm);
    screen->_txtTolvekDesc = H(tolvekDesc);
    screen->_txtSerathiDesc = H(humanDesc);
}

void BuildCharacterSelectWindow(GameObject& root) {
    GameObject* list = MakeChild(root, "Lines", {340.f, 600.f}, {-440.f, 20.f});
    auto* group = list->AddComponent<engine::ui::ToggleGroup>();
    group->allowSwitchOff = true;
    std::vector<engine::Handle<UICharacterSelectElement>> lines;
    for (int i = 0; i < UICharacterSelectController::kSlotCount; ++i) {
        const std::string name = "Line" + std::to_string(i);
        GameObject* line =
            MakeChild(*list, name.c_str(), {320.f, 66.f}, {0.f, 265.f - 72.f * static_cast<float>(i)});
        auto* element = line->AddComponent<UICharacterSelectElement>();
        auto* toggle = MakeToggle(*line, "Toggle", "", {320.f, 66.f}, {}, group);
        GameObject* filled = MakeChild(*line, "Inline", {320.f, 66.f});
        GameObject* icon = MakeChild(*filled, "ClassIcon", {48.f, 48.f}, {-130.f, 0.f});
        element->_classIcon = H(AddImage(*icon, Color::white()));
        element->_txtCharName = H(MakeLabel(*filled, "Name", {180.f, 30.f}, {10.f, 12.f}, 20.f,
                                            kLabel.Aligned(TextAnchor::MiddleLeft)));
        element->_txtLevel = H(MakeLabel(*filled, "Level", {180.f, 24.f}, {10.f, -16.f}, 16.f,
                                         kLabel.Aligned(TextAnchor::MiddleLeft)));
        GameObject* empty = MakeChild(*line, "CharacterCreate", {320.f, 66.f});
        element->_btnCharacterCreate =
            H(MakeButton(*empty, "Create", "Create Character", {300.f, 56.f}, {}, kButtonStyle));
        element->_btnToggle = H(toggle);
        element->_inline = H(filled);
        element->_characterCreate = H(empty);
        filled->SetActive(false);
        empty->SetActive(false);
        lines.push_back(H(element));
    }
    GameObject* buttons = MakeChild(root, "Buttons", {1280.f, 720.f});
    engine::ui::Text* startText = nullptr;
    auto* start =
        MakeButton(*buttons, "StartCreate", "Start", {240.f, 64.f}, {0.f, -300.f}, kButtonStyle, &startText);
    auto* previous = MakeButton(*buttons, "Previous", "Back", {160.f, 52.f}, {-540.f, -310.f}, kButtonStyle);
    auto* exit = MakeButton(*buttons, "Exit", "Exit", {160.f, 52.f}, {540.f, -310.f}, kButtonStyle);
    auto* del = MakeButton(*buttons, "Delete", "Delete", {160.f, 52.f}, {-440.f, -250.f}, kButtonStyle);
    auto* info = MakeLabel(root, "CharacterInfo", {360.f, 120.f}, {420.f, 200.f}, 20.f, kLabel);
    GameObject* slide = MakeChild(root, "SlideArea", {500.f, 500.f}, {0.f, 0.f});
    slide->AddComponent<UIDragArea>();
    GameObject* waiting = MakeStretchedChild(root, "Waiting");
    AddImage(*waiting, Color{0.f, 0.f, 0.f, 0.5f});
    MakeLabel(*waiting, "Text", {400.f, 40.f}, {}, 24.f, kLabel, "Please wait...");
    waiting->SetActive(false);
    GameObject* black = MakeStretchedChild(root, "BlackScreen");
    auto* blackImage = AddImage(*black, Color{0.f, 0.f, 0.f, 1.f});
    black->SetActive(false);

    auto* screen = root.AddComponent<UICharacterSelectController>();
    screen->_elements = std::move(lines);
    screen->_btnStartCreate = H(start);
    screen->_txtStartCreate = H(startText);
    screen->_imgBlackScreen = H(blackImage);
    screen->_allButtons = H(buttons);
    screen->_waitingPanel = H(waiting);
    screen->_btnPrevius = H(previous);
    screen->_btnExit = H(exit);
    screen->_btnDelete = H(del);
    screen->_txtCharacterInfo = H(info);
    screen->_slideArea = H(slide);
    const Color classColours[] = {
        {0.8f, 0.2f, 0.2f, 1.f}, {0.2f, 0.7f, 0.3f, 1.f}, {0.3f, 0.4f, 0.9f, 1.f}, {0.9f, 0.9f, 0.9f, 1.f}};
    for (int cls = 1; cls <= 4; ++cls) {
        screen->_classIcons.push_back(SolidSprite("ClassIcon" + std::to_string(cls), classColours[cls - 1]));
    }
}

void BuildCharacterCreateWindow(GameObject& root) {
    GameObject* classes = MakeChild(root, "Classes", {900.f, 80.f}, {0.f, 300.f});
    auto* classGroup = classes->AddComponent<engine::ui::ToggleGroup>();
    classGroup->allowSwitchOff = true;
    std::vector<engine::Handle<engine::ui::Toggle>> classToggles;
    for (int cls = 1; cls <= 4; ++cls) {
        const std::string name = "Class" + std::to_string(cls);
        classToggles.push_back(
            H(MakeToggle(*classes, name.c_str(), GameDatas::GetClassName(static_cast<uint8_t>(cls)),
                         {200.f, 60.f}, {-330.f + 220.f * static_cast<float>(cls - 1), 0.f}, classGroup)));
    }
    GameObject* armour = MakeChild(root, "ArmorSets", {600.f, 80.f}, {0.f, -200.f});
    auto* armourGroup = armour->AddComponent<engine::ui::ToggleGroup>();
    armourGroup->allowSwitchOff = true;
    std::vector<engine::Handle<engine::ui::Toggle>> armourToggles;
    for (int j = 0; j < 4; ++j) {
        const std::string name = "Set" + std::to_string(j);
        auto* toggle = MakeToggle(*armour, name.c_str(), "", {64.f, 64.f},
                                  {-105.f + 70.f * static_cast<float>(j), 0.f}, armourGroup);
        toggle->gameObject().SetActive(false);
        armourToggles.push_back(H(toggle));
    }
    auto* job = MakeLabel(root, "Job", {360.f, 40.f}, {420.f, 200.f}, 26.f, kLabel, "-");
    auto* description = MakeLabel(root, "Description", {360.f, 200.f}, {420.f, 60.f}, 18.f, kLabel, "-");
    GameObject* field = MakeChild(root, "Name", {320.f, 50.f}, {0.f, -270.f});
    AddImage(*field, kLine);
    auto* input = field->AddComponent<engine::ui::InputField>();
    input->SetTextComponent(
        MakeLabel(*field, "Text", {300.f, 44.f}, {}, 20.f, kLabel.Aligned(TextAnchor::MiddleLeft)));
    input->SetPlaceholder(MakeLabel(*field, "Placeholder", {300.f, 44.f}, {}, 20.f,
                                    kLabel.Aligned(TextAnchor::MiddleLeft), "Character Name"));
    input->SetCharacterLimit(21);
    auto* create = MakeButton(root, "Create", "Create", {180.f, 56.f}, {240.f, -270.f}, kButtonStyle);
    auto* cancel = MakeButton(root, "Cancel", "Back", {180.f, 56.f}, {-540.f, -310.f}, kButtonStyle);
    GameObject* slide = MakeChild(root, "SlideArea", {500.f, 420.f}, {0.f, 20.f});
    slide->AddComponent<UIDragArea>();

    auto* screen = root.AddComponent<UICharacterCreateController>();
    screen->_btnCreate = H(create);
    screen->_btnCancel = H(cancel);
    screen->_txtDescription = H(description);
    screen->_txtJob = H(job);
    screen->_inputField = H(input);
    screen->_toggleClasses = std::move(classToggles);
    screen->_armorToggles = std::move(armourToggles);
    screen->_slideArea = H(slide);
    for (int cls = 1; cls <= 4; ++cls) {
        CharacterCreateClassData entry;
        entry.ClassID = static_cast<uint8_t>(cls);
        entry.ClassName = GameDatas::GetClassName(static_cast<uint8_t>(cls));
        entry.ClassDescription = entry.ClassName;
        for (int set = 0; set < 3; ++set) {
            CharacterCreateEquipData equip;
            equip.ArmorID = 100000 * cls + 1000 * set;
            entry.EquipList.push_back(std::move(equip));
        }
        screen->ClassData.push_back(std::move(entry));
    }
}

void BuildNationChangeWindow(GameObject& root) {
    AddImage(*MakeStretchedChild(root, "Background"), kPanel);
    std::vector<engine::Handle<UINationChangeClassPanel>> panels;
    for (int k = 0; k < UINationChangeController::kPanelsPerPage; ++k) {
        const std::string name = "Panel" + std::to_string(k);
        GameObject* object =
            MakeChild(root, name.c_str(), {260.f, 140.f}, {-450.f + 300.f * static_cast<float>(k), -150.f});
        auto* panel = object->AddComponent<UINationChangeClassPanel>();
        panel->_txtCharacterName = H(MakeLabel(*object, "Name", {240.f, 30.f}, {0.f, 40.f}, 20.f, kLabel));
        panel->_txtClassName = H(MakeLabel(*object, "Race", {160.f, 30.f}, {0.f, 0.f}, 18.f, kLabel));
        panel->_btnPrev = H(MakeButton(*object, "Prev", "<", {40.f, 40.f}, {-105.f, 0.f}, kButtonStyle));
        panel->_btnNext = H(MakeButton(*object, "Next", ">", {40.f, 40.f}, {105.f, 0.f}, kButtonStyle));
        panel->SlotIndex = static_cast<uint8_t>(k);
        panels.push_back(H(panel));
    }
    auto* page = MakeLabel(root, "Page", {120.f, 40.f}, {0.f, -260.f}, 22.f, kLabel, "1/2");
    auto* screen = root.AddComponent<UINationChangeController>();
    screen->_txtPage = H(page);
    screen->_btnPrevPage = H(MakeButton(root, "PrevPage", "<", {60.f, 48.f}, {-100.f, -260.f}, kButtonStyle));
    screen->_btnNextPage = H(MakeButton(root, "NextPage", ">", {60.f, 48.f}, {100.f, -260.f}, kButtonStyle));
    screen->_btnReset = H(MakeButton(root, "Reset", "Reset", {160.f, 52.f}, {-300.f, -320.f}, kButtonStyle));
    screen->_btnOK = H(MakeButton(root, "OK", "OK", {160.f, 52.f}, {300.f, -320.f}, kButtonStyle));
    screen->_btnCancel =
        H(MakeButton(root, "Cancel", "Cancel", {160.f, 52.f}, {500.f, -320.f}, kButtonStyle));
    screen->_classPanels = std::move(panels);
    screen->_nationChangeScenePrefab = [](GameObject& scene) {
        auto* controller = scene.AddComponent<NationChangeSceneController>();
        for (std::size_t k = 0; k < NationChangeSceneController::kSpawnCount; ++k) {
            GameObject* spawn = GameObject::Create("Spawn" + std::to_string(k), &scene);
            spawn->transform().SetLocalPosition({-3.f + 2.f * static_cast<float>(k), 0.f, 0.f});
            controller->_spawnTransforms[k] = H(spawn);
        }
    };
    for (uint8_t nation : {GameDatas::NATION_TOLVEK, GameDatas::NATION_HUMAN}) {
        for (const auto& [cls, races] : GameDatas::ClassToRaces(nation)) {
            for (uint8_t race : races) {
                CharacterCreateModelData model;
                model.Nation = nation;
                model.Class = cls;
                model.Race = race;
                model.Models.push_back(&BuildScenePlayer);
                screen->_characterCreateModelDatas.push_back(std::move(model));
            }
        }
    }
}

void BuildCharacterScreens(GameObject& canvas) {
    RegisterCharacterSceneTemplates();
    canvas.AddComponent<CharacterScreens>();
    struct Window {
        const char* name;
        void (*build)(GameObject&);
    };
    const Window windows[] = {{"UINationSelect", &BuildNationSelectWindow},
                              {"UICharacterSelect", &BuildCharacterSelectWindow},
                              {"UICharacterCreate", &BuildCharacterCreateWindow},
                              {"UINationChange", &BuildNationChangeWindow}};
    for (const Window& w : windows) {
        GameObject* window = MakeStretchedChild(canvas, w.name);
        window->SetActive(false);
        w.build(*window);
        UILoginController::ScreensClosedOnReturn.push_back(H(window));
    }
}

}  // namespace game
