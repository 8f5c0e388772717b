// The placement of a UI element inside its parent's rectangle: anchors (a sub-rectangle of the
// parent, in fractions), an anchored position of the pivot relative to those anchors, a size
// delta added to the anchors' span, and the pivot. Scale and rotation about z live on the
// object's Transform (so tweens of the Transform's scale show on screen); the Transform's local
// position is kept equal to the pivot's position in the parent rectangle.
//
// UI space is in pixels with the origin at the screen's bottom-left and y up. Objects without a
// RectTransform between two that have one are passed through: they add nothing.
#pragma once

#include <array>

#include "engine/Component.h"
#include "engine/ui/UiMath.h"

namespace engine::ui {

class RectTransform : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    // The RectTransform of `object`, or null.
    static RectTransform* Of(const GameObject& object) { return object.GetComponent<RectTransform>(); }
    // The RectTransform of the nearest ancestor that has one, or null.
    RectTransform* parentRect() const;

    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 p);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 s);
    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 a);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 a);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 p);

    // The lower-left and upper-right corners relative to the anchors' corners.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);

    // Stretches over the whole parent with zero offsets.
    void StretchToParent();

    Vector3 localScale() const;
    void SetLocalScale(Vector3 s);
    // Rotation about z in degrees (counter-clockwise on screen).
    float rotation() const;
    void SetRotation(float degrees);

    // The rectangle in the element's own space: the pivot is the origin.
    Rect rect() const;
    // The rectangle of the parent in the parent's own space (the screen for top-level elements).
    Rect parentRectInParentSpace() const;
    // Own space to screen pixels.
    Affine2D localToScreen() const;
    // Corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector2, 4> GetWorldCorners() const;
    // Axis-aligned screen bounds of the corners.
    Rect worldRect() const;
    // The pivot in screen pixels (z from the Transform).
    Vector3 position() const;
    // Moves the pivot to a screen point by changing the anchored position.
    void SetPosition(Vector3 screen);
    bool ContainsScreenPoint(Vector2 screen) const;
    // A screen point in the element's own space; false when the element is collapsed to nothing.
    bool ScreenToLocal(Vector2 screen, Vector2& local) const;

    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Sibling order, the drawing order under one parent (later siblings are in front).
    std::size_t siblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    // Reparents the object and marks layouts for rebuild.
    void SetParent(GameObject* parent, bool worldPositionStays = false);

    // Space data for a child computed from a known parent state (used by tree walks).
    struct Space {
        Affine2D toScreen;
        Rect rect;
        // Corners on screen: bottom-left, top-left, top-right, bottom-right.
        std::array<Vector2, 4> Corners() const {
            return {toScreen.Apply({rect.xMin(), rect.yMin()}), toScreen.Apply({rect.xMin(), rect.yMax()}),
                    toScreen.Apply({rect.xMax(), rect.yMax()}), toScreen.Apply({rect.xMax(), rect.yMin()})};
        }
        Rect ScreenBounds() const { return BoundsOfPoints(Corners()); }
        bool operator==(const Space&) const = default;
    };
    Space ComputeSpace(const Space& parent) const;
    Space ComputeSpace() const;
    // The space a top-level element lives in: a canvas root or the plain screen.
    static Space ScreenSpace();

    void OnEnable() override;
    void OnDisable() override;

private:
    Vector2 PivotInParent(const Rect& parentRect) const;
    Vector2 AnchorReference(const Rect& parentRect) const;
    void Changed();
    // Follows outside writes to the Transform's local position, then writes back ours.
    void SyncTransform(const Rect& parentRect) const;

    // The last space computed from a parent space, with everything it was computed from: the
    // frame's tree walks find most elements unchanged and skip the trigonometry. Compared by
    // value, so direct writes to the Transform are seen like our own setters.
    struct SpaceMemo {
        bool valid = false;
        Space parent;
        Vector2 anchoredPosition, sizeDelta, anchorMin, anchorMax, pivot;
        Quaternion rotation;
        Vector2 scale;
        Vector2 pivotInParent;
        Space result;
    };
    bool MemoHolds(const Space& parent) const;

    mutable SpaceMemo memo_;
    Vector2 anchoredPosition_{0.f, 0.f};
    Vector2 sizeDelta_{100.f, 100.f};
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    mutable Vector2 writtenLocal_{};
    mutable bool hasWritten_ = false;
};

}  // namespace engine::ui
