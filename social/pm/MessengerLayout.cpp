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

// Shared by the list and the conversation, which take the same place. Offsets written as half of
// this size count from the window's centre.
constexpr Vector2 kWindowSize{420.f, 420.f};
// An unread conversation's header blinks in the gold of the theme's marks.
constexpr engine::Color kBlink{palette::kGoldDark.r, palette::kGoldDark.g, palette::kGoldDark.b, 0.8f};

// A child anchored at the parent's lower-right corner.
GameObject* Corner(GameObject& parent, const std::string& name, Vector2 size, Vector2 offsetFromCorner) {
    GameObject* object = engine::ui::MakeChild(parent, name, size);
    auto* rect = RectTransform::Of(*object);
    rect->SetAnchors({1.f, 0.f}, {1.f, 0.f});
    rect->SetPivot({1.f, 0.f});
    rect->SetAnchoredPosition(offsetFromCorner);
    return object;
}

// captionOut, when given, receives the caption's text object, for buttons whose caption changes
// later, such as the PM counter.
engine::ui::Button* Small(GameObject& parent, const char* name, const char* caption, Vector2 size, Vector2 at,
                          engine::ui::Text** captionOut = nullptr,
                          theme::Action action = theme::Action::Normal) {
    return engine::ui::MakeButton(parent, name, caption, size, at, chatlayout::SmallButton(action),
                                  captionOut);
}

// Removing a conversation cannot be undone: those buttons refuse.
engine::ui::Button* Removing(GameObject& parent, const char* name, const char* caption, Vector2 size,
                             Vector2 at) {
    return Small(parent, name, caption, size, at, nullptr, theme::Action::Refuse);
}

// The scrolled part of a window, below its title row.
chatlayout::ScrollView WindowBody(GameObject& window, float bottom) {
    GameObject* area = engine::ui::MakeStretchedChild(window, "Body");
    RectTransform::Of(*area)->SetOffsetMin({8.f, bottom});
    RectTransform::Of(*area)->SetOffsetMax({-8.f, -52.f});
    engine::ui::AddImage(*area, palette::kField);
    return chatlayout::MakeScrollView(*area, "Scroll View", 4.f);
}

// Template for one conversation row, 380 wide. Counted from its centre, the index spans -180 to
// -140, the open button -135 to 125 and the remove button 142 to 178, so none of them overlap;
// widening one means moving its neighbours.
void BuildHeader(GameObject& root) {
    root.AddComponent<RectTransform>()->SetSizeDelta({kWindowSize.x - 40.f, 44.f});
    root.AddComponent<engine::ui::LayoutElement>()->minHeight = 44.f;
    auto* header = root.AddComponent<UIPrivateMessageHeader>();
    engine::ui::AddImage(root, palette::kTab);
    GameObject* blink = engine::ui::MakeStretchedChild(root, "BG");
    header->_imgBG = engine::ui::AddImage(*blink, kBlink);
    // The whole name is the open button; the row's own face shows through it.
    engine::ui::ButtonStyle clear;
    clear.background = engine::Color{0.f, 0.f, 0.f, 0.f};
    clear.caption = theme::Text();
    auto* open = engine::ui::MakeButton(root, "btnOpen", "", {260.f, 40.f}, {-5.f, 0.f}, clear);
    header->_btnOpen = open;
    engine::ui::TextStyle nameStyle = chatlayout::LineStyle().Aligned(TextAnchor::MiddleLeft);
    // The label lies on the open button and takes no pointer hits of its own, leaving them to the
    // button. The index label below inherits this from the same style.
    nameStyle.raycastTarget = false;
    header->_txtName =
        engine::ui::MakeLabel(open->gameObject(), "txtName", {250.f, 40.f}, {5.f, 0.f}, 19.f, nameStyle);
    header->_txtPMIndex = engine::ui::MakeLabel(root, "txtPMIndex", {40.f, 40.f}, {-160.f, 0.f}, 17.f,
                                                nameStyle.Colored(palette::kInkMuted));
    header->_btnRemove = Removing(root, "btnRemove", "X", {36.f, 32.f}, {160.f, 0.f});
}

// Own lines are aligned right in the link colour, the partner's lines left in the ink colour.
void BuildMessageLine(GameObject& root, bool self) {
    root.AddComponent<RectTransform>()->SetSizeDelta({kWindowSize.x - 40.f, 24.f});
    engine::ui::TextStyle style =
        chatlayout::LineStyle().Aligned(self ? TextAnchor::UpperRight : TextAnchor::UpperLeft);
    engine::ui::Text* text = engine::ui::AddText(root, chatlayout::kLineFont,
                                                 style.Colored(self ? palette::kLink : palette::kInk));
    // The link component works on this text, so it has to be handed over after both exist.
    root.AddComponent<ChatLinkText>()->_txt = text;
}

void BuildBlockRow(GameObject& root) {
    root.AddComponent<RectTransform>()->SetSizeDelta({320.f, 36.f});
    root.AddComponent<engine::ui::LayoutElement>()->minHeight = 36.f;
    // The row's own text carries the name, under the name the page looks for.
    engine::ui::AddToggle(root, "", theme::Checkbox());
    engine::ui::TextStyle style = chatlayout::LineStyle().Aligned(TextAnchor::MiddleLeft);
    style.raycastTarget = false;
    // The label spans -110 to 150 in a row that runs from -160 to 160, which leaves the first 50
    // units free of text. Without pointer hits of its own, it lets a click on the name reach the
    // toggle. UIPMBlock::Refresh finds it by the name "txt_nick" and fills it in.
    engine::ui::MakeLabel(root, "txt_nick", {260.f, 36.f}, {20.f, 0.f}, 19.f, style);
}

// Frame shared by the list and the conversation. titleOut may be null when the title never
// changes; the conversation passes it to get the text that will show the partner's name. The
// window is returned still active, and the caller hides it once it is filled.
GameObject* Window(GameObject& root, const char* name, const char* title, engine::ui::Text** titleOut) {
    GameObject* window = Corner(root, name, kWindowSize, {-20.f, 290.f});
    engine::ui::PanelStyle style = theme::Panel();
    style.titleSize = 21.f;
    style.title.alignment = TextAnchor::MiddleLeft;
    engine::ui::Text* caption = engine::ui::AddPanel(*window, style, std::string(title));
    if (titleOut != nullptr) {
        *titleOut = caption;
    }
    return window;
}

}  // namespace

void BuildMessenger(GameObject& root) {
    // The children anchor to the root's corner, so it needs a rect. One that is already there is
    // kept as it is.
    if (RectTransform::Of(root) == nullptr) {
        engine::ui::StretchRect(root);
    }
    auto* messenger = root.AddComponent<UIPrivateMessageController>();

    // The PM button with its unread mark, and the on/off switch beside it.
    GameObject* base = Corner(root, "MessageBase", {250.f, 44.f}, {-20.f, 222.f});
    // The button's caption doubles as the counter, so its text is handed on to the controller.
    engine::ui::Text* count = nullptr;
    messenger->_btnOpenMessages = Small(*base, "btnOpenMessages", "PM : 0", {250.f, 44.f}, {}, &count);
    messenger->_txtMessagePM = count;
    GameObject* mark = engine::ui::MakeChild(*base, "imgNewMessage", {16.f, 16.f}, {110.f, 12.f});
    messenger->_imgNewMessage = engine::ui::AddImage(*mark, palette::kError);
    mark->SetActive(false);
    // The button starts hidden along with its mark. The controller sits on the root, not on this
    // object, so it is not switched off with it.
    base->SetActive(false);
    messenger->_messageBase = base;

    engine::ui::Text* onOffLabel = nullptr;
    engine::ui::Toggle* onOff =
        engine::ui::MakeToggle(root, "togglePMBlock", UIPrivateMessageController::kPmActive, {170.f, 44.f},
                               {}, theme::Checkbox(), nullptr, &onOffLabel);
    // MakeToggle knows nothing of the corner, so the toggle is anchored again the way Corner does
    // it. The PM button is 250 wide and ends 270 from the right edge; at -280 the switch stands 10
    // to its left on the same height.
    auto* onOffRect = RectTransform::Of(onOff->gameObject());
    onOffRect->SetAnchors({1.f, 0.f}, {1.f, 0.f});
    onOffRect->SetPivot({1.f, 0.f});
    onOffRect->SetAnchoredPosition({-280.f, 222.f});
    messenger->_togglePMBlock = onOff;
    messenger->_txtPMBlock = onOffLabel;

    // The conversation list.
    GameObject* list = Window(root, "AllMessages", "Messages", nullptr);
    // The 56 units make room for the two buttons at the bottom: centred at -182 and 38 high, they
    // reach up to -163, while the body starts at -154.
    chatlayout::ScrollView listView = WindowBody(*list, 56.f);
    messenger->_allPmsContentRectTransform = listView.content;
    // The template is the build function itself, not a prepared object.
    messenger->_pmMessageHeaderPrefab = &BuildHeader;
    messenger->_btnMinimize = Small(*list, "btnMinimize", "_", {44.f, 36.f},
                                    {kWindowSize.x / 2.f - 32.f, kWindowSize.y / 2.f - 26.f});
    messenger->_btnRemoveAllPMs = Removing(*list, "btnRemoveAllPMs", "Remove All", {150.f, 38.f},
                                           {-135.f, -kWindowSize.y / 2.f + 28.f});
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
    // The lambdas fix the self argument, so both kinds of line come from one builder and differ
    // only in side and colour.
    window->_txtSelfMsg = [](GameObject& r) { BuildMessageLine(r, true); };
    window->_txtOtherMsg = [](GameObject& r) { BuildMessageLine(r, false); };
    // The title row is filled from the right: minimize spans 156 to 200, remove 42 to 142 and the
    // block toggle -53 to 37, counted from the centre. The partner's name has what is left of
    // that.
    window->_btnMinimize = Small(*windowObject, "btnMinimize", "_", {44.f, 36.f},
                                 {kWindowSize.x / 2.f - 32.f, kWindowSize.y / 2.f - 26.f});
    window->_btnRemove = Removing(*windowObject, "btnRemove", "Remove", {100.f, 36.f},
                                  {kWindowSize.x / 2.f - 118.f, kWindowSize.y / 2.f - 26.f});
    engine::ui::Toggle* block =
        engine::ui::MakeToggle(*windowObject, "toggleBlock", "Block", {90.f, 36.f},
                               {kWindowSize.x / 2.f - 218.f, kWindowSize.y / 2.f - 26.f}, theme::Checkbox());
    window->_toggleBlock = block;
    // The field is as wide as the body, 420 - 16 = 404, and sits in the 56 units left below it.
    // The length limit comes from the conversation controller, so the two cannot drift apart.
    window->_inpMsg = engine::ui::MakeInputField(
        *windowObject, "inpMsg", {kWindowSize.x - 16.f, 40.f}, {0.f, -kWindowSize.y / 2.f + 28.f},
        chatlayout::EntryField(static_cast<int>(UIPrivateMessageContentController::kMaxMessageUnits)),
        "Message...");
    windowObject->SetActive(false);
    messenger->_contentController = window;

    // The block list page, opened from the list.
    GameObject* page = Corner(root, "PMBlock", {360.f, 400.f}, {-460.f, 400.f});
    engine::ui::PanelStyle pageStyle = theme::Panel();
    pageStyle.titleSize = 21.f;
    pageStyle.title.alignment = TextAnchor::MiddleLeft;
    engine::ui::AddPanel(*page, pageStyle, std::string("Block List"));
    chatlayout::ScrollView rows = WindowBody(*page, 10.f);
    auto* blockPage = page->AddComponent<UIPMBlock>();
    // UIPMBlock::Refresh builds nothing until both the template and the parent are set, so set
    // them before the page is shown.
    blockPage->_prefab = &BuildBlockRow;
    blockPage->_rowsParent = &rows.content->gameObject();
    engine::ui::Button* close = Small(*page, "btnClose", "X", {44.f, 36.f}, {150.f, 174.f});
    // The listeners check a handle because they belong to buttons and could be called after the
    // page has been destroyed.
    engine::Handle<GameObject> pageHandle(page);
    close->onClick.AddListener([pageHandle] {
        if (pageHandle) {
            pageHandle->SetActive(false);
        }
    });
    blockList->onClick.AddListener([pageHandle] {
        if (pageHandle) {
            // The same button opens and closes the page. Each opening enables UIPMBlock, which
            // rebuilds its rows from the stored list.
            pageHandle->SetActive(!pageHandle->activeSelf());
        }
    });
    page->SetActive(false);
}

}  // namespace game
