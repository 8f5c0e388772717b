/*
 * Builds the object trees of the four character windows and of the 3D select and create scenes,
 * and wires the controllers to their widgets through handles. BuildCharacterScreens is the way in:
 * it registers the scene templates, puts CharacterScreens on the canvas and runs one builder per
 * window on a child that is already inactive. A window builder lays the hall first, then makes
 * widgets and adds its controller to the window's own root. The scene builders are only registered
 * there, not run, and they hand BuildScenePlayer on as a function pointer instead of calling it.
 */
#include "account/character/CharacterLayouts.h"

#include <string>

#include "account/character/CharacterModel.h"
#include "account/character/CharacterScreens.h"
#include "account/character/UICharacterCreateController.h"
#include "account/character/UICharacterSelectController.h"
#include "account/character/UINationChangeController.h"
#include "account/character/UINationSelectController.h"
#include "core/data/GameDatas.h"
#include "core/ui/theme/Palette.h"
#include "core/ui/theme/Theme.h"
#include "core/ui/widgets/UISlideArea.h"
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

// Fixes the style to the theme's tab, so the nation, line, class and armour toggles of these
// windows look alike. The group must already exist, because its pointer is passed on as it is.
engine::ui::Toggle* MakeToggle(GameObject& parent, const char* name, const std::string& caption, Vector2 size,
                               Vector2 position, engine::ui::ToggleGroup* group) {
    return engine::ui::MakeToggle(parent, name, caption, size, position, theme::Tab(), group);
}

// The hall behind the character windows.
void AddHall(GameObject& window) {
    // The scenery gets a stretched child of its own, and the window builders call this before
    // making anything else, which makes the hall the window's first child.
    theme::AddScenery(*MakeStretchedChild(window, "Background"), theme::Scenery::Characters);
}

// Makes a 4 by 4 sprite of one colour from a 64-byte RGBA buffer. Alpha is written as 255 whatever
// color.a holds. Channels must lie between 0 and 1, as nothing clamps them, and the cast cuts the
// fraction off: 0.9 gives 229.5, stored as 229.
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

// Serves as the player template of both scenes and of the nation change models, so a change here
// shows in all three. The CharacterModel sits on the root while the animator sits on the child
// "Model"; a search for the animator on the root alone would not find it.
void BuildScenePlayer(GameObject& root) {
    root.AddComponent<CharacterModel>();
    GameObject* model = GameObject::Create("Model", &root);
    auto* animator = model->AddComponent<engine::Animator>();
    animator->AddState("Idle", 1.0f, true);
    animator->AddState("Selected", 2.0f, false);
    // Only the target and the condition are set; the transition's source keeps its default.
    // "Selected" is used twice, as the name of the target state and in the condition, so renaming
    // one does not rename the other.
    engine::AnimatorTransition selected;
    selected.to = "Selected";
    selected.conditions.push_back({engine::AnimatorCondition::Mode::If, "Selected", 0.f});
    animator->AddTransition(selected);
}

// The spawn point keeps its default position, and the camera stands back from it along negative z.
// The controller has to be part of this tree: ScreenScene::Spawn destroys a scene in which it
// finds no controller of the type asked for.
void BuildCharacterSelectScene(GameObject& root) {
    GameObject* spawn = GameObject::Create("CharacterSpawn", &root);
    GameObject* camera = GameObject::Create("Camera", &root);
    camera->transform().SetLocalPosition({0.f, 1.6f, -6.f});
    auto* scene = root.AddComponent<UICharacterSelectSceneController>();
    scene->_characterSpawnTransform = engine::Handle(spawn);
    scene->_cameraTransform = engine::Handle(camera);
    // Compared with the camera's starting place, this is half the distance, z -3 instead of -6,
    // and 0.1 lower, 1.5 instead of 1.6.
    scene->CameraSelectedTransform = {0.f, 1.5f, -3.f};
    scene->_playerBase = &BuildScenePlayer;
}

// Unlike the select scene this one makes no camera and sets no camera fields; only the spawn point
// and the player template are filled in.
void BuildCharacterCreateScene(GameObject& root) {
    GameObject* spawn = GameObject::Create("CharacterSpawn", &root);
    auto* scene = root.AddComponent<UICharacterCreateSceneController>();
    scene->_characterSpawnTransform = engine::Handle(spawn);
    scene->_playerBase = &BuildScenePlayer;
}

// Passes function addresses and builds nothing yet. BuildCharacterScreens calls it before any
// window exists, so the templates are known by the time a window can ask for one.
void RegisterCharacterSceneTemplates() {
    engine::Templates::Register("CharacterSelectScene", &BuildCharacterSelectScene);
    engine::Templates::Register("CharacterCreateScene", &BuildCharacterCreateScene);
}

// Two mirrored columns, at x -180 and 180, each with a toggle above its description. The
// right-hand nation is called Human by its toggle and Serathi by its description; both names
// belong to the same choice.
void BuildNationSelectWindow(GameObject& root) {
    AddHall(root);
    engine::ui::MakePanel(root, "Panel", {860.f, 640.f}, {}, theme::Panel(), "Nation Select");
    const engine::ui::TextStyle kLabel = theme::Text();
    const engine::ui::ButtonStyle kButtonStyle = theme::Button();
    auto* group = root.AddComponent<engine::ui::ToggleGroup>();
    // Allows the group to have no toggle on, so neither nation needs to be preselected.
    group->allowSwitchOff = true;
    auto* tolvek = MakeToggle(root, "Tolvek", "Tolvek", {260.f, 60.f}, {-180.f, 120.f}, group);
    auto* human = MakeToggle(root, "Human", "Human", {260.f, 60.f}, {180.f, 120.f}, group);
    auto* tolvekDesc =
        MakeLabel(root, "TolvekDesc", {320.f, 160.f}, {-180.f, -20.f}, 18.f, kLabel, "The Tolvek nation.");
    auto* humanDesc =
        MakeLabel(root, "SerathiDesc", {320.f, 160.f}, {180.f, -20.f}, 18.f, kLabel, "The Serathi nation.");
    auto* previous = MakeButton(root, "Previous", "Back", {180.f, 56.f}, {-120.f, -240.f}, kButtonStyle);
    auto* confirm = MakeButton(root, "Confirm", "Confirm", {180.f, 56.f}, {120.f, -240.f},
                               theme::Button(theme::Action::Main));
    // The controller comes after its widgets, when every pointer it needs exists. Its handles are
    // empty until the assignments below have run.
    auto* screen = root.AddComponent<UINationSelectController>();
    screen->_btnTolvek = engine::Handle(tolvek);
    screen->_btnHuman = engine::Handle(human);
    screen->_btnPrevious = engine::Handle(previous);
    screen->_btnConfirm = engine::Handle(confirm);
    screen->_txtTolvekDesc = engine::Handle(tolvekDesc);
    screen->_txtSerathiDesc = engine::Handle(humanDesc);
}

// Lays out the character lines on the left, the details of the chosen character on the right and
// the buttons along the bottom, then two full-window covers that start hidden. The pieces are
// collected in locals and handed to the controller at the end.
void BuildCharacterSelectWindow(GameObject& root) {
    AddHall(root);
    const engine::ui::TextStyle kLabel = theme::Text();
    const engine::ui::ButtonStyle kButtonStyle = theme::Button();
    // One frame around the eight lines, one around the chosen character's details.
    engine::ui::MakePanel(root, "LinesFrame", {372.f, 612.f}, {-440.f, 33.f}, theme::Panel());
    engine::ui::MakePanel(root, "InfoFrame", {400.f, 160.f}, {420.f, 200.f}, theme::Panel());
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
        // A line has two faces of the same size: "Inline" shows a character, and "CharacterCreate"
        // below offers to make one. The toggle is a sibling of both, so switching a face does not
        // switch the toggle.
        GameObject* filled = MakeChild(*line, "Inline", {320.f, 66.f});
        GameObject* icon = MakeChild(*filled, "ClassIcon", {48.f, 48.f}, {-130.f, 0.f});
        element->_classIcon = engine::Handle(AddImage(*icon, Color::white()));
        element->_txtCharName = engine::Handle(MakeLabel(*filled, "Name", {180.f, 30.f}, {10.f, 12.f}, 20.f,
                                                         kLabel.Aligned(TextAnchor::MiddleLeft)));
        element->_txtLevel = engine::Handle(MakeLabel(*filled, "Level", {180.f, 24.f}, {10.f, -16.f}, 16.f,
                                                      kLabel.Aligned(TextAnchor::MiddleLeft)));
        GameObject* empty = MakeChild(*line, "CharacterCreate", {320.f, 66.f});
        element->_btnCharacterCreate =
            engine::Handle(MakeButton(*empty, "Create", "Create Character", {300.f, 56.f}, {}, kButtonStyle));
        element->_btnToggle = engine::Handle(toggle);
        element->_inline = engine::Handle(filled);
        element->_characterCreate = engine::Handle(empty);
        // Both faces start hidden, so a line shows neither a character nor the create button until
        // one of them is turned on.
        filled->SetActive(false);
        empty->SetActive(false);
        // Pushed in loop order, so an element's index in _elements is its line number.
        lines.push_back(engine::Handle(element));
    }
    // One parent for the four bottom buttons. It becomes _allButtons, through which they can be
    // switched together instead of one by one.
    GameObject* buttons = MakeChild(root, "Buttons", {1280.f, 720.f});
    // MakeButton writes the caption's Text through this pointer. The controller gets it as
    // _txtStartCreate, separate from the button, so the caption can be changed at run time.
    engine::ui::Text* startText = nullptr;
    auto* start = MakeButton(*buttons, "StartCreate", "Start", {240.f, 64.f}, {0.f, -300.f},
                             theme::Button(theme::Action::Main), &startText);
    auto* previous = MakeButton(*buttons, "Previous", "Back", {160.f, 52.f}, {-540.f, -310.f}, kButtonStyle);
    const engine::ui::ButtonStyle refuse = theme::Button(theme::Action::Refuse);
    auto* exit = MakeButton(*buttons, "Exit", "Exit", {160.f, 52.f}, {540.f, -310.f}, refuse);
    auto* del = MakeButton(*buttons, "Delete", "Delete", {160.f, 52.f}, {-360.f, -310.f}, refuse);
    // Centred on the same point as InfoFrame. The frame is 400 by 160 and the label 360 by 120,
    // which leaves a margin of 20 on every side; move or resize the two together.
    auto* info = MakeLabel(root, "CharacterInfo", {360.f, 120.f}, {420.f, 200.f}, 20.f, kLabel);
    GameObject* slide = MakeChild(root, "SlideArea", {500.f, 500.f}, {0.f, 0.f});
    slide->AddComponent<UISlideArea>();
    // This cover and the black one after it stretch over the whole window and are made after the
    // other widgets. The controller gets this one as an object, to be switched as a whole with its
    // text.
    GameObject* waiting = MakeStretchedChild(root, "Waiting");
    AddImage(*waiting, palette::kDim);
    MakeLabel(*waiting, "Text", {400.f, 40.f}, {}, 24.f, kLabel, "Please wait...");
    waiting->SetActive(false);
    GameObject* black = MakeStretchedChild(root, "BlackScreen");
    // For the black cover the controller gets the image, not the object. The colour starts fully
    // opaque, and only the inactive object keeps it from showing.
    auto* blackImage = AddImage(*black, Color{0.f, 0.f, 0.f, 1.f});
    black->SetActive(false);

    auto* screen = root.AddComponent<UICharacterSelectController>();
    screen->_elements = std::move(lines);
    screen->_btnStartCreate = engine::Handle(start);
    screen->_txtStartCreate = engine::Handle(startText);
    screen->_imgBlackScreen = engine::Handle(blackImage);
    screen->_allButtons = engine::Handle(buttons);
    screen->_waitingPanel = engine::Handle(waiting);
    screen->_btnPrevius = engine::Handle(previous);
    screen->_btnExit = engine::Handle(exit);
    screen->_btnDelete = engine::Handle(del);
    screen->_txtCharacterInfo = engine::Handle(info);
    screen->_slideArea = engine::Handle(slide);
    const Color classColours[] = {
        {0.8f, 0.2f, 0.2f, 1.f}, {0.2f, 0.7f, 0.3f, 1.f}, {0.3f, 0.4f, 0.9f, 1.f}, {0.9f, 0.9f, 0.9f, 1.f}};
    // Class ids start at 1 and the vector at 0, so the icon of class c is _classIcons[c - 1]:
    // class 3 has index 2, the blue one. Adding a class needs a further colour in the array above.
    for (int cls = 1; cls <= 4; ++cls) {
        screen->_classIcons.push_back(SolidSprite("ClassIcon" + std::to_string(cls), classColours[cls - 1]));
    }
}

// Builds the class row, the armour row, the description panel and the name field, then fills the
// controller's ClassData. Toggles and data both run over classes 1 to 4 in the same order, so
// index cls - 1 means the same class in _toggleClasses and ClassData; keep the two loops in step.
void BuildCharacterCreateWindow(GameObject& root) {
    AddHall(root);
    const engine::ui::TextStyle kLabel = theme::Text();
    GameObject* classes = MakeChild(root, "Classes", {900.f, 80.f}, {0.f, 300.f});
    auto* classGroup = classes->AddComponent<engine::ui::ToggleGroup>();
    classGroup->allowSwitchOff = true;
    std::vector<engine::Handle<engine::ui::Toggle>> classToggles;
    // Centres fall at x -330, -110, 110 and 330. With toggles 200 wide that leaves gaps of 20 and
    // keeps the row symmetrical within its 900 wide parent.
    for (int cls = 1; cls <= 4; ++cls) {
        const std::string name = "Class" + std::to_string(cls);
        classToggles.push_back(engine::Handle(
            MakeToggle(*classes, name.c_str(), GameDatas::GetClassName(static_cast<uint8_t>(cls)),
                       {200.f, 60.f}, {-330.f + 220.f * static_cast<float>(cls - 1), 0.f}, classGroup)));
    }
    GameObject* armour = MakeChild(root, "ArmorSets", {600.f, 80.f}, {0.f, -200.f});
    auto* armourGroup = armour->AddComponent<engine::ui::ToggleGroup>();
    armourGroup->allowSwitchOff = true;
    std::vector<engine::Handle<engine::ui::Toggle>> armourToggles;
    // Centres fall at x -105, -35, 35 and 105, with gaps of 6 between toggles 64 wide. They start
    // inactive and without a caption, so the row is empty until toggles are switched on.
    for (int j = 0; j < 4; ++j) {
        const std::string name = "Set" + std::to_string(j);
        auto* toggle = MakeToggle(*armour, name.c_str(), "", {64.f, 64.f},
                                  {-105.f + 70.f * static_cast<float>(j), 0.f}, armourGroup);
        toggle->gameObject().SetActive(false);
        armourToggles.push_back(engine::Handle(toggle));
    }
    // The class's name heads the frame of its description.
    engine::ui::Text* job = nullptr;
    // MakePanel hands back the title's Text through job, which becomes _txtJob. The "-" in the
    // title and in the description only fills the place until real text is set.
    GameObject* about =
        engine::ui::MakePanel(root, "About", {400.f, 300.f}, {420.f, 100.f}, theme::Panel(), "-", &job);
    auto* description = MakeLabel(*about, "Description", {360.f, 220.f}, {0.f, -20.f}, 18.f, kLabel, "-");
    engine::ui::InputFieldStyle nameStyle = theme::Field();
    // nameStyle is a local copy of the theme's field style, so the limit applies to this input and
    // not to other fields.
    nameStyle.characterLimit = 21;
    auto* input =
        engine::ui::MakeInputField(root, "Name", {320.f, 50.f}, {0.f, -270.f}, nameStyle, "Character Name");
    auto* create = MakeButton(root, "Create", "Create", {180.f, 56.f}, {260.f, -270.f},
                              theme::Button(theme::Action::Main));
    auto* cancel = MakeButton(root, "Cancel", "Back", {180.f, 56.f}, {-540.f, -310.f}, theme::Button());
    GameObject* slide = MakeChild(root, "SlideArea", {500.f, 420.f}, {0.f, 20.f});
    slide->AddComponent<UISlideArea>();

    auto* screen = root.AddComponent<UICharacterCreateController>();
    screen->_btnCreate = engine::Handle(create);
    screen->_btnCancel = engine::Handle(cancel);
    screen->_txtDescription = engine::Handle(description);
    screen->_txtJob = engine::Handle(job);
    screen->_inputField = engine::Handle(input);
    screen->_toggleClasses = std::move(classToggles);
    screen->_armorToggles = std::move(armourToggles);
    screen->_slideArea = engine::Handle(slide);
    for (int cls = 1; cls <= 4; ++cls) {
        CharacterCreateClassData entry;
        entry.ClassID = static_cast<uint8_t>(cls);
        entry.ClassName = GameDatas::GetClassName(static_cast<uint8_t>(cls));
        // The class name doubles as its description, so the panel's title and body have the same
        // text to show.
        entry.ClassDescription = entry.ClassName;
        for (int set = 0; set < 3; ++set) {
            CharacterCreateEquipData equip;
            // Class and set are packed into one id: class 2 with set 1 gives 200000 + 1000 =
            // 201000. The ids stay distinct between classes as long as a class has fewer than 100
            // sets.
            equip.ArmorID = 100000 * cls + 1000 * set;
            entry.EquipList.push_back(std::move(equip));
        }
        screen->ClassData.push_back(std::move(entry));
    }
}

void BuildNationChangeWindow(GameObject& root) {
    AddHall(root);
    const engine::ui::TextStyle kLabel = theme::Text();
    const engine::ui::ButtonStyle kButtonStyle = theme::Button();
    std::vector<engine::Handle<UINationChangeClassPanel>> panels;
    // Panels are 260 wide and 300 apart, starting at x -450, so the gap is 40: panel 0 at -450,
    // panel 1 at -150. The count comes from the controller, but the start and the step are fixed
    // here and do not adapt to it.
    for (int k = 0; k < UINationChangeController::kPanelsPerPage; ++k) {
        const std::string name = "Panel" + std::to_string(k);
        GameObject* object = engine::ui::MakePanel(
            root, name, {260.f, 140.f}, {-450.f + 300.f * static_cast<float>(k), -150.f}, theme::Panel());
        auto* panel = object->AddComponent<UINationChangeClassPanel>();
        panel->_txtCharacterName =
            engine::Handle(MakeLabel(*object, "Name", {240.f, 30.f}, {0.f, 40.f}, 20.f, kLabel));
        panel->_txtClassName =
            engine::Handle(MakeLabel(*object, "Race", {160.f, 30.f}, {0.f, 0.f}, 18.f, kLabel));
        panel->_btnPrev =
            engine::Handle(MakeButton(*object, "Prev", "<", {40.f, 40.f}, {-105.f, 0.f}, kButtonStyle));
        panel->_btnNext =
            engine::Handle(MakeButton(*object, "Next", ">", {40.f, 40.f}, {105.f, 0.f}, kButtonStyle));
        // Starts as the panel's place on the page, 0 for the leftmost, matching its index in
        // _classPanels.
        panel->SlotIndex = static_cast<uint8_t>(k);
        panels.push_back(engine::Handle(panel));
    }
    // A fixed starting text, not worked out from the number of characters.
    auto* page = MakeLabel(root, "Page", {120.f, 40.f}, {0.f, -260.f}, 22.f, kLabel, "1/2");
    auto* screen = root.AddComponent<UINationChangeController>();
    screen->_txtPage = engine::Handle(page);
    screen->_btnPrevPage =
        engine::Handle(MakeButton(root, "PrevPage", "<", {60.f, 48.f}, {-100.f, -260.f}, kButtonStyle));
    screen->_btnNextPage =
        engine::Handle(MakeButton(root, "NextPage", ">", {60.f, 48.f}, {100.f, -260.f}, kButtonStyle));
    screen->_btnReset =
        engine::Handle(MakeButton(root, "Reset", "Reset", {160.f, 52.f}, {-300.f, -320.f}, kButtonStyle));
    screen->_btnOK = engine::Handle(
        MakeButton(root, "OK", "OK", {160.f, 52.f}, {300.f, -320.f}, theme::Button(theme::Action::Main)));
    screen->_btnCancel = engine::Handle(MakeButton(root, "Cancel", "Cancel", {160.f, 52.f}, {500.f, -320.f},
                                                   theme::Button(theme::Action::Refuse)));
    screen->_classPanels = std::move(panels);
    // The scene template is a lambda that captures nothing, so it can run long after this function
    // has returned. It puts the controller on the object it is given and fills all kSpawnCount
    // entries of _spawnTransforms, with spawn points 2 units apart from x -3: the second stands at
    // -1.
    screen->_nationChangeScenePrefab = [](GameObject& scene) {
        auto* controller = scene.AddComponent<NationChangeSceneController>();
        for (std::size_t k = 0; k < NationChangeSceneController::kSpawnCount; ++k) {
            GameObject* spawn = GameObject::Create("Spawn" + std::to_string(k), &scene);
            spawn->transform().SetLocalPosition({-3.f + 2.f * static_cast<float>(k), 0.f, 0.f});
            controller->_spawnTransforms[k] = engine::Handle(spawn);
        }
    };
    // Makes one entry for each race of each class of both nations. A class open to two races in
    // one nation gives two entries there. All of them use the same player template, so they differ
    // only in nation, class and race.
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

// CharacterScreens goes on the canvas and not on a window, because the windows are switched off
// and it has to go on receiving packets and updating while they are hidden.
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
        // Switched off before the builder runs, so the window is never shown half built. The child
        // itself is passed as the builder's root, so each controller sits on the window object;
        // CharacterScreens relies on this when it shows or hides a window through the controller's
        // gameObject().
        window->SetActive(false);
        w.build(*window);
    }
}

}  // namespace game
