#include "app/client/UiKit.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Toggle.h"

namespace app::ui {

namespace {
const engine::Color kButton{0.55f, 0.38f, 0.16f, 1.f};
const engine::Color kField{0.03f, 0.03f, 0.05f, 1.f};
const engine::Color kInk{0.95f, 0.93f, 0.88f, 1.f};
const engine::Color kHint{0.55f, 0.55f, 0.55f, 1.f};
const engine::Color kOn{0.2f, 0.7f, 0.3f, 1.f};
}  // namespace

engine::GameObject* Node(engine::GameObject& parent, const char* name, engine::Vector2 size,
                         engine::Vector2 position) {
    engine::GameObject* object = engine::GameObject::Create(name, &parent);
    auto* rect = object->AddComponent<engine::ui::RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return object;
}

void MakeCanvas(engine::GameObject& root, int sortingOrder) {
    auto* rect = root.GetComponent<engine::ui::RectTransform>();
    if (rect == nullptr) {
        rect = root.AddComponent<engine::ui::RectTransform>();
    }
    rect->SetAnchors({0.f, 0.f}, {1.f, 1.f});
    rect->StretchToParent();
    auto* canvas = root.AddComponent<engine::ui::Canvas>();
    canvas->SetSortingOrder(sortingOrder);
}

engine::ui::Image* Paint(engine::GameObject& object, engine::Color color) {
    auto* image = object.AddComponent<engine::ui::Image>();
    image->SetColor(color);
    return image;
}

engine::ui::Text* Label(engine::GameObject& parent, const char* name, engine::Vector2 size,
                        engine::Vector2 position, float fontSize, const char* text) {
    engine::GameObject* object = Node(parent, name, size, position);
    auto* label = object->AddComponent<engine::ui::Text>();
    label->SetFontSize(fontSize);
    label->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    label->SetColor(kInk);
    label->SetText(text);
    label->SetRaycastTarget(false);
    return label;
}

engine::ui::Button* Press(engine::GameObject& parent, const char* name, const char* caption,
                          engine::Vector2 size, engine::Vector2 position) {
    engine::GameObject* object = Node(parent, name, size, position);
    auto* button = object->AddComponent<engine::ui::Button>();
    button->SetTargetGraphic(Paint(*object, kButton));
    Label(*object, "Text", size, {}, 22.f, caption);
    return button;
}

engine::ui::InputField* Field(engine::GameObject& parent, const char* name, const char* hint,
                              engine::Vector2 size, engine::Vector2 position) {
    engine::GameObject* object = Node(parent, name, size, position);
    auto* field = object->AddComponent<engine::ui::InputField>();
    field->SetTargetGraphic(Paint(*object, kField));
    auto* placeholder = Label(*object, "Placeholder", size, {}, 20.f, hint);
    placeholder->SetColor(kHint);
    auto* text = Label(*object, "Text", size, {}, 20.f);
    text->SetSupportRichText(false);
    field->SetPlaceholder(placeholder);
    field->SetTextComponent(text);
    field->SetCharacterLimit(24);
    return field;
}

engine::ui::Toggle* Choice(engine::GameObject& parent, const char* name, const char* caption,
                           engine::Vector2 size, engine::Vector2 position) {
    engine::GameObject* object = Node(parent, name, size, position);
    auto* toggle = object->AddComponent<engine::ui::Toggle>();
    toggle->SetTargetGraphic(Paint(*object, kButton));
    engine::GameObject* mark = Node(*object, "Checkmark", {size.x, 6.f}, {0.f, -size.y / 2.f + 3.f});
    toggle->SetGraphic(Paint(*mark, kOn));
    Label(*object, "Label", size, {}, 22.f, caption);
    return toggle;
}

}  // namespace app::ui
