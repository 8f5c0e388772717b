// Small builders for the layout code of screens: child objects placed by size and anchored
// position, image panels, labels, buttons with a caption and text entry fields. Each screen
// keeps its own colours and text styles and passes them in, so one builder serves every look.
#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiMath.h"
#include "engine/ui/controls/InputField.h"

namespace engine::ui {

class Button;
class Canvas;
class Image;
class RectTransform;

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

struct ButtonStyle {
    Color background = Color::white();
    float captionSize = 22.f;
    TextStyle caption{};
    InnerFit captionFit = InnerFit::Stretch;
};

struct InputFieldStyle {
    Color background = Color::white();
    float fontSize = 20.f;
    TextStyle text{};
    TextStyle placeholder{};
    InnerFit textFit = InnerFit::Stretch;
    // 0 means no limit.
    int characterLimit = 0;
    InputField::ContentType contentType = InputField::ContentType::Standard;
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
Text* AddText(GameObject& object, float fontSize, const TextStyle& style, const std::string& text = {});
// A new child holding a text.
Text* MakeLabel(GameObject& parent, const std::string& name, Vector2 size, Vector2 position, float fontSize,
                const TextStyle& style, const std::string& text = {});

// A button painted with an image (its target graphic) and a child "Text" holding the caption.
// `captionOut`, when given, receives the caption.
Button* MakeButton(GameObject& parent, const std::string& name, const std::string& caption, Vector2 size,
                   Vector2 position, const ButtonStyle& style, Text** captionOut = nullptr);

// A field painted with an image, with children "Placeholder" (showing `hint`) and "Text". What a
// player types is never read as markup.
InputField* MakeInputField(GameObject& parent, const std::string& name, Vector2 size, Vector2 position,
                           const InputFieldStyle& style, const std::string& hint = {});

}  // namespace engine::ui
