/*
 * Carries a DrawContext down a layer by value, so what one subtree changes never reaches its
 * siblings. WalkLayer first gathers what the ancestors outside the layer impose, then Visit
 * recurses: it adds the object's own space and groups, calls enter, narrows the clip for the
 * children, walks them and calls exit.
 */
#include "engine/ui/draw/UiTreeWalker.h"

#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiNode.h"

namespace engine::ui {
namespace {

bool HasMask(const UiNode& n) {
    return n.mask && n.mask->enabled();
}

void ApplyGroups(const UiNode& n, DrawContext& ctx) {
    for (const CanvasGroup* g : n.groups) {
        if (!g->enabled()) {
            continue;
        }
        // A group that ignores its parents starts over from its own values; others combine. Groups
        // of 0.5 and 0.5 give 0.25, but if the inner one ignores its parents the result is 0.5.
        if (g->ignoreParentGroups()) {
            ctx.alpha = g->alpha();
            ctx.raycastsAllowed = g->blocksRaycasts();
        } else {
            ctx.alpha *= g->alpha();
            ctx.raycastsAllowed = ctx.raycastsAllowed && g->blocksRaycasts();
        }
    }
}

// False when nothing under this clip can show (or be hit at the visitor's point).
bool ClipLetsThrough(const DrawContext& ctx, const UiTreeVisitor& v) {
    if (!ctx.clip) {
        return true;
    }
    // Masks that do not overlap can leave an intersection without area, which hides everything
    // below.
    if (ctx.clip->width <= 0.f || ctx.clip->height <= 0.f) {
        return false;
    }
    return !v.point || ctx.clip->Contains(*v.point);
}

void Visit(GameObject& node, const GameObject& layerRoot, const DrawContext& parent, const UiTreeVisitor& v) {
    if (node.destroyPending() || !node.activeSelf()) {
        return;
    }
    const UiNode* parts = &UiNode::Of(node);
    // The layer's root is exempt from this test; otherwise a nested canvas with its own sorting
    // would turn itself away and never be walked.
    if (&node != &layerRoot && parts->canvas && parts->canvas->enabled() &&
        parts->canvas->overrideSorting()) {
        return;  // drawn as its own layer
    }
    DrawContext ctx = parent;
    if (const RectTransform* rt = parts->rect) {
        // The root works out its space without the parent's, because the context it receives from
        // WalkLayer holds the plain screen space. An object without a rectangle keeps its parent's
        // space.
        ctx.space = &node == &layerRoot ? rt->ComputeSpace() : rt->ComputeSpace(parent.space);
    }
    ApplyGroups(*parts, ctx);
    const bool masks = HasMask(*parts);
    if (v.enter) {
        v.enter(node, *parts, ctx);
    }
    // The mask goes into a copy, so it clips the children but not the object's own drawing,
    // neither on enter nor on exit.
    DrawContext childCtx = ctx;
    if (masks) {
        Rect bounds = ctx.space.ScreenBounds();
        childCtx.clip = ctx.clip ? ctx.clip->Intersect(bounds) : bounds;
    }
    // Only the children are skipped when the clip is empty; exit still runs for the object itself.
    if (ClipLetsThrough(childCtx, v)) {
        // Handlers may add children while we walk; index so that growth cannot invalidate us.
        for (size_t i = 0; i < node.childCount(); ++i) {
            if (GameObject* child = node.GetChild(i)) {
                Visit(*child, layerRoot, childCtx, v);
            }
        }
    }
    if (v.exit) {
        // Looked up again: visitors and handlers may have changed the components meanwhile.
        v.exit(node, UiNode::Of(node), ctx);
    }
}

}  // namespace

void WalkLayer(Canvas& layer, const UiTreeVisitor& visitor) {
    GameObject& root = layer.gameObject();
    DrawContext start;
    start.space = RectTransform::ScreenSpace();
    // A nested layer inherits what its ancestors impose.
    std::vector<GameObject*> ancestors;
    for (GameObject* o = root.parent(); o; o = o->parent()) {
        ancestors.push_back(o);
    }
    // Outermost first, because a group that ignores its parents must override what came before it.
    // With 0.5 outside and such a group of 0.8 inside, this order gives 0.8; the reverse would
    // give 0.4.
    for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it) {
        const UiNode& parts = UiNode::Of(**it);
        ApplyGroups(parts, start);
        if (HasMask(parts) && parts.rect) {
            Rect bounds = parts.rect->ComputeSpace().ScreenBounds();
            start.clip = start.clip ? start.clip->Intersect(bounds) : bounds;
        }
    }
    if (ClipLetsThrough(start, visitor)) {
        Visit(root, root, start, visitor);
    }
}

}  // namespace engine::ui
