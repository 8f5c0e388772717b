/*
 * Builds the message box, the item-list and quantity panels and the error line as object trees,
 * entirely in code. Each of these builders shapes the given root, adds its behaviour component and
 * stores the created parts in that component's handles, through which the component later sets
 * texts and hooks clicks. The two canvas builders sit on top: one hands BuildMessageBox to the
 * message box service as its template, the other places the three companions on a canvas with a
 * lower order. Child positions are offsets from the parent's centre; the error line is anchored to
 * the top edge instead.
 */
#include "core/ui/messagebox/MessageBoxLayouts.h"

#include <string>

#include "core/ui/messagebox/UIErrorMessages.h"
#include "core/ui/messagebox/UIItemListMessageBox.h"
#include "core/ui/messagebox/UIMessageBox.h"
#include "core/ui/messagebox/UIMessageBoxController.h"
#include "core/ui/messagebox/UIQuantityMessageBox.h"
#include "core/ui/theme/Palette.h"
#include "core/ui/theme/Theme.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/layout/LayoutGroup.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::ui::AddImage;
using engine::ui::AddText;
using engine::ui::MakeButton;
using engine::ui::MakeChild;
using engine::ui::MakeInputField;
using engine::ui::MakeLabel;
using engine::ui::MakeStretchedChild;
using engine::ui::PlaceRect;
using engine::ui::RectTransform;
using engine::ui::StretchRect;
using engine::ui::TextAnchor;

// Message texts keep taking clicks: a message may carry links.
engine::ui::TextStyle Message() {
    engine::ui::TextStyle style = theme::Text();
    style.raycastTarget = true;
    return style;
}

// A row that centres whichever of its buttons are shown.
GameObject* ButtonRow(GameObject& panel, Vector2 size, Vector2 position) {
    // Without forced expansion the buttons keep their own size, so the row must be wide enough for
    // all that can show: three of 160 with two gaps of 24 take 528 of the message box's 580.
    GameObject* row = MakeChild(panel, "Buttons", size, position);
    auto* layout = row->AddComponent<engine::ui::HorizontalLayoutGroup>();
    layout->SetSpacing(24.f);
    layout->SetChildAlignment(TextAnchor::MiddleCenter);
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    return row;
}

}  // namespace

void BuildMessageBox(GameObject& root) {
    root.SetName("UIMessageBox");
    StretchRect(root);

    auto* box = root.AddComponent<UIMessageBox>();

    // Created before the panel so that it lies behind it. Its button covers the whole root and
    // reports clicks beside the panel; ToggleRaycastTarget shows it when a message wants that.
    GameObject* background = MakeStretchedChild(root, "Background");
    AddImage(*background, palette::kDim);
    box->_btnRaycastTarget = background->AddComponent<engine::ui::Button>();
    background->SetActive(false);

    // Every box has a title bar; its title comes with the message.
    engine::ui::Text* title = nullptr;
    // MakePanel hands the title label back through its last argument, and Initialize fills it
    // later.
    GameObject* panel = engine::ui::MakePanel(root, "Panel", {620.f, 360.f}, {}, theme::Panel(), "", &title);
    box->_txtTittle = title;
    box->_txtMessage = MakeLabel(*panel, "Message", {580.f, 150.f}, {0.f, 35.f}, 22.f, Message());

    // In the title bar's right end: the seconds left over a dial that empties as they run out.
    GameObject* timer = MakeChild(*panel, "Timer", {40.f, 40.f}, {250.f, 152.f});
    theme::AddGauge(*timer);
    auto* fill = theme::AddGaugeFill(*MakeChild(*timer, "Fill", {36.f, 36.f}), palette::kGoldDark);
    // With a radial fill the amount becomes an angle: 0.25 shows a quarter of the circle.
    fill->SetFillMethod(engine::ui::Image::FillMethod::Radial360);
    box->_imgTimerFill = fill;
    box->_txtTimer = MakeLabel(*timer, "Seconds", {40.f, 40.f}, {}, 18.f, theme::Text());
    box->_timerObjectsParent = timer;
    // Dial, fill and seconds all hang under this object, so one switch hides them together;
    // SetTimer shows them through _timerObjectsParent.
    timer->SetActive(false);

    box->_inputField = MakeInputField(*panel, "InputField", {420.f, 44.f}, {0.f, -60.f}, theme::Field());
    // SetInputField shows it again for messages that ask for text.
    box->_inputField->gameObject().SetActive(false);

    const engine::ui::ButtonStyle main = theme::Button(theme::Action::Main);
    GameObject* row = ButtonRow(*panel, {580.f, 56.f}, {0.f, -135.f});
    // All three buttons are built for every box. Initialize shows those its MessageBoxType asks
    // for, and the row centres what is left.
    box->_btnOK = MakeButton(*row, "OK", "OK", {160.f, 52.f}, {}, main);
    box->_btnConfirm = MakeButton(*row, "Confirm", "Confirm", {160.f, 52.f}, {}, main);
    box->_btnCancel =
        MakeButton(*row, "Cancel", "Cancel", {160.f, 52.f}, {}, theme::Button(theme::Action::Refuse));
}

void BuildItemListMessageBox(GameObject& root) {
    root.SetName("UIItemListMessageBox");
    PlaceRect(root, {560.f, 420.f});
    auto* panel = root.AddComponent<UIItemListMessageBox>();
    // AddPanel returns the title label, whose text Show sets.
    panel->_txtTitle = engine::ui::AddPanel(root, theme::Panel(), "");
    panel->_txtItemNames = MakeLabel(root, "ItemNames", {520.f, 230.f}, {0.f, 15.f}, 20.f,
                                     Message().Aligned(TextAnchor::UpperLeft));
    panel->_txtPrice = MakeLabel(root, "Price", {520.f, 36.f}, {0.f, -115.f}, 22.f,
                                 Message().Aligned(TextAnchor::MiddleRight));
    GameObject* row = ButtonRow(root, {520.f, 56.f}, {0.f, -170.f});
    panel->_btnOK = MakeButton(*row, "OK", "OK", {160.f, 52.f}, {}, theme::Button(theme::Action::Main));
    panel->_btnCancel =
        MakeButton(*row, "Cancel", "Cancel", {160.f, 52.f}, {}, theme::Button(theme::Action::Refuse));
    // Hidden once the whole tree is in place; Show activates the root again.
    root.SetActive(false);
}

void BuildQuantityMessageBox(GameObject& root) {
    root.SetName("UIQuantityMessageBox");
    PlaceRect(root, {520.f, 260.f});
    engine::ui::AddPanel(root, theme::Panel());
    auto* panel = root.AddComponent<UIQuantityMessageBox>();
    // The three parts stack without overlap inside the half height of 130: the message covers y 50
    // to 110, the input field -19 to 29 and the button row -113 to -57. Check these spans when
    // changing a size.
    panel->_txtMessage = MakeLabel(root, "Message", {480.f, 60.f}, {0.f, 80.f}, 22.f, Message());
    panel->_inputField = MakeInputField(root, "InputField", {320.f, 48.f}, {0.f, 5.f}, theme::Field());
    GameObject* row = ButtonRow(root, {480.f, 56.f}, {0.f, -85.f});
    panel->_btnOK = MakeButton(*row, "OK", "OK", {160.f, 52.f}, {}, theme::Button(theme::Action::Main));
    panel->_btnCancel =
        MakeButton(*row, "Cancel", "Cancel", {160.f, 52.f}, {}, theme::Button(theme::Action::Refuse));
    root.SetActive(false);
}

void BuildErrorMessages(GameObject& root) {
    root.SetName("UIErrorMessages");
    RectTransform* rect = PlaceRect(root, {900.f, 48.f});
    // Both anchors are the middle of the parent's top edge, so the line stays 160 units below that
    // edge at any screen height.
    rect->SetAnchors({0.5f, 1.f}, {0.5f, 1.f});
    rect->SetAnchoredPosition({0.f, -160.f});
    auto* group = root.AddComponent<engine::ui::CanvasGroup>();
    // Starts invisible, as ShowMessages fades it in. It must not block raycasts, or this 900-wide
    // strip would take clicks meant for the screens behind it.
    group->SetAlpha(0.f);
    group->SetBlocksRaycasts(false);
    auto* line = root.AddComponent<UIErrorMessages>();
    line->_canvasGroup = group;
    GameObject* textObject = MakeChild(root, "Text", {900.f, 48.f});
    StretchRect(*textObject);
    auto* text = AddText(*textObject, 24.f, theme::ErrorText());
    line->_txtErrorMessages = text;
}

void BuildMessageBoxCanvas(GameObject& root) {
    root.SetName("MessageBoxCanvas");
    engine::ui::MakeCanvas(root, 1000);  // boxes stand in front of every screen
    auto* service = root.AddComponent<UIMessageBoxController>();
    // The template is a builder function, not a finished object.
    service->_prefab = &BuildMessageBox;
    service->_mainCanvas = &root;
}

void BuildMessagePanelsCanvas(GameObject& root) {
    root.SetName("MessagePanelsCanvas");
    engine::ui::MakeCanvas(root, 990);  // over the screens, under the boxes
    // The sizes repeat those the item-list, quantity and error builders set themselves with
    // PlaceRect. The builder's own value is applied last, so change both together.
    BuildErrorMessages(*MakeChild(root, "UIErrorMessages", {900.f, 48.f}));
    BuildItemListMessageBox(*MakeChild(root, "UIItemListMessageBox", {560.f, 420.f}));
    BuildQuantityMessageBox(*MakeChild(root, "UIQuantityMessageBox", {520.f, 260.f}));
}

}  // namespace game
