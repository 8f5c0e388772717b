// Arranges the active children of an element: in a row, in a column or in a grid, inside a
// padding, with a child alignment for the space left over. Children are placed from the top-left
// corner of the element (their anchors are set to it).
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMath.h"

namespace engine::ui {

class LayoutGroup : public Component {
public:
    RectOffset padding() const { return padding_; }
    void SetPadding(RectOffset p);
    TextAnchor childAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor a);

    // Computes the sizes this group asks for along `axis` (children already computed).
    virtual void CalculateLayoutInput(int axis) = 0;
    // Places the children along `axis`.
    virtual void SetLayout(int axis) = 0;

    float totalMinSize(int axis) const { return totals_[axis].min; }
    float totalPreferredSize(int axis) const { return totals_[axis].preferred; }
    float totalFlexibleSize(int axis) const { return totals_[axis].flexible; }

    // The children the group arranges: active, with a RectTransform, not ignoring layout.
    std::vector<RectTransform*> rectChildren() const;
    // True when the arranged children differ from those of the last layout.
    bool ChildrenChanged() const;

    void OnEnable() override;
    void OnDisable() override;

    // Every enabled group of the current engine on an active object.
    static std::vector<LayoutGroup*> ActiveGroups();

protected:
    struct Totals {
        float min = 0.f, preferred = 0.f, flexible = 0.f;
    };

    RectTransform* rectTransform() const { return RectTransform::Of(gameObject()); }
    void SetTotals(int axis, float min, float preferred, float flexible);
    // Offset from the start edge that aligns content of `requiredSpaceWithoutPadding`.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float AlignmentOnAxis(int axis) const;
    void RememberChildren();
    // Calls visit(RectTransform&) for each arranged child in order until it returns false.
    template <typename Visit>
    void ForEachRectChild(Visit&& visit) const;
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);

    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    Totals totals_[2];
    std::vector<ObjectId> laidOut_;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    void SetSpacing(float s);
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    void ChildSizes(const RectTransform& child, int axis, bool control, bool forceExpand, float& min,
                    float& preferred, float& flexible) const;

    bool vertical_;
    float spacing_ = 0.f;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100.f, 100.f};
    Vector2 spacing{0.f, 0.f};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;  // values below 1 count as 1

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;
};

}  // namespace engine::ui
