// Places a new child by its upper-left corner in the parent's upper-left space, the way the combat
// windows lay out their rows and icons.
#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/RectTransform.h"

namespace game {

inline engine::GameObject* MakeTopLeftChild(engine::GameObject& parent, const std::string& name,
                                            engine::Vector2 size, engine::Vector2 offset) {
    engine::GameObject* o = engine::ui::MakeChild(parent, name, size);
    auto* rect = engine::ui::RectTransform::Of(*o);
    rect->SetAnchors({0.f, 1.f}, {0.f, 1.f});
    rect->SetPivot({0.f, 1.f});
    rect->SetAnchoredPosition(offset);
    return o;
}

}  // namespace game
