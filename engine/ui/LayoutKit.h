// Small builders for the layout code of screens: child objects placed by size and anchored
// position, image panels, labels, buttons with a caption, toggles, text entry fields, and the
// wiring of a button to a method of its screen. The looks come in as styles (the game's theme
// makes them), so one builder serves every look.
#pragma once

#include <optional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiMath.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Selectable.h"

namespace engine::ui {

class Canvas;
class RectTransform;
class Toggle;
class ToggleGroup;

// How a label is drawn; the font size is passed beside it because it changes with every label.
struct TextStyle {
    Color color = Color::white();
    TextAnchor alignment = TextAnchor::MiddleCenter;
    // Labels over controls usually let clicks through to what is below them.
    bool raycastTarget = true;
    Text::FontStyle fontStyle = Text::FontStyle::Normal;

    TextStyle Colored(Color c) const;
    TextStyle Aligned(TextAnchor a) const;
};

// How the inner texts of a control (button caption, field text and placeholder) are placed.
enum class InnerFit {
    // Stretched over the control, so they follow it when it is resized.
    Stretch,
    // Centred with the control's size as it was built.
    Sized,
};

// A control's face is an image of `background`, or of `sprite` tinted by it (nine-sliced when the
// sprite has a border). Its states show as the tints of `colors`, or, when `states` holds any
// sprite, as those sprites in place of the face's.
struct ButtonStyle {
    Color background = Color::white();
    SpritePtr sprite{};
    Selectable::ColorBlock colors{};
    Selectable::SpriteState states{};
    float captionSize = 22.f;
    TextStyle caption{};
    InnerFit captionFit = InnerFit::Stretch;
};

struct InputFieldStyle {
    Color background = Color::white();
    SpritePtr sprite{};
    Selectable::ColorBlock colors{};
    Selectable::SpriteState states{};
    float fontSize = 20.f;
    TextStyle text{};
    TextStyle placeholder{};
    InnerFit textFit = InnerFit::Stretch;
    // 0 means no limit.
    int characterLimit = 0;
    InputField::ContentType contentType = InputField::ContentType::Standard;
};

enum class ToggleLook {
    // A small box at the left holding the mark, the caption beside it.
    Checkbox,
    // A face over the whole control with the caption on it and the mark as a bar along its lower edge.
    Tab,
};

// The face (`background`, `sprite`, `colors`, `states`) is the box of a checkbox or the whole tab.
struct ToggleStyle {
    ToggleLook look = ToggleLook::Tab;
    Color background = Color::white();
    SpritePtr sprite{};
    Selectable::ColorBlock colors{};
    Selectable::SpriteState states{};
    // Shown while the toggle is on.
    Color mark = Color::white();
    SpritePtr markSprite{};
    // Height of a tab's bar; a checkbox's mark fills most of its box.
    float markThickness = 4.f;
    float captionSize = 20.f;
    TextStyle caption{};
};

// A framed panel, with a title bar along its top edge when it has a title.
struct PanelStyle {
    Color background = Color::white();
    SpritePtr sprite{};
    Color titleBar = Color::white();
    SpritePtr titleBarSprite{};
    float titleBarHeight = 48.f;
    // Space between the bar and the panel's edges, so a frame drawn there stays in sight.
    float titleBarInset = 0.f;
    float titleSize = 26.f;
    TextStyle title{};
};

// The RectTransform of `object` (added when missing) with the given size delta and anchored
// position; anchors and pivot are left as they are.
RectTransform* PlaceRect(GameObject& object, Vector2 size, Vector2 position = {});
// The RectTransform of `object` (added when missing) stretched over the whole parent.
RectTransform* StretchRect(GameObject& object);

// A new child with a RectTransform of the given size, anchored at the parent's centre.
GameObject* MakeChild(GameObject& parent, const std::string& name, Vector2 size, Vector2 position = {});
// A new child stretched over the whole parent.
GameObject* MakeStretchedChild(GameObject& parent, const std::string& name);

// Makes `root` a canvas that fills the screen (or its parent).
Canvas* MakeCanvas(GameObject& root, int sortingOrder);

Image* AddImage(GameObject& object, Color color);
// An image of `sprite` tinted by `color`, nine-sliced when the sprite has a border; a plain colour
// without a sprite.
Image* AddImage(GameObject& object, Color color, const SpritePtr& sprite);
Text* AddText(GameObject& object, float fontSize, const TextStyle& style, const std::string& text = {});
// A new child holding a text.
Text* MakeLabel(GameObject& parent, const std::string& name, Vector2 size, Vector2 position, float fontSize,
                const TextStyle& style, const std::string& text = {});

// A button painted with an image (its target graphic) and a child "Text" holding the caption.
// `captionOut`, when given, receives the caption.
Button* MakeButton(GameObject& parent, const std::string& name, const std::string& caption, Vector2 size,
                   Vector2 position, const ButtonStyle& style, Text** captionOut = nullptr);

// Paints `object` as the face of `control` (its target graphic) in the look of a button, field or
// toggle style, for controls a layout puts together itself.
template <class Style>
Image* AddFace(GameObject& object, Selectable& control, const Style& style) {
    Image* face = AddImage(object, style.background, style.sprite);
    const auto& s = style.states;
    control.colors = style.colors;
    control.spriteState = s;
    control.transition = s.highlighted || s.pressed || s.selected || s.disabled
                             ? Selectable::Transition::SpriteSwap
                             : Selectable::Transition::ColorTint;
    control.SetTargetGraphic(face);
    return face;
}

// A toggle over `object` (whose RectTransform gives its size), laid out as the style's look, with a
// child "Label" holding the caption (none when the caption is empty and `captionOut` is not given:
// a line that writes its own text later asks for the label). It starts off; in `group` when one is
// given.
Toggle* AddToggle(GameObject& object, const std::string& caption, const ToggleStyle& style,
                  ToggleGroup* group = nullptr, Text** captionOut = nullptr);
// The same on a new child.
Toggle* MakeToggle(GameObject& parent, const std::string& name, const std::string& caption, Vector2 size,
                   Vector2 position, const ToggleStyle& style, ToggleGroup* group = nullptr,
                   Text** captionOut = nullptr);

// A panel image over `object` and, when a title is given, a "TitleBar" child along its top edge
// holding the "Title" text, which is returned (null without a bar). An empty title still gets its
// bar, for panels whose title is set later.
Text* AddPanel(GameObject& object, const PanelStyle& style,
               const std::optional<std::string>& title = std::nullopt);
// The same on a new child; `titleOut`, when given, receives the title.
GameObject* MakePanel(GameObject& parent, const std::string& name, Vector2 size, Vector2 position,
                      const PanelStyle& style, const std::optional<std::string>& title = std::nullopt,
                      Text** titleOut = nullptr);

// A field painted with an image, with children "Placeholder" (showing `hint`) and "Text". What a
// player types is never read as markup.
InputField* MakeInputField(GameObject& parent, const std::string& name, Vector2 size, Vector2 position,
                           const InputFieldStyle& style, const std::string& hint = {});

// Calls `method` on `owner` when `button` is clicked, for as long as the owner lives. A missing
// button is left alone (layouts may leave optional controls out).
template <class Owner, class Method>
void WireClick(Button* button, Handle<Owner> owner, Method method) {
    if (button == nullptr) {
        return;
    }
    button->onClick.AddListener([owner, method] {
        if (Owner* self = owner.get()) {
            (self->*method)();
        }
    });
}

template <class Owner, class Method>
void WireClick(const Handle<Button>& button, Handle<Owner> owner, Method method) {
    WireClick(button.get(), std::move(owner), method);
}

}  // namespace engine::ui
