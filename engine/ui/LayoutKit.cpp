#include "engine/ui/LayoutKit.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"

namespace engine::ui {
namespace {

RectTransform* RectOf(GameObject& object) {
    auto* rect = object.GetComponent<RectTransform>();
    if (rect == nullptr) {
        rect = object.AddComponent<RectTransform>();
    }
    return rect;
}

// An inner text of a control, placed as the control's style asks.
Text* InnerText(GameObject& control, const std::string& name, Vector2 size, InnerFit fit, float fontSize,
                const TextStyle& style, const std::string& text) {
    GameObject* object = MakeChild(control, name, size);
    if (fit == InnerFit::Stretch) {
        StretchRect(*object);
    }
    return AddText(*object, fontSize, style, text);
}

// A control on a new child, painted by an image that is its target graphic.
template <class Control>
Control* PaintedControl(GameObject& parent, const std::string& name, Vector2 size, Vector2 position,
                        Color color) {
    GameObject* object = MakeChild(parent, name, size, position);
    Image* image = AddImage(*object, color);
    auto* control = object->AddComponent<Control>();
    control->SetTargetGraphic(image);
    return control;
}

}  // namespace

TextStyle TextStyle::Colored(Color c) const {
    TextStyle copy = *this;
    copy.color = c;
    return copy;
}

TextStyle TextStyle::Aligned(TextAnchor a) const {
    TextStyle copy = *this;
    copy.alignment = a;
    return copy;
}

RectTransform* PlaceRect(GameObject& object, Vector2 size, Vector2 position) {
    RectTransform* rect = RectOf(object);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

RectTransform* StretchRect(GameObject& object) {
    RectTransform* rect = RectOf(object);
    rect->StretchToParent();
    return rect;
}

GameObject* MakeChild(GameObject& parent, const std::string& name, Vector2 size, Vector2 position) {
    GameObject* object = GameObject::Create(name, &parent);
    PlaceRect(*object, size, position);
    return object;
}

GameObject* MakeStretchedChild(GameObject& parent, const std::string& name) {
    GameObject* object = MakeChild(parent, name, {});
    StretchRect(*object);
    return object;
}

Canvas* MakeCanvas(GameObject& root, int sortingOrder) {
    StretchRect(root);
    auto* canvas = root.AddComponent<Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    return canvas;
}

Image* AddImage(GameObject& object, Color color) {
    auto* image = object.AddComponent<Image>();
    image->SetColor(color);
    return image;
}

Text* AddText(GameObject& object, float fontSize, const TextStyle& style, const std::string& text) {
    auto* label = object.AddComponent<Text>();
    label->SetFontSize(fontSize);
    label->SetAlignment(style.alignment);
    label->SetColor(style.color);
    label->SetFontStyle(style.fontStyle);
    label->SetRaycastTarget(style.raycastTarget);
    label->SetText(text);
    return label;
}

Text* MakeLabel(GameObject& parent, const std::string& name, Vector2 size, Vector2 position, float fontSize,
                const TextStyle& style, const std::string& text) {
    return AddText(*MakeChild(parent, name, size, position), fontSize, style, text);
}

Button* MakeButton(GameObject& parent, const std::string& name, const std::string& caption, Vector2 size,
                   Vector2 position, const ButtonStyle& style, Text** captionOut) {
    auto* button = PaintedControl<Button>(parent, name, size, position, style.background);
    GameObject& object = button->gameObject();
    Text* text = InnerText(object, "Text", size, style.captionFit, style.captionSize, style.caption, caption);
    if (captionOut != nullptr) {
        *captionOut = text;
    }
    return button;
}

InputField* MakeInputField(GameObject& parent, const std::string& name, Vector2 size, Vector2 position,
                           const InputFieldStyle& style, const std::string& hint) {
    auto* field = PaintedControl<InputField>(parent, name, size, position, style.background);
    GameObject& object = field->gameObject();
    Text* placeholder =
        InnerText(object, "Placeholder", size, style.textFit, style.fontSize, style.placeholder, hint);
    Text* text = InnerText(object, "Text", size, style.textFit, style.fontSize, style.text, {});
    text->SetSupportRichText(false);
    field->SetPlaceholder(placeholder);
    field->SetTextComponent(text);
    field->SetCharacterLimit(style.characterLimit);
    field->SetContentType(style.contentType);
    return field;
}

}  // namespace engine::ui
