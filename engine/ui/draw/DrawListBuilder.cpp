/*
 * Flattens the UI tree into commands whose order is the painting order. One visitor serves all
 * layers and appends to the same list: its enter callback puts an object's drawables beneath its
 * children, and its exit callback puts those meant to lie over the children on top.
 */
#include "engine/ui/draw/DrawListBuilder.h"

#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiNode.h"
#include "engine/ui/draw/UiTreeWalker.h"
#include "engine/ui/layout/LayoutRebuilder.h"

namespace engine::ui {
namespace {

void DrawAll(const std::vector<UiNode::Drawable>& drawables, const DrawContext& ctx, DrawList& out) {
    for (const UiNode::Drawable& d : drawables) {
        // The walker filters out whole objects only, so single components that are disabled or
        // dying are skipped here.
        if (!d.component->destroyPending() && d.component->isActiveAndEnabled()) {
            d.drawable->Draw(ctx, out);
        }
    }
}

}  // namespace

DrawList BuildDrawList() {
    // Has to precede the walk, which reads rectangles that a pending rebuild could still move.
    LayoutRebuilder::RebuildIfDirty();
    DrawList list;
    list.screenSize = Screen::size();
    UiTreeVisitor visitor;
    visitor.enter = [&](GameObject&, const UiNode& parts, const DrawContext& ctx) {
        DrawAll(parts.drawables, ctx, list);
    };
    visitor.exit = [&](GameObject&, const UiNode& parts, const DrawContext& ctx) {
        DrawAll(parts.drawablesOverChildren, ctx, list);
    };
    for (Canvas* layer : Canvas::Layers()) {
        WalkLayer(*layer, visitor);
    }
    return list;
}

}  // namespace engine::ui
