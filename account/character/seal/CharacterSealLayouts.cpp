#include "account/character/seal/CharacterSealLayouts.h"

#include <string>

#include "account/character/seal/UICharacterSealController.h"
#include "account/character/seal/UICharacterSealInfo.h"
#include "account/character/seal/UICharacterUnSealController.h"
#include "core/ui/window/UIWindow.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Toggle.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::ui::RectTransform;
using engine::ui::TextAnchor;

const Color kPanel{0.10f, 0.11f, 0.14f, 0.94f};
const Color kButton{0.24f, 0.36f, 0.55f, 1.f};
const Color kLine{0.16f, 0.18f, 0.23f, 1.f};
const Color kText{0.93f, 0.93f, 0.93f, 1.f};

template <class T>
engine::Handle<T> H(T* value) {
    return engine::Handle<T>(value);
}

GameObject* Child(GameObject& parent, const std::string& name, Vector2 size, Vector2 position = {}) {
    GameObject* object = GameObject::Create(name, &parent);
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return object;
}

void Backdrop(GameObject& object, Color color) {
    object.AddComponent<engine::ui::Image>()->SetColor(color);
}

engine::ui::Text* Label(GameObject& parent, const std::string& name, Vector2 size, Vector2 position,
                        float fontSize, const std::string& text = "",
                        TextAnchor alignment = TextAnchor::MiddleCenter) {
    auto* label = Child(parent, name, size, position)->AddComponent<engine::ui::Text>();
    label->SetFontSize(fontSize);
    label->SetAlignment(alignment);
    label->SetColor(kText);
    label->SetText(text);
    return label;
}

engine::ui::Button* MakeButton(GameObject& parent, const std::string& name, const std::string& caption,
                               Vector2 size, Vector2 position) {
    GameObject* object = Child(parent, name, size, position);
    auto* image = object->AddComponent<engine::ui::Image>();
    image->SetColor(kButton);
    auto* button = object->AddComponent<engine::ui::Button>();
    button->SetTargetGraphic(image);
    Label(*object, "Text", size, {}, 20.f, caption);
    return button;
}

// A line with a toggle over its whole width and a name written on it.
template <class Line>
Line* MakeLine(GameObject& parent, const std::string& name, Vector2 size, Vector2 position,
               engine::ui::ToggleGroup* group, engine::Handle<engine::ui::Text>& nameOut) {
    GameObject* object = Child(parent, name, size, position);
    auto* line = object->AddComponent<Line>();
    auto* background = object->AddComponent<engine::ui::Image>();
    background->SetColor(kLine);
    auto* toggle = object->AddComponent<engine::ui::Toggle>();
    toggle->SetTargetGraphic(background);
    GameObject* mark = Child(*object, "Checkmark", {size.x, 4.f}, {0.f, -size.y / 2.f + 2.f});
    auto* markImage = mark->AddComponent<engine::ui::Image>();
    markImage->SetColor(Color{0.95f, 0.8f, 0.2f, 1.f});
    toggle->SetGraphic(markImage);
    if (group != nullptr) {
        toggle->SetGroup(group);
    }
    toggle->SetIsOnWithoutNotify(false);
    line->_toggle = H(toggle);
    nameOut = H(Label(*object, "Name", size, {}, 20.f));
    return line;
}

engine::ui::ToggleGroup* Group(GameObject& object) {
    auto* group = object.AddComponent<engine::ui::ToggleGroup>();
    group->allowSwitchOff = true;
    return group;
}

}  // namespace

void BuildCharacterSealWindow(GameObject& root) {
    Backdrop(*Child(root, "Background", {520.f, 620.f}), kPanel);
    Label(root, "Title", {480.f, 40.f}, {0.f, 280.f}, 26.f, "Character Seal");

    GameObject* characters = Child(root, "Characters", {480.f, 500.f}, {0.f, -20.f});
    auto* group = Group(*characters);
    std::vector<engine::Handle<UICharacterSealCharacterLine>> lines;
    for (int i = 0; i < kSealCharacterLines; ++i) {
        engine::Handle<engine::ui::Text> name;
        auto* line = MakeLine<UICharacterSealCharacterLine>(
            *characters, "Line" + std::to_string(i), {440.f, 44.f}, {0.f, 200.f - 50.f * i}, group, name);
        line->_txtCharacterName = name;
        line->gameObject().SetActive(false);
        lines.push_back(H(line));
    }
    auto* seal = MakeButton(*characters, "Seal", "Seal", {200.f, 52.f}, {0.f, -230.f});

    GameObject* mail = Child(root, "SendActivateCode", {480.f, 300.f});
    Label(*mail, "Text", {440.f, 80.f}, {0.f, 60.f}, 20.f,
          "An activation code will be sent to the account's mail address.");
    auto* sendMail = MakeButton(*mail, "SendMail", "Send Mail", {220.f, 52.f}, {0.f, -60.f});

    GameObject* activate = Child(root, "Activate", {480.f, 300.f});
    Label(*activate, "Text", {440.f, 60.f}, {0.f, 90.f}, 20.f, "Enter the code from the mail.");
    GameObject* field = Child(*activate, "Code", {300.f, 48.f}, {0.f, 20.f});
    Backdrop(*field, kLine);
    auto* input = field->AddComponent<engine::ui::InputField>();
    input->SetTextComponent(Label(*field, "Text", {280.f, 44.f}, {}, 22.f, "", TextAnchor::MiddleCenter));
    input->SetCharacterLimit(static_cast<int>(UICharacterSealController::kCodeLength) + 4);
    auto* activateButton = MakeButton(*activate, "Activate", "Activate", {220.f, 52.f}, {0.f, -70.f});

    auto* close = MakeButton(root, "Close", "X", {48.f, 48.f}, {230.f, 280.f});

    auto* window = root.AddComponent<UICharacterSealController>();
    window->_charactersPanel = H(characters);
    window->_sendActivateCodePanel = H(mail);
    window->_activatePanel = H(activate);
    window->_btnClose = H(close);
    window->_btnActivate = H(activateButton);
    window->_btnSendMail = H(sendMail);
    window->_inputCode = H(input);
    window->_characterSealCharacterLines = std::move(lines);
    window->_btnSealCharacter = H(seal);
}

void BuildCharacterSealInfoWindow(GameObject& root) {
    Backdrop(*Child(root, "Background", {560.f, 640.f}), kPanel);
    auto* name = Label(root, "Name", {480.f, 40.f}, {0.f, 290.f}, 26.f);
    auto* stats = Label(root, "Stats", {260.f, 480.f}, {-130.f, 20.f}, 18.f, "", TextAnchor::UpperLeft);
    std::vector<engine::Handle<UICharacterSealItemSlot>> items;
    constexpr int kColumns = 3;
    constexpr int kSlots = 15;
    for (int i = 0; i < kSlots; ++i) {
        GameObject* object = Child(root, "Item" + std::to_string(i), {70.f, 70.f},
                                   {60.f + 80.f * (i % kColumns), 220.f - 80.f * (i / kColumns)});
        Backdrop(*object, kLine);
        auto* slot = object->AddComponent<UICharacterSealItemSlot>();
        slot->_txtItem = H(Label(*object, "Id", {70.f, 30.f}, {}, 14.f));
        items.push_back(H(slot));
    }
    auto* close = MakeButton(root, "Close", "X", {48.f, 48.f}, {250.f, 290.f});
    auto* info = root.AddComponent<UICharacterSealInfo>();
    info->_items = std::move(items);
    info->_txtName = H(name);
    info->_txtStats = H(stats);
    auto* window = root.AddComponent<UIWindow>();
    window->_btnClose = H(close);
}

void BuildCharacterUnSealWindow(GameObject& root) {
    Backdrop(*Child(root, "Background", {520.f, 600.f}), kPanel);
    Label(root, "Title", {480.f, 40.f}, {0.f, 270.f}, 26.f, "Choose a free slot");
    auto* group = Group(root);
    std::vector<engine::Handle<UICharacterUnSealCharacterLine>> lines;
    for (int i = 0; i < kSealCharacterLines; ++i) {
        engine::Handle<engine::ui::Text> name;
        auto* line = MakeLine<UICharacterUnSealCharacterLine>(root, "Slot" + std::to_string(i), {440.f, 44.f},
                                                              {0.f, 200.f - 50.f * i}, group, name);
        line->_txtName = name;
        lines.push_back(H(line));
    }
    auto* window = root.AddComponent<UICharacterUnSealController>();
    window->_btnOK = H(MakeButton(root, "OK", "OK", {180.f, 52.f}, {-110.f, -250.f}));
    window->_btnCancel = H(MakeButton(root, "Cancel", "Cancel", {180.f, 52.f}, {110.f, -250.f}));
    window->_characterLines = std::move(lines);
}

void BuildCharacterSealScreens(GameObject& canvas) {
    struct Window {
        const char* name;
        void (*build)(GameObject&);
    };
    const Window windows[] = {{"UICharacterSeal", &BuildCharacterSealWindow},
                              {"UICharacterSealInfo", &BuildCharacterSealInfoWindow},
                              {"UICharacterUnSeal", &BuildCharacterUnSealWindow}};
    for (const Window& w : windows) {
        GameObject* window = Child(canvas, w.name, {});
        RectTransform::Of(*window)->StretchToParent();
        window->SetActive(false);
        w.build(*window);
    }
    UICharacterSealController::InstallReceiver();
}

}  // namespace game
