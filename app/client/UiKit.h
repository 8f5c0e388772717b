// Small builders for the screens this app composes itself: plain nodes,
// coloured panels, labels, buttons and input fields in one look.
#pragma once

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine::ui {
class Button;
class Image;
class InputField;
class Text;
class Toggle;
}  // namespace engine::ui

namespace app::ui {

engine::GameObject* Node(engine::GameObject& parent, const char* name, engine::Vector2 size,
                         engine::Vector2 position = {});
// A full-screen canvas on `root`.
void MakeCanvas(engine::GameObject& root, int sortingOrder);
engine::ui::Image* Paint(engine::GameObject& object, engine::Color color);
engine::ui::Text* Label(engine::GameObject& parent, const char* name, engine::Vector2 size,
                        engine::Vector2 position, float fontSize, const char* text = "");
engine::ui::Button* Press(engine::GameObject& parent, const char* name, const char* caption,
                          engine::Vector2 size, engine::Vector2 position);
engine::ui::InputField* Field(engine::GameObject& parent, const char* name, const char* hint,
                              engine::Vector2 size, engine::Vector2 position);
engine::ui::Toggle* Choice(engine::GameObject& parent, const char* name, const char* caption,
                           engine::Vector2 size, engine::Vector2 position);

}  // namespace app::ui
