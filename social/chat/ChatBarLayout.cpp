// The chat bar's layout: channel tabs along the top, the scrolled lines, the
// input line along the bottom and the resize handle in the top-right corner,
// each anchored to its edge so the panel can be resized.
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "social/chat/ChatLayouts.h"
#include "social/chat/UIChatBarController.h"
#include "social/chat/UIChatResize.h"
#include "social/clan/UITessarKnightControllers.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::ui::RectTransform;

// The order here is the channel order: a tab's index in this table is also its index in the
// controller's _chatToggles.
constexpr const char* kTabCaptions[] = {"All", "Shout", "Party", UITessarKnightControllers::kClanLabel};
constexpr float kTabHeight = 34.f;
constexpr float kInputHeight = 38.f;

// Makes one chat line: a row that grows with its text, the text itself and, hidden under it, the
// character name and the action panel. The line element gets pointers to the parts it works with.
void BuildLine(GameObject& content, int index) {
    GameObject* row = GameObject::Create("Row" + std::to_string(index), &content);
    row->AddComponent<RectTransform>();
    auto* rowLayout = row->AddComponent<engine::ui::VerticalLayoutGroup>();
    rowLayout->childControlWidth = true;
    rowLayout->childControlHeight = true;
    rowLayout->childForceExpandHeight = false;
    // Keeps an empty or short line at 22 pixels; a wrapped text makes the row taller.
    row->AddComponent<engine::ui::LayoutElement>()->minHeight = 22.f;

    engine::ui::Text* text = chatlayout::MakeLine(*row, "Line");
    // MakeLine turns raycasts off, but the lines of the bar have to receive the pointer.
    text->SetRaycastTarget(true);
    GameObject& lineObject = text->gameObject();
    auto* line = lineObject.AddComponent<UIChatBarLineElement>();
    line->_txt = text;

    GameObject* name = engine::ui::MakeChild(lineObject, "CharacterName", {10.f, 10.f});
    engine::ui::Text* nameText = engine::ui::AddText(*name, 10.f, chatlayout::LineStyle());
    // With rich text off, markup inside a name stays plain characters.
    nameText->SetSupportRichText(false);
    name->SetActive(false);
    line->_txtCharacterName = nameText;

    GameObject* panel = engine::ui::MakeChild(lineObject, "ActionPanel", {356.f, 26.f});
    auto* panelRect = RectTransform::Of(*panel);
    // Anchor and pivot both sit at the middle of the right edge, so the panel stays there whatever
    // the width of the line.
    panelRect->SetAnchors({1.f, 0.5f}, {1.f, 0.5f});
    panelRect->SetPivot({1.f, 0.5f});
    panelRect->SetAnchoredPosition({0.f, 0.f});
    engine::ui::AddImage(*panel, chatlayout::kStrip);
    const engine::ui::ButtonStyle style = chatlayout::SmallButton();
    // Offsets count from the panel's centre, and 356 pixels reach from -178 to 178. Whisper covers
    // -176 to -92, Party -88 to -4, PM Block 0 to 100 and X 106 to 146.
    line->_btnWhisper =
        engine::ui::MakeButton(*panel, "btnWhisper", "Whisper", {84.f, 24.f}, {-134.f, 0.f}, style);
    line->_btnSendParty =
        engine::ui::MakeButton(*panel, "btnSendParty", "Party", {84.f, 24.f}, {-46.f, 0.f}, style);
    line->_btnPmBlock =
        engine::ui::MakeButton(*panel, "btnPmBlock", "PM Block", {100.f, 24.f}, {50.f, 0.f}, style);
    line->_btnClose = engine::ui::MakeButton(*panel, "btnClose", "X", {40.f, 24.f}, {126.f, 0.f}, style);
    panel->SetActive(false);
    line->_actionPanel = panel;
}

}  // namespace

void BuildChatBar(GameObject& root, int lines) {
    // A root that already has a rect keeps its size and place; the default size applies to a bare
    // root.
    RectTransform* rootRect = RectTransform::Of(root);
    if (rootRect == nullptr) {
        rootRect = root.AddComponent<RectTransform>();
        rootRect->SetSizeDelta({720.f, 330.f});
    }
    engine::ui::AddImage(root, chatlayout::kPanel);
    auto* bar = root.AddComponent<UIChatBarController>();

    // Tabs along the top edge, in channel order.
    GameObject* tabs = engine::ui::MakeChild(root, "Tabs", {0.f, kTabHeight});
    auto* tabsRect = RectTransform::Of(*tabs);
    // Stretched between the top corners, so the strip follows the panel's width and the 0 in its
    // size means no extra width.
    tabsRect->SetAnchors({0.f, 1.f}, {1.f, 1.f});
    tabsRect->SetPivot({0.5f, 1.f});
    tabsRect->SetAnchoredPosition({0.f, -4.f});
    auto* group = tabs->AddComponent<engine::ui::ToggleGroup>();
    for (int i = 0; i < 4; ++i) {
        engine::ui::Toggle* tab =
            engine::ui::MakeToggle(*tabs, std::string("Tab") + kTabCaptions[i], kTabCaptions[i],
                                   {110.f, kTabHeight}, {}, chatlayout::TabStyle(), group);
        auto* tabRect = RectTransform::Of(tab->gameObject());
        tabRect->SetAnchors({0.f, 0.5f}, {0.f, 0.5f});
        // Centres fall at 61, 177, 293 and 409; with tabs 110 wide that leaves 6 pixels before the
        // first and between neighbours.
        tabRect->SetAnchoredPosition({61.f + 116.f * static_cast<float>(i), 0.f});
        // The first tab alone starts on, set without a notification so that no change handler runs
        // while the bar is half built.
        tab->SetIsOnWithoutNotify(i == 0);
        bar->_chatToggles.emplace_back(tab);
    }

    // The lines between the tabs and the input.
    GameObject* area = engine::ui::MakeStretchedChild(root, "LinesArea");
    // The bottom inset is 38 + 10 = 48 and the top one 34 + 8 = 42, which clears the input (up to
    // 43) and the tabs (down to 38).
    RectTransform::Of(*area)->SetOffsetMin({6.f, kInputHeight + 10.f});
    RectTransform::Of(*area)->SetOffsetMax({-6.f, -(kTabHeight + 8.f)});
    chatlayout::ScrollView view = chatlayout::MakeScrollView(*area, "Scroll View", 0.f);
    // At least one line is built, even for a count of 0 or less.
    for (int i = 0; i < std::max(lines, 1); ++i) {
        BuildLine(view.content->gameObject(), i);
    }
    bar->_contentRectTransform = view.content;
    bar->_scrollbar = view.scroll;

    // The input along the bottom edge.
    engine::ui::InputField* input = engine::ui::MakeInputField(
        root, "InputChat", {0.f, kInputHeight}, {},
        chatlayout::EntryField(static_cast<int>(UIChatBarController::kMaxMessageUnits)), "Type here...");
    auto* inputRect = RectTransform::Of(input->gameObject());
    inputRect->SetAnchors({0.f, 0.f}, {1.f, 0.f});
    inputRect->SetPivot({0.5f, 0.f});
    // On a stretched axis the size is a difference from the parent's: -12 leaves 6 pixels free on
    // each side.
    inputRect->SetSizeDelta({-12.f, kInputHeight});
    inputRect->SetAnchoredPosition({0.f, 5.f});
    bar->_inputChat = input;

    // The resize handle in the top-right corner.
    GameObject* handle = engine::ui::MakeChild(root, "ResizeHandle", {26.f, 26.f});
    auto* handleRect = RectTransform::Of(*handle);
    handleRect->SetAnchors({1.f, 1.f}, {1.f, 1.f});
    handleRect->SetPivot({1.f, 1.f});
    handleRect->SetAnchoredPosition({0.f, 0.f});
    engine::ui::AddImage(*handle, palette::kGold);
    auto* resize = handle->AddComponent<UIChatResize>();
    // Both fields get the bar's own rect, not the handle's.
    resize->_sizeRectTransform = rootRect;
    resize->_layoutGroup = rootRect;
}

}  // namespace game
