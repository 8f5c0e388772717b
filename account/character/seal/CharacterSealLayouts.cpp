/*
 * Builds the seal, sealed-character information and unseal windows from code and hands their parts
 * to the controllers through handles. Each builder makes the child objects first, then adds the
 * controller and fills its fields. The seal window holds three sibling panels, for the characters,
 * the mail request and the code entry, and its controller switches between them as the server
 * answers. The seal and unseal lists share the line and toggle group helpers and have one line for
 * each of kSealCharacterLines.
 */
#include "account/character/seal/CharacterSealLayouts.h"

#include <string>

#include "account/character/seal/UICharacterSealController.h"
#include "account/character/seal/UICharacterSealInfo.h"
#include "account/character/seal/UICharacterUnSealController.h"
#include "core/ui/theme/Palette.h"
#include "core/ui/theme/Theme.h"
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

// A line with a toggle over its whole width and a name written on it.
template <class Line>
Line* MakeLine(GameObject& parent, const std::string& name, Vector2 size, Vector2 position,
               engine::ui::ToggleGroup* group, engine::Handle<engine::ui::Text>& nameOut) {
    GameObject* object = MakeChild(parent, name, size, position);
    auto* line = object->AddComponent<Line>();
    engine::ui::Text* label = nullptr;
    // AddToggle creates the text along with the toggle and returns it through the last argument;
    // nameOut passes it on because the two line types keep it in differently named fields.
    line->_toggle = engine::Handle(engine::ui::AddToggle(*object, "", theme::Tab(), group, &label));
    nameOut = engine::Handle(label);
    return line;
}

engine::ui::ToggleGroup* Group(GameObject& object) {
    auto* group = object.AddComponent<engine::ui::ToggleGroup>();
    // Lets the player switch the chosen line off again, so a group may have no line on; code that
    // reads the choice must cope with that.
    group->allowSwitchOff = true;
    return group;
}

}  // namespace

void BuildCharacterSealWindow(GameObject& root) {
    const engine::ui::TextStyle kLabel = theme::Text();
    const engine::ui::ButtonStyle kButtonStyle = theme::Button();
    engine::ui::MakePanel(root, "Background", {520.f, 620.f}, {}, theme::Panel(), "Character Seal");

    GameObject* characters = MakeChild(root, "Characters", {480.f, 500.f}, {0.f, -20.f});
    auto* group = Group(*characters);
    std::vector<engine::Handle<UICharacterSealCharacterLine>> lines;
    for (int i = 0; i < kSealCharacterLines; ++i) {
        engine::Handle<engine::ui::Text> name;
        // Lines are 44 high and set 50 apart, which leaves a gap of 6. The first sits at y = 200
        // and the eighth at 200 - 350 = -150, clear of the Seal button at -230. A higher
        // kSealCharacterLines would need this spacing checked again.
        auto* line = MakeLine<UICharacterSealCharacterLine>(
            *characters, "Line" + std::to_string(i), {440.f, 44.f}, {0.f, 200.f - 50.f * i}, group, name);
        line->_txtCharacterName = name;
        // Lines start hidden and are shown one by one when a character list fills them, so an
        // unused line can't be picked.
        line->gameObject().SetActive(false);
        lines.push_back(engine::Handle(line));
    }
    // A child of the characters panel, so the button disappears with the list when a code panel is
    // shown instead.
    auto* seal = MakeButton(*characters, "Seal", "Seal", {200.f, 52.f}, {0.f, -230.f}, kButtonStyle);

    // This panel and the next overlap in the middle of the window, which works because the
    // controller shows one and hides the other, depending on CodeSended.
    GameObject* mail = MakeChild(root, "SendActivateCode", {480.f, 300.f});
    MakeLabel(*mail, "Text", {440.f, 80.f}, {0.f, 60.f}, 20.f, kLabel,
              "An activation code will be sent to the account's mail address.");
    auto* sendMail = MakeButton(*mail, "SendMail", "Send Mail", {220.f, 52.f}, {0.f, -60.f}, kButtonStyle);

    GameObject* activate = MakeChild(root, "Activate", {480.f, 300.f});
    MakeLabel(*activate, "Text", {440.f, 60.f}, {0.f, 90.f}, 20.f, kLabel, "Enter the code from the mail.");
    engine::ui::InputFieldStyle codeStyle = theme::Field(22.f);
    // The field takes four characters more than a code has, so a code that is too long can be
    // typed; ActivateCode then turns it down by its length.
    codeStyle.characterLimit = static_cast<int>(UICharacterSealController::kCodeLength) + 4;
    auto* input = engine::ui::MakeInputField(*activate, "Code", {300.f, 48.f}, {0.f, 20.f}, codeStyle);
    auto* activateButton =
        MakeButton(*activate, "Activate", "Activate", {220.f, 52.f}, {0.f, -70.f}, kButtonStyle);

    auto* close = MakeButton(root, "Close", "X", {36.f, 36.f}, {226.f, 282.f},
                             theme::Button(theme::Action::Refuse, 18.f));

    // Added to the root and not to a panel: switching panels leaves the controller's own object
    // active, and Hide closes the whole window.
    auto* window = root.AddComponent<UICharacterSealController>();
    window->_charactersPanel = engine::Handle(characters);
    window->_sendActivateCodePanel = engine::Handle(mail);
    window->_activatePanel = engine::Handle(activate);
    window->_btnClose = engine::Handle(close);
    window->_btnActivate = engine::Handle(activateButton);
    window->_btnSendMail = engine::Handle(sendMail);
    window->_inputCode = engine::Handle(input);
    // The order of the lines matters, since record i of a received list is written to line i.
    window->_characterSealCharacterLines = std::move(lines);
    window->_btnSealCharacter = engine::Handle(seal);
}

void BuildCharacterSealInfoWindow(GameObject& root) {
    const engine::ui::TextStyle kLabel = theme::Text();
    // The character's name heads the window.
    engine::ui::Text* name = nullptr;
    // The panel's title text comes back through the last argument and serves as the name label
    // that the info component fills in.
    engine::ui::MakePanel(root, "Background", {560.f, 640.f}, {}, theme::Panel(), "", &name);
    auto* stats =
        MakeLabel(root, "Stats", {260.f, 480.f}, {-130.f, 20.f}, 18.f, kLabel.Aligned(TextAnchor::UpperLeft));
    std::vector<engine::Handle<UICharacterSealItemSlot>> items;
    constexpr int kColumns = 3;
    constexpr int kSlots = 15;
    for (int i = 0; i < kSlots; ++i) {
        // Slots fill rows of three from the top left. Slot 7 is in column 7 % 3 = 1 and row 7 / 3
        // = 2, which puts it at x = 60 + 80 = 140 and y = 220 - 160 = 60.
        GameObject* object = MakeChild(root, "Item" + std::to_string(i), {70.f, 70.f},
                                       {60.f + 80.f * (i % kColumns), 220.f - 80.f * (i / kColumns)});
        theme::AddGauge(*object);
        auto* slot = object->AddComponent<UICharacterSealItemSlot>();
        slot->_txtItem = engine::Handle(MakeLabel(*object, "Id", {70.f, 30.f}, {}, 14.f, kLabel));
        items.push_back(engine::Handle(slot));
    }
    auto* close = MakeButton(root, "Close", "X", {36.f, 36.f}, {246.f, 292.f},
                             theme::Button(theme::Action::Refuse, 18.f));
    auto* info = root.AddComponent<UICharacterSealInfo>();
    info->_items = std::move(items);
    info->_txtName = engine::Handle(name);
    info->_txtStats = engine::Handle(stats);
    // A plain UIWindow holds the close button here, next to the component that shows the data.
    auto* window = root.AddComponent<UIWindow>();
    window->_btnClose = engine::Handle(close);
}

void BuildCharacterUnSealWindow(GameObject& root) {
    engine::ui::MakePanel(root, "Background", {520.f, 600.f}, {}, theme::Panel(), "Choose a free slot");
    // The group sits on the root itself because this window has a single page. It ties the slot
    // lines together as one choice.
    auto* group = Group(root);
    std::vector<engine::Handle<UICharacterUnSealCharacterLine>> lines;
    for (int i = 0; i < kSealCharacterLines; ++i) {
        engine::Handle<engine::ui::Text> name;
        auto* line = MakeLine<UICharacterUnSealCharacterLine>(root, "Slot" + std::to_string(i), {440.f, 44.f},
                                                              {0.f, 200.f - 50.f * i}, group, name);
        line->_txtName = name;
        // Unlike the seal list, these lines are not hidden here.
        lines.push_back(engine::Handle(line));
    }
    auto* window = root.AddComponent<UICharacterUnSealController>();
    window->_btnOK = engine::Handle(
        MakeButton(root, "OK", "OK", {180.f, 52.f}, {-110.f, -250.f}, theme::Button(theme::Action::Main)));
    window->_btnCancel = engine::Handle(MakeButton(root, "Cancel", "Cancel", {180.f, 52.f}, {110.f, -250.f},
                                                   theme::Button(theme::Action::Refuse)));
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
        // Hidden before the build, so no window shows up while it is being put together. The
        // components are still created, and with them the seal controller, whose constructor
        // registers the packet receiver; the server's answer can therefore reach a window that has
        // not been opened yet.
        window->SetActive(false);
        w.build(*window);
    }
}

}  // namespace game
