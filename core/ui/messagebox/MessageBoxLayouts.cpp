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
using engine::ui::RectTransform;
using engine::ui::TextAnchor;

const Color kPanelColor{0.11f, 0.12f, 0.15f, 0.96f};
const Color kBackdropColor{0.f, 0.f, 0.f, 0.55f};
const Color kButtonColor{0.24f, 0.36f, 0.55f, 1.f};
const Color kCancelColor{0.45f, 0.22f, 0.22f, 1.f};
const Color kFieldColor{0.05f, 0.05f, 0.07f, 1.f};
const Color kTextColor{0.93f, 0.93f, 0.93f, 1.f};
const Color kHintColor{0.6f, 0.6f, 0.6f, 1.f};

RectTransform* Rect(GameObject& object, Vector2 size, Vector2 position = {}) {
    auto* rect = object.GetComponent<RectTransform>();
    if (rect == nullptr)
        rect = object.AddComponent<RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

GameObject* Child(GameObject& parent, const char* name, Vector2 size, Vector2 position = {}) {
    GameObject* object = GameObject::Create(name, &parent);
    Rect(*object, size, position);
    return object;
}

engine::ui::Image* AddImage(GameObject& object, Color color) {
    auto* image = object.AddComponent<engine::ui::Image>();
    image->SetColor(color);
    return image;
}

engine::ui::Text* AddText(GameObject& object, float size, TextAnchor alignment, Color color = kTextColor) {
    auto* text = object.AddComponent<engine::ui::Text>();
    text->SetFontSize(size);
    text->SetAlignment(alignment);
    text->SetColor(color);
    return text;
}

engine::ui::Text* Label(GameObject& parent, const char* name, Vector2 size, Vector2 position, float fontSize,
                        TextAnchor alignment, Color color = kTextColor) {
    return AddText(*Child(parent, name, size, position), fontSize, alignment, color);
}

engine::ui::Button* MakeButton(GameObject& parent, const char* name, const char* caption, Vector2 size,
                               Vector2 position, Color color) {
    GameObject* object = Child(parent, name, size, position);
    auto* image = AddImage(*object, color);
    auto* button = object->AddComponent<engine::ui::Button>();
    button->SetTargetGraphic(image);
    GameObject* label = Child(*object, "Text", size);
    RectTransform::Of(*label)->StretchToParent();
    AddText(*label, 22.f, TextAnchor::MiddleCenter)->SetText(caption);
    label->GetComponent<engine::ui::Text>()->SetRaycastTarget(false);
    return button;
}

engine::ui::InputField* MakeInputField(GameObject& parent, const char* name, Vector2 size, Vector2 position) {
    GameObject* object = Child(parent, name, size, position);
    auto* image = AddImage(*object, kFieldColor);
    auto* field = object->AddComponent<engine::ui::InputField>();
    field->SetTargetGraphic(image);
    GameObject* placeholder = Child(*object, "Placeholder", size);
    RectTransform::Of(*placeholder)->StretchToParent();
    auto* hint = AddText(*placeholder, 20.f, TextAnchor::MiddleCenter, kHintColor);
    hint->SetFontStyle(engine::ui::Text::FontStyle::Italic);
    hint->SetRaycastTarget(false);
    GameObject* textObject = Child(*object, "Text", size);
    RectTransform::Of(*textObject)->StretchToParent();
    auto* text = AddText(*textObject, 20.f, TextAnchor::MiddleCenter);
    text->SetSupportRichText(false);  // what a player types is shown as typed
    text->SetRaycastTarget(false);
    field->SetPlaceholder(hint);
    field->SetTextComponent(text);
    return field;
}

// A row that centres whichever of its buttons are shown.
GameObject* ButtonRow(GameObject& panel, Vector2 size, Vector2 position) {
    GameObject* row = Child(panel, "Buttons", size, position);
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
    RectTransform* rootRect = Rect(root, {});
    rootRect->SetAnchors({0.f, 0.f}, {1.f, 1.f});
    rootRect->StretchToParent();

    auto* box = root.AddComponent<UIMessageBox>();

    GameObject* background = Child(root, "Background", {});
    RectTransform::Of(*background)->SetAnchors({0.f, 0.f}, {1.f, 1.f});
    RectTransform::Of(*background)->StretchToParent();
    AddImage(*background, kBackdropColor);
    box->_btnRaycastTarget = background->AddComponent<engine::ui::Button>();
    background->SetActive(false);

    GameObject* panel = Child(root, "Panel", {620.f, 340.f});
    AddImage(*panel, kPanelColor);
    box->_txtTittle = Label(*panel, "Title", {580.f, 40.f}, {0.f, 135.f}, 26.f, TextAnchor::MiddleCenter);
    box->_txtTittle->SetFontStyle(engine::ui::Text::FontStyle::Bold);
    box->_txtMessage = Label(*panel, "Message", {580.f, 150.f}, {0.f, 35.f}, 22.f, TextAnchor::MiddleCenter);

    GameObject* timer = Child(*panel, "Timer", {64.f, 64.f}, {260.f, 130.f});
    auto* fill = AddImage(*Child(*timer, "Fill", {64.f, 64.f}), kButtonColor);
    fill->SetType(engine::ui::Image::Type::Filled);
    fill->SetFillMethod(engine::ui::Image::FillMethod::Radial360);
    box->_imgTimerFill = fill;
    box->_txtTimer = Label(*timer, "Seconds", {64.f, 64.f}, {}, 22.f, TextAnchor::MiddleCenter);
    box->_timerObjectsParent = timer;
    timer->SetActive(false);

    box->_inputField = MakeInputField(*panel, "InputField", {420.f, 44.f}, {0.f, -60.f});
    box->_inputField->gameObject().SetActive(false);

    GameObject* row = ButtonRow(*panel, {580.f, 56.f}, {0.f, -130.f});
    box->_btnOK = MakeButton(*row, "OK", "OK", {160.f, 52.f}, {}, kButtonColor);
    box->_btnConfirm = MakeButton(*row, "Confirm", "Confirm", {160.f, 52.f}, {}, kButtonColor);
    box->_btnCancel = MakeButton(*row, "Cancel", "Cancel", {160.f, 52.f}, {}, kCancelColor);
}

void BuildItemListMessageBox(GameObject& root) {
    root.SetName("UIItemListMessageBox");
    Rect(root, {560.f, 420.f});
    AddImage(root, kPanelColor);
    auto* panel = root.AddComponent<UIItemListMessageBox>();
    panel->_txtTitle = Label(root, "Title", {520.f, 40.f}, {0.f, 175.f}, 26.f, TextAnchor::MiddleCenter);
    panel->_txtItemNames = Label(root, "ItemNames", {520.f, 230.f}, {0.f, 25.f}, 20.f, TextAnchor::UpperLeft);
    panel->_txtPrice = Label(root, "Price", {520.f, 36.f}, {0.f, -115.f}, 22.f, TextAnchor::MiddleRight);
    GameObject* row = ButtonRow(root, {520.f, 56.f}, {0.f, -170.f});
    panel->_btnOK = MakeButton(*row, "OK", "OK", {160.f, 52.f}, {}, kButtonColor);
    panel->_btnCancel = MakeButton(*row, "Cancel", "Cancel", {160.f, 52.f}, {}, kCancelColor);
    root.SetActive(false);
}

void BuildQuantityMessageBox(GameObject& root) {
    root.SetName("UIQuantityMessageBox");
    Rect(root, {520.f, 260.f});
    AddImage(root, kPanelColor);
    auto* panel = root.AddComponent<UIQuantityMessageBox>();
    panel->_txtMessage = Label(root, "Message", {480.f, 60.f}, {0.f, 80.f}, 22.f, TextAnchor::MiddleCenter);
    panel->_inputField = MakeInputField(root, "InputField", {320.f, 48.f}, {0.f, 5.f});
    GameObject* row = ButtonRow(root, {480.f, 56.f}, {0.f, -85.f});
    panel->_btnOK = MakeButton(*row, "OK", "OK", {160.f, 52.f}, {}, kButtonColor);
    panel->_btnCancel = MakeButton(*row, "Cancel", "Cancel", {160.f, 52.f}, {}, kCancelColor);
    root.SetActive(false);
}

void BuildErrorMessages(GameObject& root) {
    root.SetName("UIErrorMessages");
    RectTransform* rect = Rect(root, {900.f, 48.f});
    rect->SetAnchors({0.5f, 1.f}, {0.5f, 1.f});
    rect->SetAnchoredPosition({0.f, -160.f});
    auto* group = root.AddComponent<engine::ui::CanvasGroup>();
    group->SetAlpha(0.f);
    group->SetBlocksRaycasts(false);
    auto* line = root.AddComponent<UIErrorMessages>();
    line->_canvasGroup = group;
    GameObject* textObject = Child(root, "Text", {900.f, 48.f});
    RectTransform::Of(*textObject)->StretchToParent();
    auto* text = AddText(*textObject, 24.f, TextAnchor::MiddleCenter, Color{1.f, 0.35f, 0.3f, 1.f});
    text->SetRaycastTarget(false);
    line->_txtErrorMessages = text;
}

void BuildMessageBoxCanvas(GameObject& root) {
    root.SetName("MessageBoxCanvas");
    RectTransform* rect = Rect(root, {});
    rect->SetAnchors({0.f, 0.f}, {1.f, 1.f});
    rect->StretchToParent();
    auto* canvas = root.AddComponent<engine::ui::Canvas>();
    canvas->SetSortingOrder(1000);  // boxes stand in front of every screen
    auto* service = root.AddComponent<UIMessageBoxController>();
    service->_prefab = &BuildMessageBox;
    service->_mainCanvas = &root;
}

}  // namespace game
