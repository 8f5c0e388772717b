// The sizes an element asks its parent's layout for, per axis (0 horizontal, 1 vertical):
// a LayoutElement's set values win, otherwise the largest of what its layout group and its
// graphics report.
#pragma once

namespace engine::ui {

class RectTransform;

class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rt, int axis);
    // Never below the minimum size.
    static float GetPreferredSize(const RectTransform& rt, int axis);
    static float GetFlexibleSize(const RectTransform& rt, int axis);
    // Whether the parent's layout leaves this element alone.
    static bool IgnoresLayout(const RectTransform& rt);
};

}  // namespace engine::ui
