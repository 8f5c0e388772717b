#include "engine/ui/draw/UiTreeWalker.h"

#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

bool HasMask(const GameObject& o) {
    const RectMask2D* m = o.GetComponent<RectMask2D>();
    return m && m->enabled();
}

void ApplyGroups(const GameObject& node, DrawContext& ctx) {
    std::vector<CanvasGroup*> groups;
    node.GetComponents(groups);
    for (const CanvasGroup* g : groups) {
        if (!g->enabled()) {
            continue;
        }
        if (g->ignoreParentGroups()) {
            ctx.alpha = g->alpha();
            ctx.raycastsAllowed = g->blocksRaycasts();
        } else {
            ctx.alpha *= g->alpha();
            ctx.raycastsAllowed = ctx.raycastsAllowed && g->blocksRaycasts();
        }
    }
}

void Visit(GameObject& node, const GameObject& layerRoot, const DrawContext& parent, const UiTreeVisitor& v) {
    if (node.destroyPending() || !node.activeSelf()) {
        return;
    }
    if (&node != &layerRoot) {
        if (const Canvas* c = node.GetComponent<Canvas>(); c && c->enabled() && c->overrideSorting()) {
            return;  // drawn as its own layer
        }
    }
    DrawContext ctx = parent;
    if (const RectTransform* rt = RectTransform::Of(node)) {
        ctx.space = &node == &layerRoot ? rt->ComputeSpace() : rt->ComputeSpace(parent.space);
    }
    ApplyGroups(node, ctx);
    if (v.enter) {
        v.enter(node, ctx);
    }
    DrawContext childCtx = ctx;
    if (HasMask(node)) {
        Rect bounds = ctx.space.ScreenBounds();
        childCtx.clip = ctx.clip ? ctx.clip->Intersect(bounds) : bounds;
    }
    // Handlers may add children while we walk; index so that growth cannot invalidate us.
    for (size_t i = 0; i < node.childCount(); ++i) {
        if (GameObject* child = node.GetChild(i)) {
            Visit(*child, layerRoot, childCtx, v);
        }
    }
    if (v.exit) {
        v.exit(node, ctx);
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
    for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it) {
        ApplyGroups(**it, start);
        if (HasMask(**it)) {
            if (const RectTransform* rt = RectTransform::Of(**it)) {
                Rect bounds = rt->ComputeSpace().ScreenBounds();
                start.clip = start.clip ? start.clip->Intersect(bounds) : bounds;
            }
        }
    }
    Visit(root, root, start, visitor);
}

}  // namespace engine::ui
