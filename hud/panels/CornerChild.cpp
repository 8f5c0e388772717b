/*
 * Pins a panel to its parent by giving anchors and pivot the same corner: with {1, 0}, an offset
 * of {-400, 20} leaves 400 free at the right and 20 below.
 */
#include "hud/panels/CornerChild.h"

#include "engine/ui/LayoutKit.h"
#include "engine/ui/RectTransform.h"

namespace game {

engine::GameObject* MakeCornerChild(engine::GameObject& parent, const char* name, engine::Vector2 anchor,
                                    engine::Vector2 size, engine::Vector2 offset) {
    engine::GameObject* object = engine::ui::MakeChild(parent, name, size);
    auto* rect = engine::ui::RectTransform::Of(*object);
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot(anchor);
    rect->SetAnchoredPosition(offset);
    return object;
}

}  // namespace game
