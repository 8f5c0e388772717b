#include "core/ui/messagebox/MessageBoxLayouts.h"

#include <string>

#include "core/ui/messagebox/UIErrorMessages.h"
#include "core/ui/messagebox/UIItemListMessageBox.h"
#include "core/ui/messagebox/UIMessageBox.h"
#include "core/ui/messagebox/UIMessageBoxController.h"
#include "core/ui/messagebox/UIQuantityMessageBox.h"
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

using engine::Color;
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

const Color kPanelColor{0.11f, 0.12f, 0.15f, 0.96f};
const Color kBackdropColor{0.f, 0.f, 0.f, 0.55f};
const Color kButtonColor{0.24f, 0.36f, 0.55f, 1.f};
const Color kCancelColor{0.45f, 0.22f, 0.22f, 1.f};
const Color kFieldColor{0.05f, 0.05f, 0.07f, 1.f};
const Color kTextColor{0.93f, 0.93f, 0.93f, 1.f};
const Color kHintColor{0.6f, 0.6f, 0.6f, 1.f};

const engine::ui::TextStyle kText{.color = kTextColor};
// Captions and field texts let clicks through to their control.
const engine::ui::TextStyle kInnerText{.color = kTextColor, .raycastTarget = false};
const engine::ui::ButtonStyle kOkButton{.background = kButtonColor, .caption = kInnerText};
const engine::ui::ButtonStyle kCancelButton{.background = kCancelColor, .caption = kInnerText};
const engine::ui::InputFieldStyle kInputField{
    .background = kFieldColor,
    .text = kInnerText,
    .placeholder = {.color = kHintColor,
                    .raycastTarget = false,
                    .fontStyle = engine::ui::Text::FontStyle::Italic},
};

// A row that centres whichever of its buttons are shown.
GameObject* ButtonRow(GameObject& panel, Vector2 size, Vector2 position) {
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

    GameObject* background = MakeStretchedChild(root, "Background");
    AddImage(*background, kBackdropColor);
    box->_btnRaycastTarget = background->AddComponent<engine::ui::Button>();
    background->SetActive(false);

    GameObject* panel = MakeChild(root, "Panel", {620.f, 340.f});
    AddImage(*panel, kPanelColor);
    box->_txtTittle = MakeLabel(*panel, "Title", {580.f, 40.f}, {0.f, 135.f}, 26.f, kText);
    box->_txtTittle->SetFontStyle(engine::ui::Text::FontStyle::Bold);
    box->_txtMessage = MakeLabel(*panel, "Message", {580.f, 150.f}, {0.f, 35.f}, 22.f, kText);

    GameObject* timer = MakeChild(*panel, "Timer", {64.f, 64.f}, {260.f, 130.f});
    auto* fill = AddImage(*MakeChild(*timer, "Fill", {64.f, 64.f}), kButtonColor);
    fill->SetType(engine::ui::Image::Type::Filled);
    fill->SetFillMethod(engine::ui::Image::FillMethod::Radial360);
    box->_imgTimerFill = fill;
    box->_txtTimer = MakeLabel(*timer, "Seconds", {64.f, 64.f}, {}, 22.f, kText);
    box->_timerObjectsParent = timer;
    timer->SetActive(false);

    box->_inputField = MakeInputField(*panel, "InputField", {420.f, 44.f}, {0.f, -60.f}, kInputField);
    box->_inputField->gameObject().SetActive(false);

    GameObject* row = ButtonRow(*panel, {580.f, 56.f}, {0.f, -130.f});
    box->_btnOK = MakeButton(*row, "OK", "OK", {160.f, 52.f}, {}, kOkButton);
    box->_btnConfirm = MakeButton(*row, "Confirm", "Confirm", {160.f, 52.f}, {}, kOkButton);
    box->_btnCancel = MakeButton(*row, "Cancel", "Cancel", {160.f, 52.f}, {}, kCancelButton);
}

void BuildItemListMessageBox(GameObject& root) {
    root.SetName("UIItemListMessageBox");
    PlaceRect(root, {560.f, 420.f});
    AddImage(root, kPanelColor);
    auto* panel = root.AddComponent<UIItemListMessageBox>();
    panel->_txtTitle = MakeLabel(root, "Title", {520.f, 40.f}, {0.f, 175.f}, 26.f, kText);
    panel->_txtItemNames =
        MakeLabel(root, "ItemNames", {520.f, 230.f}, {0.f, 25.f}, 20.f, kText.Aligned(TextAnchor::UpperLeft));
    panel->_txtPrice =
        MakeLabel(root, "Price", {520.f, 36.f}, {0.f, -115.f}, 22.f, kText.Aligned(TextAnchor::MiddleRight));
    GameObject* row = ButtonRow(root, {520.f, 56.f}, {0.f, -170.f});
    panel->_btnOK = MakeButton(*row, "OK", "OK", {160.f, 52.f}, {}, kOkButton);
    panel->_btnCancel = MakeButton(*row, "Cancel", "Cancel", {160.f, 52.f}, {}, kCancelButton);
    root.SetActive(false);
}

void BuildQuantityMessageBox(GameObject& root) {
    root.SetName("UIQuantityMessageBox");
    PlaceRect(root, {520.f, 260.f});
    AddImage(root, kPanelColor);
    auto* panel = root.AddComponent<UIQuantityMessageBox>();
    panel->_txtMessage = MakeLabel(root, "Message", {480.f, 60.f}, {0.f, 80.f}, 22.f, kText);
    panel->_inputField = MakeInputField(root, "InputField", {320.f, 48.f}, {0.f, 5.f}, kInputField);
    GameObject* row = ButtonRow(root, {480.f, 56.f}, {0.f, -85.f});
    panel->_btnOK = MakeButton(*row, "OK", "OK", {160.f, 52.f}, {}, kOkButton);
    panel->_btnCancel = MakeButton(*row, "Cancel", "Cancel", {160.f, 52.f}, {}, kCancelButton);
    root.SetActive(false);
}

void BuildErrorMessages(GameObject& root) {
    root.SetName("UIErrorMessages");
    RectTransform* rect = PlaceRect(root, {900.f, 48.f});
    rect->SetAnchors({0.5f, 1.f}, {0.5f, 1.f});
    rect->SetAnchoredPosition({0.f, -160.f});
    auto* group = root.AddComponent<engine::ui::CanvasGroup>();
    group->SetAlpha(0.f);
    group->SetBlocksRaycasts(false);
    auto* line = root.AddComponent<UIErrorMessages>();
    line->_canvasGroup = group;
    GameObject* textObject = MakeChild(root, "Text", {900.f, 48.f});
    StretchRect(*textObject);
    auto* text = AddText(*textObject, 24.f, kInnerText.Colored(Color{1.f, 0.35f, 0.3f, 1.f}));
    line->_txtErrorMessages = text;
}

void BuildMessageBoxCanvas(GameObject& root) {
    root.SetName("MessageBoxCanvas");
    engine::ui::MakeCanvas(root, 1000);  // boxes stand in front of every screen
    auto* service = root.AddComponent<UIMessageBoxController>();
    service->_prefab = &BuildMessageBox;
    service->_mainCanvas = &root;
}

void BuildMessagePanelsCanvas(GameObject& root) {
    root.SetName("MessagePanelsCanvas");
    engine::ui::MakeCanvas(root, 990);  // over the screens, under the boxes
    BuildErrorMessages(*MakeChild(root, "UIErrorMessages", {900.f, 48.f}));
    BuildItemListMessageBox(*MakeChild(root, "UIItemListMessageBox", {560.f, 420.f}));
    BuildQuantityMessageBox(*MakeChild(root, "UIQuantityMessageBox", {520.f, 260.f}));
}

}  // namespace game
