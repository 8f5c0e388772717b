/*
 * Assembles controls in layers: the lowest helpers find or add a RectTransform and set its
 * numbers, MakeChild builds on them, and the control builders stack images, texts and the control
 * component on such children. The Add functions work on an object the caller already has, while
 * most Make functions create a child first. Nothing is kept between calls; new objects hang off
 * the parent passed in, and the returned pointers are for further setup. Sizes are read once while
 * building, so only stretched parts follow a later resize.
 */
#include "engine/ui/LayoutKit.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"

namespace engine::ui {
namespace {

// Reuses the component when there is one, so placing an object twice changes the same
// RectTransform.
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
    // The child starts centred at the control's full size in both cases. Sized keeps that, so a
    // 200 by 50 control keeps a 200 by 50 text after a resize; Stretch replaces it with full
    // anchors and a zero size delta.
    GameObject* object = MakeChild(control, name, size);
    if (fit == InnerFit::Stretch) {
        StretchRect(*object);
    }
    return AddText(*object, fontSize, style, text);
}

// A control on a new child, painted by an image that is its target graphic.
template <class Control, class Style>
Control* PaintedControl(GameObject& parent, const std::string& name, Vector2 size, Vector2 position,
                        const Style& style) {
    GameObject* object = MakeChild(parent, name, size, position);
    auto* control = object->AddComponent<Control>();
    // The control has to exist before its face, because AddFace writes the style's colours, states
    // and transition into it and makes the new image its target graphic.
    AddFace(*object, *control, style);
    return control;
}

}  // namespace

// Works on a copy, so a shared style stays as it is and calls can be chained.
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
    // The size delta is the real size only while both anchors coincide; between spread anchors it
    // is added to the span they cover.
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

RectTransform* StretchRect(GameObject& object) {
    RectTransform* rect = RectOf(object);
    // Also zeroes the size delta and anchored position, so whatever PlaceRect set before is lost.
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
    // Under a parent this makes the canvas fill it. At the top level an enabled canvas takes its
    // size from the screen in RectTransform::ComputeSpace, whatever the anchors say.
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

Image* AddImage(GameObject& object, Color color, const SpritePtr& sprite) {
    Image* image = AddImage(object, color);
    if (sprite) {
        image->SetSprite(sprite);
        const RectOffset& b = sprite->border();
        // A border along either axis is enough for slicing; without one the image keeps its
        // default Simple type.
        if (b.horizontal() > 0.f || b.vertical() > 0.f) {
            image->SetType(Image::Type::Sliced);
        }
    }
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
    auto* button = PaintedControl<Button>(parent, name, size, position, style);
    GameObject& object = button->gameObject();
    // Created even for an empty caption, so captionOut always receives a text.
    Text* text = InnerText(object, "Text", size, style.captionFit, style.captionSize, style.caption, caption);
    if (captionOut != nullptr) {
        *captionOut = text;
    }
    return button;
}

Toggle* AddToggle(GameObject& object, const std::string& caption, const ToggleStyle& style,
                  ToggleGroup* group, Text** captionOut) {
    // Box, mark and label sizes are computed from this size delta, so the object must be placed at
    // its final size, with coinciding anchors, before the call.
    const Vector2 size = RectOf(object)->sizeDelta();
    auto* toggle = object.AddComponent<Toggle>();
    Text* label = nullptr;
    if (style.look == ToggleLook::Checkbox) {
        // A square as high as the control, flush with its left edge: in a 200 by 40 toggle it is
        // 40 by 40 with its centre at -100 + 20 = -80. The mark inside is 24 by 24.
        GameObject* box = MakeChild(object, "Box", {size.y, size.y}, {-size.x / 2.f + size.y / 2.f, 0.f});
        // The Toggle sits on the outer object, but its target graphic is the box, so state tints
        // and sprites show there.
        AddFace(*box, *toggle, style);
        GameObject* mark = MakeChild(*box, "Checkmark", {size.y * 0.6f, size.y * 0.6f});
        toggle->SetGraphic(AddImage(*mark, style.mark, style.markSprite));
        if (!caption.empty() || captionOut != nullptr) {
            // Takes the width right of the box: 160 by 40 centred at +20 covers -60 to 100,
            // starting where the box ends.
            label = MakeLabel(object, "Label", {size.x - size.y, size.y}, {size.y / 2.f, 0.f},
                              style.captionSize, style.caption, caption);
        }
    } else {
        AddFace(object, *toggle, style);
        // For a height of 40 and a thickness of 4 the centre lies at -20 + 2 = -18, so the bar's
        // lower edge meets the tab's.
        GameObject* mark = MakeChild(object, "Checkmark", {size.x, style.markThickness},
                                     {0.f, -size.y / 2.f + style.markThickness / 2.f});
        toggle->SetGraphic(AddImage(*mark, style.mark, style.markSprite));
        if (!caption.empty() || captionOut != nullptr) {
            label = MakeLabel(object, "Label", size, {}, style.captionSize, style.caption, caption);
        }
    }
    if (group != nullptr) {
        toggle->SetGroup(group);
    }
    toggle->SetIsOnWithoutNotify(false);
    if (captionOut != nullptr) {
        *captionOut = label;
    }
    return toggle;
}

Toggle* MakeToggle(GameObject& parent, const std::string& name, const std::string& caption, Vector2 size,
                   Vector2 position, const ToggleStyle& style, ToggleGroup* group, Text** captionOut) {
    // The child is placed before AddToggle runs, which gives AddToggle the size it reads.
    return AddToggle(*MakeChild(parent, name, size, position), caption, style, group, captionOut);
}

Text* AddPanel(GameObject& object, const PanelStyle& style, const std::optional<std::string>& title) {
    AddImage(object, style.background, style.sprite);
    if (!title) {
        return nullptr;
    }
    // Along the top edge whatever the panel's size, so stretched panels get one too.
    const float inset = style.titleBarInset;
    // These numbers are meant for the anchors and pivot set just below, which leave them
    // unchanged. With an inset of 6 on a panel 300 wide, the delta of -12 gives a bar 288 wide
    // whose top lies 6 under the panel's.
    GameObject* bar = MakeChild(object, "TitleBar", {-2.f * inset, style.titleBarHeight}, {0.f, -inset});
    RectTransform* rect = RectOf(*bar);
    rect->SetAnchors({0.f, 1.f}, {1.f, 1.f});
    rect->SetPivot({0.5f, 1.f});
    // Only the bar's image opts out of raycasts here; the title text follows its own style.
    AddImage(*bar, style.titleBar, style.titleBarSprite)->SetRaycastTarget(false);
    GameObject* text = MakeStretchedChild(*bar, "Title");
    return AddText(*text, style.titleSize, style.title, *title);
}

GameObject* MakePanel(GameObject& parent, const std::string& name, Vector2 size, Vector2 position,
                      const PanelStyle& style, const std::optional<std::string>& title, Text** titleOut) {
    GameObject* object = MakeChild(parent, name, size, position);
    // Null without a title, and titleOut then receives that null.
    Text* text = AddPanel(*object, style, title);
    if (titleOut != nullptr) {
        *titleOut = text;
    }
    return object;
}

InputField* MakeInputField(GameObject& parent, const std::string& name, Vector2 size, Vector2 position,
                           const InputFieldStyle& style, const std::string& hint) {
    auto* field = PaintedControl<InputField>(parent, name, size, position, style);
    GameObject& object = field->gameObject();
    Text* placeholder =
        InnerText(object, "Placeholder", size, style.textFit, style.fontSize, style.placeholder, hint);
    // Shares the placeholder's fit, size and font size, so typed text takes the hint's place
    // unless the two styles align differently.
    Text* text = InnerText(object, "Text", size, style.textFit, style.fontSize, style.text, {});
    text->SetSupportRichText(false);
    field->SetPlaceholder(placeholder);
    field->SetTextComponent(text);
    field->SetCharacterLimit(style.characterLimit);
    field->SetContentType(style.contentType);
    return field;
}

}  // namespace engine::ui
