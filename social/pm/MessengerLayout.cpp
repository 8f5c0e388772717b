// The messenger's layout in the lower right of the game screen: the PM
// button and the PM on/off switch above the information bar, and in one
// place above them either the conversation list or the open conversation;
// the block list page opens from the list.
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
#include "social/chat/ChatLayouts.h"
#include "social/chat/ChatLinkPrompt.h"
#include "social/pm/UIPMBlock.h"
#include "social/pm/UIPrivateMessageContentController.h"
#include "social/pm/UIPrivateMessageController.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::ui::RectTransform;
using engine::ui::TextAnchor;

constexpr Vector2 kWindowSize{420.f, 420.f};
constexpr engine::Color kSelfInk{0.62f, 0.85f, 1.f, 1.f};
constexpr engine::Color kBlink{0.55f, 0.38f, 0.16f, 0.8f};
constexpr engine::Color kMark{0.9f, 0.15f, 0.15f, 1.f};

// A child anchored at the parent's lower-right corner.
GameObject* Corner(GameObject& parent, const std::string& name, Vector2 size, Vector2 offsetFromCorner) {
    GameObject* object = engine::ui::MakeChild(parent, name, size);
    auto* rect = RectTransform::Of(*object);
    rect->SetAnchors({1.f, 0.f}, {1.f, 0.f});
    rect->SetPivot({1.f, 0.f});
    rect->SetAnchoredPosition(offsetFromCorner);
    return object;
}

engine::ui::Button* Small(GameObject& parent, const char* name, const char* caption, Vector2 size, Vector2 at,
                          engine::ui::Text** captionOut = nullptr) {
    return engine::ui::MakeButton(parent, name, caption, size, at, chatlayout::SmallButton(), captionOut);
}

// The scrolled part of a window, below its title row.
chatlayout::ScrollView WindowBody(GameObject& window, float bottom) {
    GameObject* area = engine::ui::MakeStretchedChild(window, "Body");
    RectTransform::Of(*area)->SetOffsetMin({8.f, bottom});
    RectTransform::Of(*area)->SetOffsetMax({-8.f, -52.f});
    engine::ui::AddImage(*area, chatlayout::kField);
    return chatlayout::MakeScrollView(*area, "Scroll View", 4.f);
}

void BuildHeader(GameObject& root) {
    root.AddComponent<RectTransform>()->SetSizeDelta({kWindowSize.x - 40.f, 44.f});
    root.AddComponent<engine::ui::LayoutElement>()->minHeight = 44.f;
    auto* header = root.AddComponent<UIPrivateMessageHeader>();
    engine::ui::AddImage(root, chatlayout::kTab);
    GameObject* blink = engine::ui::MakeStretchedChild(root, "BG");
    header->_imgBG = engine::ui::AddImage(*blink, kBlink);
    auto* open = engine::ui::MakeButton(root, "btnOpen", "", {260.f, 40.f}, {-5.f, 0.f}, [] {
        engine::ui::ButtonStyle s = chatlayout::SmallButton();
        s.background = engine::Color{0.f, 0.f, 0.f, 0.f};
        return s;
    }());
    header->_btnOpen = open;
    engine::ui::TextStyle nameStyle = chatlayout::LineStyle().Aligned(TextAnchor::MiddleLeft);
    nameStyle.raycastTarget = false;
    header->_txtName =
        engine::ui::MakeLabel(open->gameObject(), "txtName", {250.f, 40.f}, {5.f, 0.f}, 19.f, nameStyle);
    header->_txtPMIndex = engine::ui::MakeLabel(root, "txtPMIndex", {40.f, 40.f}, {-160.f, 0.f}, 17.f,
                                                nameStyle.Colored(chatlayout::kDim));
    header->_btnRemove = Small(root, "btnRemove", "X", {36.f, 32.f}, {160.f, 0.f});
}

void BuildMessageLine(GameObject& root, bool self) {
    root.AddComponent<RectTransform>()->SetSizeDelta({kWindowSize.x - 40.f, 24.f});
    engine::ui::TextStyle style =
        chatlayout::LineStyle().Aligned(self ? TextAnchor::UpperRight : TextAnchor::UpperLeft);
    engine::ui::Text* text =
        engine::ui::AddText(root, chatlayout::kLineFont, style.Colored(self ? kSelfInk : chatlayout::kInk));
    root.AddComponent<ChatLinkText>()->_txt = text;
}

void BuildBlockRow(GameObject& root) {
    root.AddComponent<RectTransform>()->SetSizeDelta({320.f, 36.f});
    root.AddComponent<engine::ui::LayoutElement>()->minHeight = 36.f;
    auto* toggle = root.AddComponent<engine::ui::Toggle>();
    toggle->SetTargetGraphic(engine::ui::AddImage(root, chatlayout::kTab));
    GameObject* box = engine::ui::MakeChild(root, "Box", {28.f, 28.f}, {-140.f, 0.f});
    engine::ui::AddImage(*box, chatlayout::kField);
    toggle->SetGraphic(
        engine::ui::AddImage(*engine::ui::MakeChild(*box, "Checkmark", {18.f, 18.f}), chatlayout::kButton));
    engine::ui::TextStyle style = chatlayout::LineStyle().Aligned(TextAnchor::MiddleLeft);
    style.raycastTarget = false;
    engine::ui::MakeLabel(root, "txt_nick", {260.f, 36.f}, {20.f, 0.f}, 19.f, style);
}

GameObject* Window(GameObject& root, const char* name, const char* title, engine::ui::Text** titleOut) {
    GameObject* window = Corner(root, name, kWindowSize, {-20.f, 290.f});
    engine::ui::AddImage(*window, chatlayout::kStrip);
    engine::ui::TextStyle style = chatlayout::LineStyle().Aligned(TextAnchor::MiddleLeft);
    style.raycastTarget = false;
    engine::ui::Text* caption =
        engine::ui::MakeLabel(*window, "txtTitle", {190.f, 40.f},
                              {-kWindowSize.x / 2.f + 105.f, kWindowSize.y / 2.f - 26.f}, 21.f, style, title);
    if (titleOut != nullptr) {
        *titleOut = caption;
    }
    return window;
}

}  // namespace

void BuildMessenger(GameObject& root) {
    if (RectTransform::Of(root) == nullptr) {
        engine::ui::StretchRect(root);
    }
    auto* messenger = root.AddComponent<UIPrivateMessageController>();

    // The PM button with its unread mark, and the on/off switch beside it.
    GameObject* base = Corner(root, "MessageBase", {250.f, 44.f}, {-20.f, 222.f});
    engine::ui::Text* count = nullptr;
    messenger->_btnOpenMessages = Small(*base, "btnOpenMessages", "PM : 0", {250.f, 44.f}, {}, &count);
    messenger->_txtMessagePM = count;
    GameObject* mark = engine::ui::MakeChild(*base, "imgNewMessage", {16.f, 16.f}, {110.f, 12.f});
    messenger->_imgNewMessage = engine::ui::AddImage(*mark, kMark);
    mark->SetActive(false);
    base->SetActive(false);
    messenger->_messageBase = base;

    engine::ui::Toggle* onOff = chatlayout::MakeToggle(root, "togglePMBlock", "", {160.f, 44.f}, {});
    auto* onOffRect = RectTransform::Of(onOff->gameObject());
    onOffRect->SetAnchors({1.f, 0.f}, {1.f, 0.f});
    onOffRect->SetPivot({1.f, 0.f});
    onOffRect->SetAnchoredPosition({-280.f, 222.f});
    messenger->_togglePMBlock = onOff;
    messenger->_txtPMBlock = onOff->gameObject().Find("Label")->GetComponent<engine::ui::Text>();

    // The conversation list.
    GameObject* list = Window(root, "AllMessages", "Messages", nullptr);
    chatlayout::ScrollView listView = WindowBody(*list, 56.f);
    messenger->_allPmsContentRectTransform = listView.content;
    messenger->_pmMessageHeaderPrefab = &BuildHeader;
    messenger->_btnMinimize = Small(*list, "btnMinimize", "_", {44.f, 36.f},
                                    {kWindowSize.x / 2.f - 32.f, kWindowSize.y / 2.f - 26.f});
    messenger->_btnRemoveAllPMs =
        Small(*list, "btnRemoveAllPMs", "Remove All", {150.f, 38.f}, {-135.f, -kWindowSize.y / 2.f + 28.f});
    engine::ui::Button* blockList =
        Small(*list, "btnBlockList", "Block List", {150.f, 38.f}, {135.f, -kWindowSize.y / 2.f + 28.f});
    list->SetActive(false);
    messenger->_allMessagesPanel = list;

    // The open conversation.
    engine::ui::Text* partner = nullptr;
    GameObject* windowObject = Window(root, "Conversation", "", &partner);
    auto* window = windowObject->AddComponent<UIPrivateMessageContentController>();
    window->_txtName = partner;
    chatlayout::ScrollView lines = WindowBody(*windowObject, 56.f);
    window->_contentRectTransform = lines.content;
    window->_txtSelfMsg = [](GameObject& r) { BuildMessageLine(r, true); };
    window->_txtOtherMsg = [](GameObject& r) { BuildMessageLine(r, false); };
    window->_btnMinimize = Small(*windowObject, "btnMinimize", "_", {44.f, 36.f},
                                 {kWindowSize.x / 2.f - 32.f, kWindowSize.y / 2.f - 26.f});
    window->_btnRemove = Small(*windowObject, "btnRemove", "Remove", {100.f, 36.f},
                               {kWindowSize.x / 2.f - 118.f, kWindowSize.y / 2.f - 26.f});
    engine::ui::Toggle* block =
        chatlayout::MakeToggle(*windowObject, "toggleBlock", "Block", {90.f, 36.f},
                               {kWindowSize.x / 2.f - 218.f, kWindowSize.y / 2.f - 26.f});
    window->_toggleBlock = block;
    window->_inpMsg = engine::ui::MakeInputField(
        *windowObject, "inpMsg", {kWindowSize.x - 16.f, 40.f}, {0.f, -kWindowSize.y / 2.f + 28.f},
        chatlayout::EntryField(static_cast<int>(UIPrivateMessageContentController::kMaxMessageUnits)),
        "Message...");
    windowObject->SetActive(false);
    messenger->_contentController = window;

    // The block list page, opened from the list.
    GameObject* page = Corner(root, "PMBlock", {360.f, 400.f}, {-460.f, 400.f});
    engine::ui::AddImage(*page, chatlayout::kStrip);
    engine::ui::TextStyle style = chatlayout::LineStyle().Aligned(TextAnchor::MiddleLeft);
    style.raycastTarget = false;
    engine::ui::MakeLabel(*page, "txtTitle", {240.f, 40.f}, {-50.f, 174.f}, 21.f, style, "Block List");
    chatlayout::ScrollView rows = WindowBody(*page, 10.f);
    auto* blockPage = page->AddComponent<UIPMBlock>();
    blockPage->_prefab = &BuildBlockRow;
    blockPage->_rowsParent = &rows.content->gameObject();
    engine::ui::Button* close = Small(*page, "btnClose", "X", {44.f, 36.f}, {150.f, 174.f});
    engine::Handle<GameObject> pageHandle(page);
    close->onClick.AddListener([pageHandle] {
        if (pageHandle) {
            pageHandle->SetActive(false);
        }
    });
    blockList->onClick.AddListener([pageHandle] {
        if (pageHandle) {
            pageHandle->SetActive(!pageHandle->activeSelf());
        }
    });
    page->SetActive(false);
}

}  // namespace game
