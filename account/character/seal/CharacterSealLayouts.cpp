#include "account/character/seal/CharacterSealLayouts.h"

#include <string>

#include "account/character/CharacterStyle.h"
#include "account/character/seal/UICharacterSealController.h"
#include "account/character/seal/UICharacterSealInfo.h"
#include "account/character/seal/UICharacterUnSealController.h"
#include "core/ui/window/UIWindow.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Toggle.h"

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

// A line with a toggle over its whole width and a name written on it.
template <class Line>
Line* MakeLine(GameObject& parent, const std::string& name, Vector2 size, Vector2 position,
               engine::ui::ToggleGroup* group, engine::Handle<engine::ui::Text>& nameOut) {
    GameObject* object = MakeChild(parent, name, size, position);
    auto* line = object->AddComponent<Line>();
    engine::ui::Text* label = nullptr;
    line->_toggle = H(engine::ui::AddToggle(*object, "", kTabStyle, group, &label));
    nameOut = H(label);
    return line;
}

engine::ui::ToggleGroup* Group(GameObject& object) {
    auto* group = object.AddComponent<engine::ui::ToggleGroup>();
    group->allowSwitchOff = true;
    return group;
}

}  // namespace

void BuildCharacterSealWindow(GameObject& root) {
    AddImage(*MakeChild(root, "Background", {520.f, 620.f}), kDialogPanel);
    MakeLabel(root, "Title", {480.f, 40.f}, {0.f, 280.f}, 26.f, kLabel, "Character Seal");

    GameObject* characters = MakeChild(root, "Characters", {480.f, 500.f}, {0.f, -20.f});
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
    auto* seal = MakeButton(*characters, "Seal", "Seal", {200.f, 52.f}, {0.f, -230.f}, kButtonStyle);

    GameObject* mail = MakeChild(root, "SendActivateCode", {480.f, 300.f});
    MakeLabel(*mail, "Text", {440.f, 80.f}, {0.f, 60.f}, 20.f, kLabel,
              "An activation code will be sent to the account's mail address.");
    auto* sendMail = MakeButton(*mail, "SendMail", "Send Mail", {220.f, 52.f}, {0.f, -60.f}, kButtonStyle);

    GameObject* activate = MakeChild(root, "Activate", {480.f, 300.f});
    MakeLabel(*activate, "Text", {440.f, 60.f}, {0.f, 90.f}, 20.f, kLabel, "Enter the code from the mail.");
    GameObject* field = MakeChild(*activate, "Code", {300.f, 48.f}, {0.f, 20.f});
    AddImage(*field, kLine);
    auto* input = field->AddComponent<engine::ui::InputField>();
    input->SetTextComponent(MakeLabel(*field, "Text", {280.f, 44.f}, {}, 22.f, kLabel));
    input->SetCharacterLimit(static_cast<int>(UICharacterSealController::kCodeLength) + 4);
    auto* activateButton =
        MakeButton(*activate, "Activate", "Activate", {220.f, 52.f}, {0.f, -70.f}, kButtonStyle);

    auto* close = MakeButton(root, "Close", "X", {48.f, 48.f}, {230.f, 280.f}, kButtonStyle);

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
    AddImage(*MakeChild(root, "Background", {560.f, 640.f}), kDialogPanel);
    auto* name = MakeLabel(root, "Name", {480.f, 40.f}, {0.f, 290.f}, 26.f, kLabel);
    auto* stats =
        MakeLabel(root, "Stats", {260.f, 480.f}, {-130.f, 20.f}, 18.f, kLabel.Aligned(TextAnchor::UpperLeft));
    std::vector<engine::Handle<UICharacterSealItemSlot>> items;
    constexpr int kColumns = 3;
    constexpr int kSlots = 15;
    for (int i = 0; i < kSlots; ++i) {
        GameObject* object = MakeChild(root, "Item" + std::to_string(i), {70.f, 70.f},
                                       {60.f + 80.f * (i % kColumns), 220.f - 80.f * (i / kColumns)});
        AddImage(*object, kLine);
        auto* slot = object->AddComponent<UICharacterSealItemSlot>();
        slot->_txtItem = H(MakeLabel(*object, "Id", {70.f, 30.f}, {}, 14.f, kLabel));
        items.push_back(H(slot));
    }
    auto* close = MakeButton(root, "Close", "X", {48.f, 48.f}, {250.f, 290.f}, kButtonStyle);
    auto* info = root.AddComponent<UICharacterSealInfo>();
    info->_items = std::move(items);
    info->_txtName = H(name);
    info->_txtStats = H(stats);
    auto* window = root.AddComponent<UIWindow>();
    window->_btnClose = H(close);
}

void BuildCharacterUnSealWindow(GameObject& root) {
    AddImage(*MakeChild(root, "Background", {520.f, 600.f}), kDialogPanel);
    MakeLabel(root, "Title", {480.f, 40.f}, {0.f, 270.f}, 26.f, kLabel, "Choose a free slot");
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
    window->_btnOK = H(MakeButton(root, "OK", "OK", {180.f, 52.f}, {-110.f, -250.f}, kButtonStyle));
    window->_btnCancel =
        H(MakeButton(root, "Cancel", "Cancel", {180.f, 52.f}, {110.f, -250.f}, kButtonStyle));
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
        GameObject* window = MakeStretchedChild(canvas, w.name);
        window->SetActive(false);
        w.build(*window);
    }
}

}  // namespace game
