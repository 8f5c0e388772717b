/*
 * Sorts an object's components by UI role into one node and stores it on the object as its
 * component digest. Later calls return the stored node without searching while the object still
 * holds it. The node's pointers do not own the components.
 */
#include "engine/ui/UiNode.h"

#include <memory>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutGroup.h"

namespace engine::ui {
namespace {
// Only the address matters: it marks a digest as a UiNode, which is what makes the static_cast in
// Of valid.
const char kUiNodeKind = 0;
}  // namespace

UiNode::UiNode() : ComponentDigest(&kUiNodeKind) {}

const UiNode& UiNode::Of(const GameObject& object) {
    if (ComponentDigest* d = object.componentDigest(); d && d->kind == &kUiNodeKind) {
        return static_cast<const UiNode&>(*d);
    }
    auto node = std::make_unique<UiNode>();
    // The first of a kind wins, as GetComponent finds it.
    for (const auto& c : object.components()) {
        if (c->destroyPending()) {
            continue;
        }
        Component* raw = c.get();
        // The tests are independent rather than an else chain, because one component may fill
        // several roles, for instance as a graphic and a drawable.
        if (!node->rect) {
            node->rect = dynamic_cast<RectTransform*>(raw);
        }
        if (!node->canvas) {
            node->canvas = dynamic_cast<Canvas*>(raw);
        }
        if (!node->mask) {
            node->mask = dynamic_cast<RectMask2D*>(raw);
        }
        if (!node->layoutElement) {
            node->layoutElement = dynamic_cast<LayoutElement*>(raw);
        }
        if (auto* g = dynamic_cast<CanvasGroup*>(raw)) {
            node->groups.push_back(g);
        }
        if (auto* d = dynamic_cast<const IDrawable*>(raw)) {
            (d->drawsOverChildren() ? node->drawablesOverChildren : node->drawables).push_back({raw, d});
        }
        if (auto* g = dynamic_cast<Graphic*>(raw)) {
            node->graphics.push_back(g);
        }
        if (auto* g = dynamic_cast<LayoutGroup*>(raw)) {
            node->layoutGroups.push_back(g);
        }
        if (auto* f = dynamic_cast<ContentSizeFitter*>(raw)) {
            node->fitters.push_back(f);
        }
    }
    // Taken before the move empties the pointer; the node itself stays at the same address when
    // its ownership passes to the object.
    const UiNode& result = *node;
    object.SetComponentDigest(std::move(node));
    return result;
}

}  // namespace engine::ui
