/*
 * Answers size queries through one function, Size, which takes the kind of size and the axis. It
 * only reads: group totals come from the last CalculateLayoutInput, so a group must have been
 * calculated on that axis before its parent asks.
 */
#include "engine/ui/layout/LayoutUtility.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiNode.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutGroup.h"

namespace engine::ui {
namespace {

enum class Kind { Min, Preferred, Flexible };

// A disabled element counts as absent, so neither its sizes nor its ignoreLayout flag apply.
const LayoutElement* ElementOf(const RectTransform& rt) {
    const LayoutElement* e = UiNode::Of(rt.gameObject()).layoutElement;
    return e && e->enabled() ? e : nullptr;
}

float Override(const LayoutElement& e, Kind kind, int axis) {
    switch (kind) {
        case Kind::Min:
            return axis == 0 ? e.minWidth : e.minHeight;
        case Kind::Preferred:
            return axis == 0 ? e.preferredWidth : e.preferredHeight;
        case Kind::Flexible:
            return axis == 0 ? e.flexibleWidth : e.flexibleHeight;
    }
    return -1.f;
}

float Size(const RectTransform& rt, Kind kind, int axis) {
    if (const LayoutElement* e = ElementOf(rt)) {
        float v = Override(*e, kind, axis);
        // Negative means unset and falls through to groups and graphics, while 0 is a real value.
        // With minWidth 50 and a group asking for 80, the minimum is 50.
        if (v >= 0.f) {
            return v;
        }
    }
    const UiNode& parts = UiNode::Of(rt.gameObject());
    float best = 0.f;
    for (const LayoutGroup* g : parts.layoutGroups) {
        if (!g->enabled()) {
            continue;
        }
        float v = kind == Kind::Min         ? g->totalMinSize(axis)
                  : kind == Kind::Preferred ? g->totalPreferredSize(axis)
                                            : g->totalFlexibleSize(axis);
        best = std::max(best, v);
    }
    // Graphics contribute a preferred size only; without a group or an override, an element's
    // minimum and flexible sizes are 0.
    if (kind == Kind::Preferred) {
        for (const Graphic* g : parts.graphics) {
            if (g->enabled()) {
                best = std::max(best, axis == 0 ? g->preferredWidth() : g->preferredHeight());
            }
        }
    }
    return best;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rt, int axis) {
    return Size(rt, Kind::Min, axis);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rt, int axis) {
    // The two kinds are overridden independently, so a minimum of 120 with a preferred width of 90
    // has to be raised to 120 here.
    return std::max(Size(rt, Kind::Min, axis), Size(rt, Kind::Preferred, axis));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rt, int axis) {
    return Size(rt, Kind::Flexible, axis);
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rt) {
    const LayoutElement* e = ElementOf(rt);
    return e && e->ignoreLayout;
}

}  // namespace engine::ui
