/*
 * Turns an image's rectangle, sprite and fill settings into textured triangles and queues them as
 * a draw command. Draw asks Geometry for the triangles, which rebuilds them through BuildGeometry
 * only when the space, sprite or shape settings differ from the last call. Plain images become one
 * quad, sliced ones up to nine, and radial fills a polygon clipped to a sector. Colour is kept out
 * of the cached geometry, so fading or tinting doesn't cause a rebuild.
 */
#include "engine/ui/Image.h"

#include <array>
#include <cmath>

#include "engine/ui/layout/LayoutRebuilder.h"

namespace engine::ui {
namespace {

using Polygon = std::vector<Vector2>;

float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

// Keeps the part of a convex polygon on the left of the line through `origin` along `dir`.
Polygon ClipLeftOf(const Polygon& poly, Vector2 origin, Vector2 dir) {
    Polygon out;
    for (size_t i = 0; i < poly.size(); ++i) {
        Vector2 a = poly[i];
        Vector2 b = poly[(i + 1) % poly.size()];
        float da = Cross(dir, a - origin);
        float db = Cross(dir, b - origin);
        // The sign of the cross product tells the side, and points on the line count as inside.
        if (da >= 0.f) {
            out.push_back(a);
        }
        if ((da >= 0.f) != (db >= 0.f)) {
            // The signed distances give the crossing point: da = 3 and db = -1 cut the edge at t =
            // 0.75. The signs differ here, so the divisor is never zero.
            float t = da / (da - db);
            out.push_back(a + (b - a) * t);
        }
    }
    return out;
}

Vector2 Direction(float degrees) {
    float r = degrees * Mathf::Deg2Rad;
    return {std::cos(r), std::sin(r)};
}

}  // namespace

void Image::SetSprite(SpritePtr sprite) {
    sprite_ = std::move(sprite);
    LayoutRebuilder::MarkDirty();
}

void Image::SetOverrideSprite(SpritePtr sprite) {
    // Layouts stay valid, because the preferred size is read from sprite_ alone.
    overrideSprite_ = std::move(sprite);
}

void Image::SetFillAmount(float amount) {
    // NaN and infinities become 0, so the fill code only ever sees values from 0 to 1.
    shape_.fillAmount = std::isfinite(amount) ? Mathf::Clamp01(amount) : 0.f;
}

void Image::SetNativeSize() {
    if (!sprite_) {
        return;
    }
    if (RectTransform* rt = rectTransform()) {
        // With both anchors at the same point, the size delta is the element's whole size and no
        // longer an addition to the parent's stretch.
        rt->SetAnchorMax(rt->anchorMin());
        rt->SetSizeDelta({static_cast<float>(sprite_->width()), static_cast<float>(sprite_->height())});
    }
}

float Image::preferredWidth() const {
    return sprite_ ? static_cast<float>(sprite_->width()) : 0.f;
}
float Image::preferredHeight() const {
    return sprite_ ? static_cast<float>(sprite_->height()) : 0.f;
}

std::vector<DrawVertex> Image::BuildGeometry(const RectTransform::Space& space) const {
    std::vector<DrawVertex> out;
    const SpritePtr& sprite = activeSprite();
    Rect r = space.rect;
    if (shape_.preserveAspect && sprite && sprite->width() > 0 && sprite->height() > 0 && r.width > 0 &&
        r.height > 0) {
        float aspect = static_cast<float>(sprite->width()) / static_cast<float>(sprite->height());
        Vector2 c = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        // Shrinks the longer side and keeps the centre: a square sprite in a 200x100 rectangle
        // becomes 100 wide, starting 50 further right.
        if (r.width / r.height > aspect) {
            float w = r.height * aspect;
            r = Rect(c.x - w * 0.5f, r.y, w, r.height);
        } else {
            float h = r.width / aspect;
            r = Rect(r.x, c.y - h * 0.5f, r.width, h);
        }
    }
    switch (shape_.type) {
        case Type::Simple:
            AppendQuad(out, space.toScreen, r, Rect(0.f, 0.f, 1.f, 1.f));
            break;
        case Type::Sliced:
            BuildSliced(space, r, out);
            break;
        case Type::Filled:
            BuildFilled(space, r, out);
            break;
    }
    return out;
}

void Image::BuildSliced(const RectTransform::Space& space, const Rect& r,
                        std::vector<DrawVertex>& out) const {
    const SpritePtr& sprite = activeSprite();
    if (!sprite || sprite->width() <= 0 || sprite->height() <= 0) {
        AppendQuad(out, space.toScreen, r, Rect(0.f, 0.f, 1.f, 1.f));
        return;
    }
    const RectOffset& b = sprite->border();
    float sw = static_cast<float>(sprite->width()), sh = static_cast<float>(sprite->height());
    // Borders shrink together when the element is smaller than the two borders.
    float kx = b.horizontal() > r.width && b.horizontal() > 0.f ? r.width / b.horizontal() : 1.f;
    float ky = b.vertical() > r.height && b.vertical() > 0.f ? r.height / b.vertical() : 1.f;
    std::array<float, 4> xs = {r.xMin(), r.xMin() + b.left * kx, r.xMax() - b.right * kx, r.xMax()};
    // Listed from top to bottom to match the texture rows in vs, which is why a cell takes its
    // lower edge from row + 1.
    std::array<float, 4> ys = {r.yMax(), r.yMax() - b.top * ky, r.yMin() + b.bottom * ky, r.yMin()};
    // Texture cuts use the unshrunk borders, so a squeezed border still shows its full part of the
    // sprite.
    std::array<float, 4> us = {0.f, b.left / sw, 1.f - b.right / sw, 1.f};
    std::array<float, 4> vs = {0.f, b.top / sh, 1.f - b.bottom / sh, 1.f};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            Rect cell = Rect::MinMax(xs[col], ys[row + 1], xs[col + 1], ys[row]);
            if (cell.width <= 0.f || cell.height <= 0.f) {
                continue;
            }
            AppendQuad(out, space.toScreen, cell,
                       Rect(us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]));
        }
    }
}

void Image::BuildFilled(const RectTransform::Space& space, const Rect& r,
                        std::vector<DrawVertex>& out) const {
    float a = shape_.fillAmount;
    if (a <= 0.f || r.width <= 0.f || r.height <= 0.f) {
        return;
    }
    if (shape_.fillMethod == FillMethod::Horizontal) {
        float w = r.width * a;
        bool fromRight = shape_.fillOrigin == Right;
        Rect part(fromRight ? r.xMax() - w : r.x, r.y, w, r.height);
        // The texture is cropped along with the rectangle, not squeezed: a quarter filled from the
        // right shows u from 0.75 to 1.
        AppendQuad(out, space.toScreen, part, Rect(fromRight ? 1.f - a : 0.f, 0.f, a, 1.f));
        return;
    }
    if (shape_.fillMethod == FillMethod::Vertical) {
        float h = r.height * a;
        bool fromTop = shape_.fillOrigin == Top;
        Rect part(r.x, fromTop ? r.yMax() - h : r.y, r.width, h);
        AppendQuad(out, space.toScreen, part, Rect(0.f, fromTop ? 0.f : 1.f - a, 1.f, a));
        return;
    }

    // Radial fills: the rectangle cut to a sector around a centre, swept clockwise or not.
    Vector2 centre;
    float startClockwise = 0.f;  // direction where a clockwise sweep starts, degrees CCW from +x
    float sweep = 0.f;
    // The remainder of a negative number is negative in C++, so the second step brings -1 to 3 and
    // keeps the table lookups in range.
    int o = ((shape_.fillOrigin % 4) + 4) % 4;
    if (shape_.fillMethod == FillMethod::Radial90) {
        static constexpr float kMiddle[4] = {45.f, -45.f, -135.f, 135.f};
        Vector2 corners[4] = {
            {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
        centre = corners[o];
        // The table holds the diagonal into the rectangle, and 45 degrees more is the edge where a
        // clockwise sweep begins. At the bottom left that is 45 + 45 = 90, straight up.
        startClockwise = kMiddle[o] + 45.f;
        sweep = 90.f * a;
    } else if (shape_.fillMethod == FillMethod::Radial180) {
        static constexpr float kInward[4] = {90.f, 0.f, -90.f, 180.f};
        Vector2 mids[4] = {{r.center().x, r.yMin()},
                           {r.xMin(), r.center().y},
                           {r.center().x, r.yMax()},
                           {r.xMax(), r.center().y}};
        centre = mids[o];
        // Same idea for a half turn: from the middle of the bottom edge, inward is 90, so the
        // sweep starts at 180, pointing left.
        startClockwise = kInward[o] + 90.f;
        sweep = 180.f * a;
    } else {
        static constexpr float kStart[4] = {-90.f, 0.f, 90.f, 180.f};
        centre = r.center();
        startClockwise = kStart[o];
        sweep = 360.f * a;
    }
    // A full fill is the plain rectangle, so no clipping is needed.
    if (a >= 1.f) {
        AppendQuad(out, space.toScreen, r, Rect(0.f, 0.f, 1.f, 1.f));
        return;
    }
    // As a counter-clockwise sector [from, from + sweep]. A counter-clockwise sweep of the corner
    // and edge fills starts at the other end of their quarter or half turn.
    float span = shape_.fillMethod == FillMethod::Radial90    ? 90.f
                 : shape_.fillMethod == FillMethod::Radial180 ? 180.f
                                                              : 360.f;
    // For a half-filled bottom left corner the start is 90 and the sweep 45: clockwise covers 45
    // to 90, counter-clockwise 0 to 45.
    float from = shape_.fillClockwise ? startClockwise - sweep
                                      : (span < 360.f ? startClockwise - span : startClockwise);
    Polygon rectPoly = {
        {r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
    // Keeps what lies left of the first ray and right of the second, then fans the convex result
    // into triangles. Two half-planes only describe a sector of at most 180 degrees, so callers
    // must not pass more.
    auto emitSector = [&](float f, float s) {
        Polygon p = ClipLeftOf(rectPoly, centre, Direction(f));
        p = ClipLeftOf(p, centre, -Direction(f + s));
        for (size_t i = 1; i + 1 < p.size(); ++i) {
            for (Vector2 v : {p[0], p[i], p[i + 1]}) {
                // Each vertex samples the texture where it lies in the full rectangle, so the
                // sprite stays put while the sector grows. The sizes were checked to be positive
                // above.
                Vector2 uv = {(v.x - r.x) / r.width, 1.f - (v.y - r.y) / r.height};
                out.push_back({space.toScreen.Apply(v), uv});
            }
        }
    };
    if (sweep <= 180.f) {
        emitSector(from, sweep);
    } else {
        // Wider sectors are split: 270 degrees becomes 180 and then 90 from where the first ends.
        emitSector(from, 180.f);
        emitSector(from + 180.f, sweep - 180.f);
    }
}

const Image::GeometryMemo& Image::Geometry(const RectTransform::Space& space) const {
    GeometryMemo& g = geometry_;
    const SpritePtr& sprite = activeSprite();
    const std::uint64_t serial = sprite ? sprite->serial() : 0;
    // Any setting that affects the triangles has to be part of this comparison, or a change to it
    // would keep showing the old geometry. The returned reference is to the one memo, which the
    // next rebuild overwrites.
    if (g.valid && g.space == space && g.spriteSerial == serial && g.shape == shape_) {
        return g;
    }
    g.vertices = BuildGeometry(space);
    g.bounds = BoundsOf(g.vertices);
    g.space = space;
    g.spriteSerial = serial;
    g.shape = shape_;
    g.valid = true;
    return g;
}

void Image::Draw(const DrawContext& ctx, DrawList& out) const {
    const Color color = DrawColor(ctx);
    // Checked first, so a fully faded image doesn't even build its geometry.
    if (color.a <= 0.f) {
        return;
    }
    const GeometryMemo& g = Geometry(ctx.space);
    // Outside its mask nothing of it shows; leave it out rather than hand it to the presenter.
    if (g.vertices.empty() || (ctx.clip && !ctx.clip->Overlaps(g.bounds))) {
        return;
    }
    DrawCommand& cmd = out.commands.emplace_back();
    cmd.kind = DrawKind::Geometry;
    cmd.source = id();
    cmd.color = color;
    cmd.clip = ctx.clip;
    cmd.sprite = activeSprite();
    cmd.vertices = g.vertices;
    cmd.bounds = g.bounds;
}

}  // namespace engine::ui
