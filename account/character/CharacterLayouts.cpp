#include "account/character/CharacterLayouts.h"

#include <string>

#include "account/character/CharacterScreens.h"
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
#include "engine/ui/RectTransform.h"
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
using engine::ui::RectTransform;
using engine::ui::TextAnchor;

const Color kPanel{0.10f, 0.11f, 0.14f, 0.92f};
const Color kButton{0.24f, 0.36f, 0.55f, 1.f};
const Color kLine{0.16f, 0.18f, 0.23f, 1.f};
const Color kText{0.93f, 0.93f, 0.93f, 1.f};

GameObject* Child(GameObject& parent, const char* name, Vector2 size, Vector2 position = {}) {
    GameObject* object = GameObject::Create(name, &parent);
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return object;
}

GameObject* Stretched(GameObject& parent, const char* name) {
    GameObject* object = Child(parent, name, {});
    RectTransform::Of(*object)->StretchToParent();
    return object;
}

engine::ui::Image* AddImage(GameObject& object, Color color) {
    auto* image = object.AddComponent<engine::ui::Image>();
    image->SetColor(color);
    return image;
}

engine::ui::Text* Label(GameObject& parent, const char* name, Vector2 size, Vector2 position, float fontSize,
                        const std::string& text = "", TextAnchor alignment = TextAnchor::MiddleCenter) {
    auto* label = Child(parent, name, size, position)->AddComponent<engine::ui::Text>();
    label->SetFontSize(fontSize);
    label->SetAlignment(alignment);
    label->SetColor(kText);
    label->SetText(text);
    return label;
}

engine::ui::Button* MakeButton(GameObject& parent, const char* name, const std::string& caption, Vector2 size,
                               Vector2 position, engine::ui::Text** captionOut = nullptr) {
    GameObject* object = Child(parent, name, size, position);
    auto* image = AddImage(*object, kButton);
    auto* button = object->AddComponent<engine::ui::Button>();
    button->SetTargetGraphic(image);
    auto* text = Label(*object, "Text", size, {}, 20.f, caption);
    if (captionOut != nullptr) {
        *captionOut = text;
    }
    return button;
}

engine::ui::Toggle* MakeToggle(GameObject& parent, const char* name, const std::string& caption, Vector2 size,
                               Vector2 position, engine::ui::ToggleGroup* group) {
    GameObject* object = Child(parent, name, size, position);
    auto* background = AddImage(*object, kLine);
    auto* toggle = object->AddComponent<engine::ui::Toggle>();
    toggle->SetTargetGraphic(background);
    GameObject* mark = Child(*object, "Checkmark", {size.x, 4.f}, {0.f, -size.y / 2.f + 2.f});
    toggle->SetGraphic(AddImage(*mark, Color{0.95f, 0.8f, 0.2f, 1.f}));
    if (!caption.empty()) {
        Label(*object, "Label", size, {}, 20.f, caption);
    }
    if (group != nullptr) {
        toggle->SetGroup(group);
    }
    toggle->SetIsOnWithoutNotify(false);
    return toggle;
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

template <class T>
engine::Handle<T> H(T* value) {
    return engine::Handle<T>(value);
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
    AddImage(*Stretched(root, "Background"), kPanel);
    Label(root, "Title", {600.f, 50.f}, {0.f, 260.f}, 32.f, "Nation Select");
    auto* group = root.AddComponent<engine::ui::ToggleGroup>();
    group->allowSwitchOff = true;
    auto* tolvek = MakeToggle(root, "Tolvek", "Tolvek", {260.f, 60.f}, {-180.f, 120.f}, group);
    auto* human = MakeToggle(root, "Human", "Human", {260.f, 60.f}, {180.f, 120.f}, group);
    auto* tolvekDesc = Label(root, "TolvekDesc", {320.f, 160.f}, {-180.f, -20.f}, 18.f, "The Tolvek nation.");
    auto* humanDesc = Label(root, "SerathiDesc", {320.f, 160.f}, {180.f, -20.f}, 18.f, "The Serathi nation.");
    auto* previous = MakeButton(root, "Previous", "Back", {180.f, 56.f}, {-120.f, -240.f});
    auto* confirm = MakeButton(root, "Confirm", "Confirm", {180.f, 56.f}, {120.f, -240.f});
    auto* screen = root.AddComponent<UINationSelectController>();
    screen->_btnTolvek = H(tolvek);
    screen->_btnHuman = H(human);
    screen->_btnPrevious = H(previous);
    screen->_btnConfirm = H(confirm);
    screen->_txtTolvekDesc = H(tolvekDesc);
    screen->_txtSerathiDesc = H(humanDesc);
}

void BuildCharacterSelectWindow(GameObject& root) {
    GameObject* list = Child(root, "Lines", {340.f, 600.f}, {-440.f, 20.f});
    auto* group = list->AddComponent<engine::ui::ToggleGroup>();
    group->allowSwitchOff = true;
    std::vector<engine::Handle<UICharacterSelectElement>> lines;
    for (int i = 0; i < UICharacterSelectController::kSlotCount; ++i) {
        const std::string name = "Line" + std::to_string(i);
        GameObject* line =
            Child(*list, name.c_str(), {320.f, 66.f}, {0.f, 265.f - 72.f * static_cast<float>(i)});
        auto* element = line->AddComponent<UICharacterSelectElement>();
        auto* toggle = MakeToggle(*line, "Toggle", "", {320.f, 66.f}, {}, group);
        GameObject* filled = Child(*line, "Inline", {320.f, 66.f});
        GameObject* icon = Child(*filled, "ClassIcon", {48.f, 48.f}, {-130.f, 0.f});
        element->_classIcon = H(AddImage(*icon, Color::white()));
        element->_txtCharName =
            H(Label(*filled, "Name", {180.f, 30.f}, {10.f, 12.f}, 20.f, "", TextAnchor::MiddleLeft));
        element->_txtLevel =
            H(Label(*filled, "Level", {180.f, 24.f}, {10.f, -16.f}, 16.f, "", TextAnchor::MiddleLeft));
        GameObject* empty = Child(*line, "CharacterCreate", {320.f, 66.f});
        element->_btnCharacterCreate = H(MakeButton(*empty, "Create", "Create Character", {300.f, 56.f}, {}));
        element->_btnToggle = H(toggle);
        element->_inline = H(filled);
        element->_characterCreate = H(empty);
        filled->SetActive(false);
        empty->SetActive(false);
        lines.push_back(H(element));
    }
    GameObject* buttons = Child(root, "Buttons", {1280.f, 720.f});
    engine::ui::Text* startText = nullptr;
    auto* start = MakeButton(*buttons, "StartCreate", "Start", {240.f, 64.f}, {0.f, -300.f}, &startText);
    auto* previous = MakeButton(*buttons, "Previous", "Back", {160.f, 52.f}, {-540.f, -310.f});
    auto* exit = MakeButton(*buttons, "Exit", "Exit", {160.f, 52.f}, {540.f, -310.f});
    auto* del = MakeButton(*buttons, "Delete", "Delete", {160.f, 52.f}, {-440.f, -250.f});
    auto* info = Label(root, "CharacterInfo", {360.f, 120.f}, {420.f, 200.f}, 20.f);
    GameObject* slide = Child(root, "SlideArea", {500.f, 500.f}, {0.f, 0.f});
    slide->AddComponent<UIDragArea>();
    GameObject* waiting = Stretched(root, "Waiting");
    AddImage(*waiting, Color{0.f, 0.f, 0.f, 0.5f});
    Label(*waiting, "Text", {400.f, 40.f}, {}, 24.f, "Please wait...");
    waiting->SetActive(false);
    GameObject* black = Stretched(root, "BlackScreen");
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
    GameObject* classes = Child(root, "Classes", {900.f, 80.f}, {0.f, 300.f});
    auto* classGroup = classes->AddComponent<engine::ui::ToggleGroup>();
    classGroup->allowSwitchOff = true;
    std::vector<engine::Handle<engine::ui::Toggle>> classToggles;
    for (int cls = 1; cls <= 4; ++cls) {
        const std::string name = "Class" + std::to_string(cls);
        classToggles.push_back(
            H(MakeToggle(*classes, name.c_str(), GameDatas::GetClassName(static_cast<uint8_t>(cls)),
                         {200.f, 60.f}, {-330.f + 220.f * static_cast<float>(cls - 1), 0.f}, classGroup)));
    }
    GameObject* armour = Child(root, "ArmorSets", {600.f, 80.f}, {0.f, -200.f});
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
    auto* job = Label(root, "Job", {360.f, 40.f}, {420.f, 200.f}, 26.f, "-");
    auto* description = Label(root, "Description", {360.f, 200.f}, {420.f, 60.f}, 18.f, "-");
    GameObject* field = Child(root, "Name", {320.f, 50.f}, {0.f, -270.f});
    AddImage(*field, kLine);
    auto* input = field->AddComponent<engine::ui::InputField>();
    input->SetTextComponent(Label(*field, "Text", {300.f, 44.f}, {}, 20.f, "", TextAnchor::MiddleLeft));
    input->SetPlaceholder(
        Label(*field, "Placeholder", {300.f, 44.f}, {}, 20.f, "Character Name", TextAnchor::MiddleLeft));
    input->SetCharacterLimit(21);
    auto* create = MakeButton(root, "Create", "Create", {180.f, 56.f}, {240.f, -270.f});
    auto* cancel = MakeButton(root, "Cancel", "Back", {180.f, 56.f}, {-540.f, -310.f});
    GameObject* slide = Child(root, "SlideArea", {500.f, 420.f}, {0.f, 20.f});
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
    AddImage(*Stretched(root, "Background"), kPanel);
    std::vector<engine::Handle<UINationChangeClassPanel>> panels;
    for (int k = 0; k < UINationChangeController::kPanelsPerPage; ++k) {
        const std::string name = "Panel" + std::to_string(k);
        GameObject* object =
            Child(root, name.c_str(), {260.f, 140.f}, {-450.f + 300.f * static_cast<float>(k), -150.f});
        auto* panel = object->AddComponent<UINationChangeClassPanel>();
        panel->_txtCharacterName = H(Label(*object, "Name", {240.f, 30.f}, {0.f, 40.f}, 20.f));
        panel->_txtClassName = H(Label(*object, "Race", {160.f, 30.f}, {0.f, 0.f}, 18.f));
        panel->_btnPrev = H(MakeButton(*object, "Prev", "<", {40.f, 40.f}, {-105.f, 0.f}));
        panel->_btnNext = H(MakeButton(*object, "Next", ">", {40.f, 40.f}, {105.f, 0.f}));
        panel->SlotIndex = static_cast<uint8_t>(k);
        panels.push_back(H(panel));
    }
    auto* page = Label(root, "Page", {120.f, 40.f}, {0.f, -260.f}, 22.f, "1/2");
    auto* screen = root.AddComponent<UINationChangeController>();
    screen->_txtPage = H(page);
    screen->_btnPrevPage = H(MakeButton(root, "PrevPage", "<", {60.f, 48.f}, {-100.f, -260.f}));
    screen->_btnNextPage = H(MakeButton(root, "NextPage", ">", {60.f, 48.f}, {100.f, -260.f}));
    screen->_btnReset = H(MakeButton(root, "Reset", "Reset", {160.f, 52.f}, {-300.f, -320.f}));
    screen->_btnOK = H(MakeButton(root, "OK", "OK", {160.f, 52.f}, {300.f, -320.f}));
    screen->_btnCancel = H(MakeButton(root, "Cancel", "Cancel", {160.f, 52.f}, {500.f, -320.f}));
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
        GameObject* window = Stretched(canvas, w.name);
        window->SetActive(false);
        w.build(*window);
        UILoginController::ScreensClosedOnReturn.push_back(H(window));
    }
}

}  // namespace game
