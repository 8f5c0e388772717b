// Walks one drawing layer of the UI (a canvas and everything below it, without nested canvases
// that draw as layers of their own) in drawing order, handing each active object its space,
// alpha, clip and hit-test permission. The draw list and the ray caster both use it, so what is
// hit is what is drawn. Subtrees whose clip shows nothing are not visited.
#pragma once

#include <functional>
#include <optional>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiNode.h"
#include "engine/ui/draw/DrawContext.h"

namespace engine::ui {

struct UiTreeVisitor {
    // Before the object's children.
    std::function<void(GameObject&, const UiNode&, const DrawContext&)> enter;
    // After the object's children.
    std::function<void(GameObject&, const UiNode&, const DrawContext&)> exit;
    // When set, only the objects whose clip holds this screen point are visited (a hit test
    // can find nothing elsewhere, since masks below only narrow the clip).
    std::optional<Vector2> point;
};

void WalkLayer(Canvas& layer, const UiTreeVisitor& visitor);

}  // namespace engine::ui
