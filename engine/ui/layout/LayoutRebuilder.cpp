/*
 * Lays out one axis at a time in two recursive passes. Calculate goes bottom-up, so a group sums
 * sizes its children have already worked out; Place goes top-down, so an element's own size is
 * settled before its groups divide it. RebuildIfDirty decides between skipping the work and
 * running both passes from each root canvas.
 */
#include "engine/ui/layout/LayoutRebuilder.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiNode.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/LayoutGroup.h"

namespace engine::ui {
namespace {

void Calculate(GameObject& node, int axis) {
    for (GameObject* child : node.children()) {
        if (!child->destroyPending() && child->activeInHierarchy()) {
            Calculate(*child, axis);
        }
    }
    for (LayoutGroup* g : UiNode::Of(node).layoutGroups) {
        if (g->enabled()) {
            g->CalculateLayoutInput(axis);
        }
    }
}

void Place(GameObject& node, int axis) {
    const UiNode& parts = UiNode::Of(node);
    // The element sizes itself before it arranges its children.
    for (ContentSizeFitter* f : parts.fitters) {
        if (f->enabled()) {
            f->SetLayout(axis);
        }
    }
    for (LayoutGroup* g : parts.layoutGroups) {
        if (g->enabled()) {
            g->SetLayout(axis);
        }
    }
    for (GameObject* child : node.children()) {
        if (!child->destroyPending() && child->activeInHierarchy()) {
            Place(*child, axis);
        }
    }
}

}  // namespace

void LayoutRebuilder::ForceRebuild(RectTransform& root) {
    GameObject& node = root.gameObject();
    // Both passes check activity on children alone, so the root's own state has to be tested here.
    if (!node.activeInHierarchy()) {
        return;
    }
    for (int axis = 0; axis < 2; ++axis) {
        Calculate(node, axis);
        // Widths are placed before heights are calculated, so a height that depends on width can
        // read this pass's result.
        Place(node, axis);
    }
}

void LayoutRebuilder::RebuildIfDirty() {
    // The counters start at 1 and 0, so the first call rebuilds.
    bool dirty = generation_ != builtGeneration_;
    if (!dirty) {
        // Children moved or shown without passing through our setters (reparenting, activation
        // of a plain object) still change what a group must arrange.
        for (LayoutGroup* g : LayoutGroup::ActiveGroups()) {
            if (g->ChildrenChanged()) {
                dirty = true;
                break;
            }
        }
    }
    if (!dirty) {
        return;
    }
    for (Canvas* canvas : Canvas::Layers()) {
        if (!canvas->isRootCanvas()) {
            continue;
        }
        if (RectTransform* rt = RectTransform::Of(canvas->gameObject())) {
            ForceRebuild(*rt);
        }
    }
    // Copied after the rebuild, so marks made by the layout itself while it runs do not trigger
    // another one.
    builtGeneration_ = generation_;
}

}  // namespace engine::ui
