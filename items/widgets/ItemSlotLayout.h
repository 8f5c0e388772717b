// Builds one item slot widget with the parts its panel may use (background, frame, icon, flag
// mask, expiry mark, extra image, count and grade texts), named as the widget looks them up.
#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace game {

class UIItemBasev2;

UIItemBasev2* MakeItemSlot(engine::GameObject& parent, const std::string& name, float size,
                           engine::Vector2 position = {});

// A child anchored at the top-left corner of its parent, placed by its own top-left corner.
engine::GameObject* TopLeftChild(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                                 engine::Vector2 offset);
// A slot widget filling a holder placed that way.
UIItemBasev2* SlotAt(engine::GameObject& area, const std::string& name, engine::Vector2 offset, float size);

}  // namespace game
