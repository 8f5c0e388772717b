/*
 * Arranges child rectangles in rows, columns or grids in two stages per axis: CalculateLayoutInput
 * adds up what the children ask for and stores totals, then SetLayout divides the real size among
 * them and places them. The totals must be computed before SetLayout uses them, and the grid needs
 * its width settled before its height is measured. Enabled groups register in a list kept per
 * engine, which ActiveGroups reads. Each finished layout records the child ids, so ChildrenChanged
 * can later tell whether the set or its order differs.
 */
#include "engine/ui/layout/LayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/UiNode.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/layout/LayoutUtility.h"

namespace engine::ui {
namespace {

// The enabled layout groups of one engine.
struct Registry {
    // Handles rather than raw pointers, so an entry whose group is gone tests false and can be
    // dropped.
    std::vector<Handle<LayoutGroup>> groups;
};

std::vector<Handle<LayoutGroup>>& GroupsOf(Engine& engine) {
    return engine.State<Registry>().groups;
}

// Cells that fit, as a count: at least 1, and never an out-of-range conversion for odd sizes.
int CellsThatFit(float cells) {
    // Infinity means unlimited cells, while NaN and negative infinity fall back to 1. Converting
    // any of these to int directly would be undefined behaviour.
    if (!std::isfinite(cells)) {
        return cells > 0.f ? INT_MAX : 1;
    }
    return static_cast<int>(std::clamp(std::floor(cells), 1.f, 1.0e6f));
}

// Rounds up for non-negative counts: 7 children at 3 per row need 3 rows. A divisor of zero or
// less returns `a` instead of dividing.
int CeilDiv(int a, int b) {
    return b <= 0 ? a : a / b + (a % b != 0 ? 1 : 0);
}

float At(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
void Set(Vector2& v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
}

}  // namespace

void LayoutGroup::SetPadding(RectOffset p) {
    padding_ = p;
    LayoutRebuilder::MarkDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor a) {
    childAlignment_ = a;
    LayoutRebuilder::MarkDirty();
}

// The one place that decides which children take part, so measuring, placing and change detection
// agree. The visitor returns false to stop early.
template <typename Visit>
void LayoutGroup::ForEachRectChild(Visit&& visit) const {
    // Under an active parent a child is active in the hierarchy exactly when it is active itself.
    if (!gameObject().activeInHierarchy()) {
        return;
    }
    for (GameObject* child : gameObject().children()) {
        if (child->destroyPending() || !child->activeSelf()) {
            continue;
        }
        const UiNode& parts = UiNode::Of(*child);
        // A child opts out only through an enabled LayoutElement with ignoreLayout set; disabling
        // that component brings the child back in.
        if (parts.rect &&
            !(parts.layoutElement && parts.layoutElement->enabled() && parts.layoutElement->ignoreLayout)) {
            if (!visit(*parts.rect)) {
                return;
            }
        }
    }
}

std::vector<RectTransform*> LayoutGroup::rectChildren() const {
    std::vector<RectTransform*> out;
    ForEachRectChild([&](RectTransform& rt) {
        out.push_back(&rt);
        return true;
    });
    return out;
}

void LayoutGroup::RememberChildren() {
    laidOut_.clear();
    ForEachRectChild([&](RectTransform& rt) {
        laidOut_.push_back(rt.id());
        return true;
    });
}

// Compares ids in order with the last layout. After a, b, c, the list a, c differs at index 1; the
// list a, b matches throughout, and only the final length check (2 against 3) reveals the removal.
bool LayoutGroup::ChildrenChanged() const {
    std::size_t i = 0;
    bool changed = false;
    ForEachRectChild([&](RectTransform& rt) {
        changed = i >= laidOut_.size() || rt.id() != laidOut_[i];
        ++i;
        // Stopping at the first mismatch also keeps a later matching child from resetting
        // `changed`.
        return !changed;
    });
    return changed || i != laidOut_.size();
}

void LayoutGroup::OnEnable() {
    GroupsOf(gameObject().engine()).emplace_back(this);
    LayoutRebuilder::MarkDirty();
}

void LayoutGroup::OnDisable() {
    // Also clears out entries whose group no longer exists.
    std::erase_if(GroupsOf(gameObject().engine()),
                  [this](const Handle<LayoutGroup>& h) { return !h || h.get() == this; });
    LayoutRebuilder::MarkDirty();
}

// Returns groups in the order they were enabled, or nothing without a current engine. The raw
// pointers are for immediate use, since they do not keep the groups alive.
std::vector<LayoutGroup*> LayoutGroup::ActiveGroups() {
    Engine* engine = Engine::Current();
    if (!engine) {
        return {};
    }
    auto& list = GroupsOf(*engine);
    std::erase_if(list, [](const Handle<LayoutGroup>& h) { return !h; });
    std::vector<LayoutGroup*> out;
    for (const auto& h : list) {
        if (h->isActiveAndEnabled()) {
            out.push_back(h.get());
        }
    }
    return out;
}

void LayoutGroup::SetTotals(int axis, float min, float preferred, float flexible) {
    totals_[axis] = {min, preferred, flexible};
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    return axis == 0 ? AnchorX(childAlignment_) : AnchorFromTop(childAlignment_);
}

// Gives the leading padding plus the aligned share of the spare space. With 300 available, 180 of
// content and padding of 10 on each side, 100 is spare; an alignment of 0.5 starts the content at
// 60. When content is too big the surplus is negative, and the same alignment moves the start back
// past the padding.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    RectTransform* rt = rectTransform();
    float required = requiredSpaceWithoutPadding + (axis == 0 ? padding_.horizontal() : padding_.vertical());
    float available = rt ? At(rt->rect().size(), axis) : 0.f;
    float surplus = available - required;
    return (axis == 0 ? padding_.left : padding_.top) + surplus * AlignmentOnAxis(axis);
}

// Moves the child but keeps its current size on this axis.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    SetChildAlongAxis(child, axis, pos, At(child.sizeDelta(), axis));
}

// `pos` is the distance from the parent's left or top edge to the child's near edge, and `size` is
// before scaling. Both anchors meet in one corner, which makes sizeDelta the child's actual size.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    // Placed from the parent's top-left corner: x grows right, pos along y grows down.
    child.SetAnchors({0.f, 1.f}, {0.f, 1.f});
    Vector2 sd = child.sizeDelta();
    Set(sd, axis, size);
    child.SetSizeDelta(sd);
    Vector2 ap = child.anchoredPosition();
    Vector3 scale = child.localScale();
    if (axis == 0) {
        // The anchored position locates the pivot, so the pivot's scaled distance from the near
        // edge is added. With pos 10, size 40, pivot 0.5 and scale 1, x becomes 30 and, on the
        // other axis, y becomes -30.
        ap.x = pos + size * child.pivot().x * scale.x;
    } else {
        ap.y = -pos - size * (1.f - child.pivot().y) * scale.y;
    }
    child.SetAnchoredPosition(ap);
}

void HorizontalOrVerticalLayoutGroup::SetSpacing(float s) {
    spacing_ = s;
    LayoutRebuilder::MarkDirty();
}

// A child whose size is not controlled reports its current size as both minimum and preferred, so
// its slot never shrinks below it. Force-expand gives it a flexible share of at least 1, which
// widens the slot and not the child.
void HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis, bool control,
                                                 bool forceExpand, float& min, float& preferred,
                                                 float& flexible) const {
    if (!control) {
        min = preferred = At(child.sizeDelta(), axis);
        flexible = 0.f;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    if (forceExpand) {
        flexible = std::max(flexible, 1.f);
    }
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInput(int axis) {
    float combinedPadding = axis == 0 ? padding_.horizontal() : padding_.vertical();
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0.f;
    // True when this axis runs across the stacking direction: height in a row, width in a column.
    // Sizes across are combined by maximum, sizes along by sum.
    bool alongOtherAxis = vertical_ != (axis == 1);
    auto children = rectChildren();
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        ChildSizes(*child, axis, control, expand, min, preferred, flexible);
        float scale = axis == 0 ? child->localScale().x : child->localScale().y;
        if (alongOtherAxis) {
            totalMin = std::max(min * scale + combinedPadding, totalMin);
            totalPreferred = std::max(preferred * scale + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min * scale + spacing_;
            totalPreferred += preferred * scale + spacing_;
            totalFlexible += flexible;
        }
    }
    // The loop added a gap after every child, but n children have only n - 1 gaps.
    if (!alongOtherAxis && !children.empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetTotals(axis, totalMin, totalPreferred, totalFlexible);
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
    RectTransform* rt = rectTransform();
    if (!rt) {
        return;
    }
    float size = At(rt->rect().size(), axis);
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float alignment = AlignmentOnAxis(axis);
    bool alongOtherAxis = vertical_ != (axis == 1);
    auto children = rectChildren();
    if (alongOtherAxis) {
        float inner = size - (axis == 0 ? padding_.horizontal() : padding_.vertical());
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            ChildSizes(*child, axis, control, expand, min, preferred, flexible);
            float scale = axis == 0 ? child->localScale().x : child->localScale().y;
            // Across the stack each child is sized alone. With an inner size of 80, minimum 20 and
            // preferred 50, it gets 50, or the full 80 if it is flexible.
            float required = std::clamp(inner, min, flexible > 0.f ? std::max(size, min) : preferred);
            float start = GetStartOffset(axis, required * scale);
            if (control) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                float offsetInCell = (required - At(child->sizeDelta(), axis)) * alignment;
                SetChildAlongAxis(*child, axis, start + offsetInCell);
            }
        }
    } else {
        float pos = axis == 0 ? padding_.left : padding_.top;
        float flexibleMultiplier = 0.f;
        float surplus = size - totalPreferredSize(axis);
        // Spare space goes to flexible children in proportion to their shares; only when none is
        // flexible does alignment shift the whole run.
        if (surplus > 0.f) {
            if (totalFlexibleSize(axis) == 0.f) {
                pos = GetStartOffset(axis, totalPreferredSize(axis) -
                                               (axis == 0 ? padding_.horizontal() : padding_.vertical()));
            } else {
                flexibleMultiplier = surplus / totalFlexibleSize(axis);
            }
        }
        float minMaxLerp = 0.f;
        // Equal totals would make the division below divide by zero.
        if (totalMinSize(axis) != totalPreferredSize(axis)) {
            // Two children with minimum 40, preferred 100 and spacing 10 total 90 and 210. A size
            // of 150 gives 0.5, so each gets 70 and they start at 0 and 80. Below the minimum
            // total the factor stays 0 and the children overflow rather than shrink further.
            minMaxLerp =
                Mathf::Clamp01((size - totalMinSize(axis)) / (totalPreferredSize(axis) - totalMinSize(axis)));
        }
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            ChildSizes(*child, axis, control, expand, min, preferred, flexible);
            float scale = axis == 0 ? child->localScale().x : child->localScale().y;
            float childSize =
                Mathf::LerpUnclamped(min, preferred, minMaxLerp) + flexible * flexibleMultiplier;
            if (control) {
                SetChildAlongAxis(*child, axis, pos, childSize);
            } else {
                // The child keeps its size and is aligned within its slot.
                float offsetInCell = (childSize - At(child->sizeDelta(), axis)) * alignment;
                SetChildAlongAxis(*child, axis, pos + offsetInCell);
            }
            // Advances by the slot's scaled size, matching how the totals were summed.
            pos += childSize * scale + spacing_;
        }
    }
    RememberChildren();
}

void GridLayoutGroup::CalculateLayoutInput(int axis) {
    int count = static_cast<int>(rectChildren().size());
    int fixed = std::max(constraintCount, 1);
    if (axis == 0) {
        int minColumns, preferredColumns;
        if (constraint == Constraint::FixedColumnCount) {
            minColumns = preferredColumns = fixed;
        } else if (constraint == Constraint::FixedRowCount) {
            minColumns = preferredColumns = CeilDiv(count, fixed);
        } else {
            minColumns = 1;
            // Prefers a roughly square grid: 10 children ask for 4 columns.
            preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        }
        // n cells have n - 1 gaps: 3 cells of 100 with spacing 10 and no padding span 320.
        auto span = [&](int n) { return padding_.horizontal() + (cellSize.x + spacing.x) * n - spacing.x; };
        SetTotals(0, span(minColumns), span(preferredColumns), -1.f);
        return;
    }
    int minRows;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = CeilDiv(count, fixed);
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = fixed;
    } else {
        // Reads the width already assigned, so the horizontal layout must be applied before this
        // pass.
        RectTransform* rt = rectTransform();
        float width = rt ? rt->rect().width : 0.f;
        // The extra gap balances the one counted with the last cell, and 0.001 keeps rounding from
        // losing a column that fits exactly: width 320 with cells of 100 and spacing 10 gives 3.
        int perRow = CellsThatFit((width - padding_.horizontal() + spacing.x + 0.001f) /
                                  std::max(cellSize.x + spacing.x, 0.001f));
        minRows = CeilDiv(count, perRow);
    }
    float space = padding_.vertical() + (cellSize.y + spacing.y) * minRows - spacing.y;
    SetTotals(1, space, space, -1.f);
}

void GridLayoutGroup::SetLayout(int axis) {
    RectTransform* rt = rectTransform();
    auto children = rectChildren();
    if (!rt) {
        return;
    }
    if (axis == 0) {
        // Sizes first; positions on both axes once heights are known.
        for (RectTransform* child : children) {
            child->SetAnchors({0.f, 1.f}, {0.f, 1.f});
            child->SetSizeDelta(cellSize);
        }
        return;
    }
    int count = static_cast<int>(children.size());
    int fixed = std::max(constraintCount, 1);
    Rect r = rt->rect();
    int cellsX = 1, cellsY = 1;
    auto fit = [](float length, float padding, float cell, float gap) {
        // Cells that take up no room fit without limit; returning here also avoids dividing by
        // zero.
        if (cell + gap <= 0.f) {
            return INT_MAX;
        }
        return CellsThatFit((length - padding + gap + 0.001f) / (cell + gap));
    };
    if (constraint == Constraint::FixedColumnCount) {
        cellsX = fixed;
        cellsY = std::max(1, CeilDiv(count, fixed));
    } else if (constraint == Constraint::FixedRowCount) {
        cellsY = fixed;
        cellsX = std::max(1, CeilDiv(count, fixed));
    } else {
        cellsX = fit(r.width, padding_.horizontal(), cellSize.x, spacing.x);
        cellsY = fit(r.height, padding_.vertical(), cellSize.y, spacing.y);
    }
    // Relies on the numeric values of the corner enum: odd values fill from the right, and 2 and 3
    // fill from the bottom.
    int cornerX = static_cast<int>(startCorner) % 2;
    int cornerY = static_cast<int>(startCorner) / 2;
    int perMain, actualX, actualY;
    // Keeps the upper clamp bound at 1 or more when there are no children.
    int safeCount = std::max(count, 1);
    if (startAxis == Axis::Horizontal) {
        perMain = cellsX;
        // Counts only the columns in use, so 2 children in a grid with room for 5 are aligned as a
        // block of 2.
        actualX = std::clamp(cellsX, 1, safeCount);
        actualY = std::clamp(cellsY, 1, std::max(CeilDiv(count, perMain), 1));
    } else {
        perMain = cellsY;
        actualY = std::clamp(cellsY, 1, safeCount);
        actualX = std::clamp(cellsX, 1, std::max(CeilDiv(count, perMain), 1));
    }
    Vector2 required{actualX * cellSize.x + (actualX - 1) * spacing.x,
                     actualY * cellSize.y + (actualY - 1) * spacing.y};
    Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        // With 3 cells per line, child 5 lands at column 2, row 1 when filling rows, and at column
        // 1, row 2 when filling columns.
        int x = startAxis == Axis::Horizontal ? i % perMain : i / perMain;
        int y = startAxis == Axis::Horizontal ? i / perMain : i % perMain;
        if (cornerX == 1) {
            // Mirrors within the used columns: of 3, column 0 becomes 2.
            x = actualX - 1 - x;
        }
        if (cornerY == 1) {
            y = actualY - 1 - y;
        }
        SetChildAlongAxis(*children[i], 0, start.x + (cellSize.x + spacing.x) * x, cellSize.x);
        SetChildAlongAxis(*children[i], 1, start.y + (cellSize.y + spacing.y) * y, cellSize.y);
    }
    RememberChildren();
}

}  // namespace engine::ui
