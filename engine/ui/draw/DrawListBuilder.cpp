#include "engine/ui/draw/DrawListBuilder.h"

#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "engine/ui/draw/UiTreeWalker.h"
#include "engine/ui/layout/LayoutRebuilder.h"

namespace engine::ui {
namespace {

void DrawAll(GameObject& node, const DrawContext& ctx, DrawList& out, bool overChildren) {
    for (const auto& c : node.components()) {
        if (c->destroyPending() || !c->isActiveAndEnabled()) {
            continue;
        }
        if (auto* d = dynamic_cast<const IDrawable*>(c.get()); d && d->drawsOverChildren() == overChildren) {
            d->Draw(ctx, out);
        }
    }
}

}  // namespace

DrawList BuildDrawList() {
    LayoutRebuilder::RebuildIfDirty();
    DrawList list;
    list.screenSize = Screen::size();
    UiTreeVisitor visitor;
    visitor.enter = [&](GameObject& node, const DrawContext& ctx) { DrawAll(node, ctx, list, false); };
    visitor.exit = [&](GameObject& node, const DrawContext& ctx) { DrawAll(node, ctx, list, true); };
    for (Canvas* layer : Canvas::Layers()) {
        WalkLayer(*layer, visitor);
    }
    return list;
}

}  // namespace engine::ui
