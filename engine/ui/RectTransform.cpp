/*
 * Turns anchors, pivot, size delta and anchored position into a local rectangle and a mapping to
 * the screen. ComputeSpace resolves the parent's space first, lets SyncTransform reconcile this
 * element with its Transform, and memoises the result with its inputs. The Transform's local
 * position is shared with outside code: writtenLocal_ and hasWritten_ record what was last put
 * there, so a different value counts as an outside move and becomes the anchored position. Reading
 * a position can therefore write to the Transform, even through const methods.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "engine/ui/layout/LayoutRebuilder.h"

namespace engine::ui {
namespace {

// Each axis has its own factor, and nothing is clamped, so a pivot outside 0..1 extrapolates past
// the anchors.
Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

float& At(Vector2& v, RectTransform::Axis axis) {
    return axis == RectTransform::Axis::Horizontal ? v.x : v.y;
}
float Get(Vector2 v, RectTransform::Axis axis) {
    return axis == RectTransform::Axis::Horizontal ? v.x : v.y;
}

// Tests only for an enabled Canvas; the caller checks that there is no parent rect.
bool IsTopLevelCanvas(const RectTransform& rt) {
    const Canvas* c = rt.GetComponent<Canvas>();
    return c && c->enabled();
}

}  // namespace

// Ancestors without a RectTransform are skipped; null means that the screen serves as the parent.
RectTransform* RectTransform::parentRect() const {
    for (GameObject* o = gameObject().parent(); o; o = o->parent()) {
        if (RectTransform* rt = o->GetComponent<RectTransform>()) {
            return rt;
        }
    }
    return nullptr;
}

void RectTransform::Changed() {
    LayoutRebuilder::MarkDirty();
}

// Setters mark layouts dirty only on a real change, so that settling layouts (which set what
// they computed) and idle tweens do not keep every canvas rebuilding.
void RectTransform::SetAnchoredPosition(Vector2 p) {
    // An equal value still runs the lines below, because an outside move may be waiting in the
    // Transform and has to be dropped; only the dirty mark depends on the change.
    bool changed = !(p == anchoredPosition_);
    anchoredPosition_ = p;
    hasWritten_ = false;  // our value wins over an earlier outside write to the Transform
    if (changed) {
        Changed();
    }
}

void RectTransform::SetSizeDelta(Vector2 s) {
    if (s == sizeDelta_) {
        return;
    }
    sizeDelta_ = s;
    Changed();
}

void RectTransform::SetAnchorMin(Vector2 a) {
    // Takes over an outside move while the old anchors still stand; measured from the new ones,
    // the same local position would give another anchored position.
    SyncTransform(parentRectInParentSpace());
    anchorMin_ = a;
    Changed();
}

void RectTransform::SetAnchorMax(Vector2 a) {
    SyncTransform(parentRectInParentSpace());
    anchorMax_ = a;
    Changed();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (min == anchorMin_ && max == anchorMax_) {
        return;
    }
    SyncTransform(parentRectInParentSpace());
    anchorMin_ = min;
    anchorMax_ = max;
    Changed();
}

void RectTransform::SetPivot(Vector2 p) {
    // The pivot enters AnchorReference when the anchors are spread, so the sync comes before the
    // change here too.
    SyncTransform(parentRectInParentSpace());
    pivot_ = p;
    Changed();
}

// The lower corner measured from the minimum anchor. With a size delta of 100, a pivot of 0.5 and
// a position of 10, the offsets on that axis are -40 and 60.
Vector2 RectTransform::offsetMin() const {
    return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 v) {
    // Moves one corner and keeps the opposite one: at pivot 0.5, size delta 100 and position 0,
    // raising the minimum from -50 to -30 gives size 80 and position 10, so the maximum stays at
    // 50.
    Vector2 offset = v - offsetMin();
    sizeDelta_ -= offset;
    SetAnchoredPosition(anchoredPosition_ + Vector2::Scale(offset, Vector2::one() - pivot_));
    // Needed beside the setter's own mark: with a pivot of 1 the size changes but the position
    // does not.
    Changed();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - offsetMax();
    sizeDelta_ += offset;
    SetAnchoredPosition(anchoredPosition_ + Vector2::Scale(offset, pivot_));
    Changed();
}

void RectTransform::StretchToParent() {
    // No sync is needed first, since the position is overwritten and SetAnchoredPosition discards
    // any outside move.
    anchorMin_ = {0.f, 0.f};
    anchorMax_ = {1.f, 1.f};
    sizeDelta_ = {0.f, 0.f};
    SetAnchoredPosition({0.f, 0.f});
    Changed();
}

Vector3 RectTransform::localScale() const {
    return transform().localScale();
}

void RectTransform::SetLocalScale(Vector3 s) {
    transform().SetLocalScale(s);
    Changed();
}

float RectTransform::rotation() const {
    Quaternion q = transform().localRotation();
    // A turn by a about z has z = sin(a/2) and w = cos(a/2), hence the doubling. The result is not
    // wrapped to 180, so a turn of 270 degrees can read as 270.
    return 2.f * std::atan2(q.z, q.w) * Mathf::Rad2Deg;
}

void RectTransform::SetRotation(float degrees) {
    transform().SetLocalRotation(Quaternion::AngleAxis(degrees, Vector3::forward()));
    Changed();
}

Rect RectTransform::rect() const {
    // Such a canvas is sized by the screen and its scale factor, so its anchors and size delta do
    // not count.
    if (!parentRect() && IsTopLevelCanvas(*this)) {
        return ComputeSpace().rect;
    }
    Rect pr = parentRectInParentSpace();
    Vector2 amin = pr.min() + Vector2::Scale(anchorMin_, pr.size());
    Vector2 amax = pr.min() + Vector2::Scale(anchorMax_, pr.size());
    // A parent 400 wide with anchors at 0.25 and 0.75 spans 200; a size delta of 20 makes 220. The
    // rectangle is relative to the pivot, so at pivot 0.5 it starts at -110.
    Vector2 size = (amax - amin) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Rect RectTransform::parentRectInParentSpace() const {
    if (RectTransform* p = parentRect()) {
        return p->rect();
    }
    return Rect(0.f, 0.f, Screen::width(), Screen::height());
}

Vector2 RectTransform::AnchorReference(const Rect& pr) const {
    Vector2 amin = pr.min() + Vector2::Scale(anchorMin_, pr.size());
    Vector2 amax = pr.min() + Vector2::Scale(anchorMax_, pr.size());
    // Coinciding anchors give the anchor itself; for anchors at 0 and 400, a pivot of 0.25 gives
    // 100.
    return Lerp2(amin, amax, pivot_);
}

Vector2 RectTransform::PivotInParent(const Rect& pr) const {
    return AnchorReference(pr) + anchoredPosition_;
}

void RectTransform::SyncTransform(const Rect& parentRect) const {
    Transform& t = transform();
    Vector3 lp = t.localPosition();
    // With the flag off, the position found in the Transform is ignored and overwritten below.
    if (hasWritten_ && (lp.x != writtenLocal_.x || lp.y != writtenLocal_.y)) {
        // Someone moved the Transform directly (a tween of its position, a drag through
        // Transform::SetPosition): that position becomes the anchored position.
        const_cast<RectTransform*>(this)->anchoredPosition_ =
            Vector2(lp.x, lp.y) - AnchorReference(parentRect);
    }
    Vector2 p = PivotInParent(parentRect);
    t.SetLocalPosition({p.x, p.y, lp.z});
    // Recorded with every write, or the next call would take our own position for an outside move.
    writtenLocal_ = p;
    hasWritten_ = true;
}

RectTransform::Space RectTransform::ScreenSpace() {
    return {Affine2D::Identity(), Rect(0.f, 0.f, Screen::width(), Screen::height())};
}

bool RectTransform::MemoHolds(const Space& parent) const {
    // A cleared flag means the Transform is still to be written, so a cached result must not skip
    // SyncTransform.
    if (!memo_.valid || !hasWritten_) {
        return false;
    }
    // The Transform still sits where we last put it, so SyncTransform would change nothing.
    const Transform& t = transform();
    const Vector3 lp = t.localPosition();
    const Vector3 s = t.localScale();
    // Comparing the parent's space by value catches changes higher up without any notification.
    // The pivotInParent test catches a sync made by an anchor or pivot setter since the memo was
    // filled.
    return lp.x == writtenLocal_.x && lp.y == writtenLocal_.y && writtenLocal_ == memo_.pivotInParent &&
           memo_.parent == parent && memo_.anchoredPosition == anchoredPosition_ &&
           memo_.sizeDelta == sizeDelta_ && memo_.anchorMin == anchorMin_ && memo_.anchorMax == anchorMax_ &&
           memo_.pivot == pivot_ && memo_.rotation == t.localRotation() && memo_.scale == Vector2(s.x, s.y);
}

RectTransform::Space RectTransform::ComputeSpace(const Space& parent) const {
    if (MemoHolds(parent)) {
        return memo_.result;
    }
    // Has to come first, as it may replace anchoredPosition_, which the pivot position and the
    // memo read.
    SyncTransform(parent.rect);
    Vector2 amin = parent.rect.min() + Vector2::Scale(anchorMin_, parent.rect.size());
    Vector2 amax = parent.rect.min() + Vector2::Scale(anchorMax_, parent.rect.size());
    Vector2 size = (amax - amin) + sizeDelta_;
    Vector2 pivotPos = PivotInParent(parent.rect);
    Vector3 s = transform().localScale();
    // Points are scaled, then rotated, then moved; the pivot is the local origin, so both turn and
    // scale happen around it.
    Affine2D local =
        Affine2D::Translate(pivotPos) * Affine2D::Rotate(rotation()) * Affine2D::Scale({s.x, s.y});
    Space result{parent.toScreen * local, Rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y)};
    memo_ = {true,       parent, anchoredPosition_,           sizeDelta_, anchorMin_,
             anchorMax_, pivot_, transform().localRotation(), {s.x, s.y}, writtenLocal_,
             result};
    return result;
}

RectTransform::Space RectTransform::ComputeSpace() const {
    // A canvas below another RectTransform is treated like any other element here, without its
    // scale factor.
    if (RectTransform* p = parentRect()) {
        return ComputeSpace(p->ComputeSpace());
    }
    if (const Canvas* c = GetComponent<Canvas>(); c && c->enabled()) {
        // A top-level canvas covers the screen, scaled by its scaler, with the pivot at the centre.
        float sf = c->EffectiveScaleFactor();
        Vector2 screen = Screen::size();
        // A 1920 by 1080 screen at factor 2 gives a 960 by 540 rectangle, which the scale maps
        // back onto the full screen.
        Vector2 size = screen / sf;
        Transform& t = transform();
        t.SetLocalPosition({screen.x * 0.5f, screen.y * 0.5f, 0.f});
        t.SetLocalScale({sf, sf, 1.f});
        // Noted as in SyncTransform, so that this placement is not taken for an outside move once
        // the canvas is disabled.
        writtenLocal_ = screen * 0.5f;
        hasWritten_ = true;
        return {Affine2D::Translate(screen * 0.5f) * Affine2D::Scale({sf, sf}),
                Rect(-size.x * 0.5f, -size.y * 0.5f, size.x, size.y)};
    }
    return ComputeSpace(ScreenSpace());
}

Affine2D RectTransform::localToScreen() const {
    return ComputeSpace().toScreen;
}

std::array<Vector2, 4> RectTransform::GetWorldCorners() const {
    return ComputeSpace().Corners();
}

Rect RectTransform::worldRect() const {
    return ComputeSpace().ScreenBounds();
}

Vector3 RectTransform::position() const {
    Vector2 p = ComputeSpace().toScreen.Apply({0.f, 0.f});
    return {p.x, p.y, transform().position().z};
}

void RectTransform::SetPosition(Vector3 screen) {
    Space parent = ScreenSpace();
    if (RectTransform* p = parentRect()) {
        parent = p->ComputeSpace();
    }
    if (!parent.toScreen.IsInvertible()) {
        return;  // a collapsed parent has no point that maps to the target
    }
    Vector2 inParent = parent.toScreen.Inverse().Apply({screen.x, screen.y});
    // PivotInParent adds the reference point back, so the pivot lands on the requested point. The
    // z given is not used.
    SetAnchoredPosition(inParent - AnchorReference(parent.rect));
}

bool RectTransform::ScreenToLocal(Vector2 screen, Vector2& local) const {
    Affine2D m = localToScreen();
    if (!m.IsInvertible()) {
        return false;
    }
    local = m.Inverse().Apply(screen);
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    Vector2 local;
    // Testing in local coordinates follows a rotated element's true shape, not its screen bounds.
    // A mapping without an inverse contains no point.
    return ScreenToLocal(screen, local) && rect().Contains(local);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Rect pr = parentRectInParentSpace();
    // With a parent 400 wide and anchors at 0.25 and 0.75 the span is 200, so a size of 150 needs
    // a delta of -50. It holds only for the parent's present size.
    float span = Get(pr.size(), axis) * (Get(anchorMax_, axis) - Get(anchorMin_, axis));
    At(sizeDelta_, axis) = size - span;
    Changed();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    Axis axis = (edge == Edge::Left || edge == Edge::Right) ? Axis::Horizontal : Axis::Vertical;
    bool fromEnd = edge == Edge::Right || edge == Edge::Top;
    float anchor = fromEnd ? 1.f : 0.f;
    At(anchorMin_, axis) = anchor;
    At(anchorMax_, axis) = anchor;
    At(sizeDelta_, axis) = size;
    Vector2 ap = anchoredPosition_;
    float p = Get(pivot_, axis);
    // Both anchors sit on the edge, so the position is the pivot's distance from it: size 100,
    // pivot 0.5 and inset 10 give 60 from the left and -60 from the right.
    At(ap, axis) = fromEnd ? -inset - size * (1.f - p) : inset + size * p;
    SetAnchoredPosition(ap);
    Changed();
}

std::size_t RectTransform::siblingIndex() const {
    return gameObject().siblingIndex();
}

void RectTransform::SetSiblingIndex(std::size_t index) {
    gameObject().SetSiblingIndex(index);
    Changed();
}

void RectTransform::SetAsFirstSibling() {
    gameObject().SetAsFirstSibling();
    Changed();
}

void RectTransform::SetAsLastSibling() {
    gameObject().SetAsLastSibling();
    Changed();
}

void RectTransform::SetParent(GameObject* parent, bool worldPositionStays) {
    // Read before the move, because it depends on the old ancestors. SetPosition later restores
    // only the pivot's screen point.
    Vector3 before = position();
    gameObject().SetParent(parent, false);
    if (worldPositionStays) {
        SetPosition(before);
    } else {
        // The anchored position is kept and applied against the new parent; the old local position
        // must not be mistaken for an outside move.
        hasWritten_ = false;
    }
    Changed();
}

void RectTransform::OnEnable() {
    Changed();
}
void RectTransform::OnDisable() {
    Changed();
}

}  // namespace engine::ui
