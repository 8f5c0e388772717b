/*
 * Gives graphics their shared behaviour: hit testing, draw colour, and marking layouts dirty when
 * one appears or vanishes. Also holds the quad and bounds helpers for building geometry.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/ui/layout/LayoutRebuilder.h"

namespace engine::ui {

bool Graphic::HitTest(Vector2 screen, const RectTransform::Space& space) const {
    // A scale of zero, for example, flattens the graphic and leaves no inverse, so nothing can hit
    // it.
    if (!space.toScreen.IsInvertible()) {
        return false;
    }
    return space.rect.Contains(space.toScreen.Inverse().Apply(screen));
}

void Graphic::OnEnable() {
    LayoutRebuilder::MarkDirty();
}
void Graphic::OnDisable() {
    LayoutRebuilder::MarkDirty();
}

Color Graphic::DrawColor(const DrawContext& ctx) const {
    Color c = color_ * tint_;
    // Only alpha is scaled by the context; the colour channels stay as they are.
    c.a *= ctx.alpha;
    return c;
}

void AppendQuad(std::vector<DrawVertex>& out, const Affine2D& m, const Rect& r, const Rect& uv) {
    // Own space has y up while texture rows run down, so the top edge takes uv.y.
    DrawVertex bl{m.Apply({r.xMin(), r.yMin()}), {uv.x, uv.y + uv.height}};
    DrawVertex tl{m.Apply({r.xMin(), r.yMax()}), {uv.x, uv.y}};
    DrawVertex tr{m.Apply({r.xMax(), r.yMax()}), {uv.x + uv.width, uv.y}};
    DrawVertex br{m.Apply({r.xMax(), r.yMin()}), {uv.x + uv.width, uv.y + uv.height}};
    // Two triangles sharing the diagonal from bottom left to top right.
    out.insert(out.end(), {bl, tl, tr, bl, tr, br});
}

Rect BoundsOf(const std::vector<DrawVertex>& vertices) {
    if (vertices.empty()) {
        return {};
    }
    std::vector<Vector2> points;
    points.reserve(vertices.size());
    for (const auto& v : vertices) {
        points.push_back(v.position);
    }
    return BoundsOfPoints(points);
}

}  // namespace engine::ui
