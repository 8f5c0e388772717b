/*
 * Writes the minimum or preferred size reported for an element into its RectTransform, one axis at
 * a time, and marks layout dirty when switched on or off.
 */
#include "engine/ui/layout/ContentSizeFitter.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/layout/LayoutUtility.h"

namespace engine::ui {

void ContentSizeFitter::OnEnable() {
    LayoutRebuilder::MarkDirty();
}
void ContentSizeFitter::OnDisable() {
    LayoutRebuilder::MarkDirty();
}

// An unconstrained axis, or an object without a RectTransform, is left untouched, so one axis can
// be fitted alone.
void ContentSizeFitter::SetLayout(int axis) {
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    RectTransform* rt = RectTransform::Of(gameObject());
    if (mode == FitMode::Unconstrained || !rt) {
        return;
    }
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis)
                                          : LayoutUtility::GetPreferredSize(*rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                  size);
}

}  // namespace engine::ui
