// A sprite (or a solid colour without one) stretched over the element's rectangle, optionally
// nine-sliced by the sprite's border or partly filled (gauges, cooldown sweeps).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // fillOrigin values per method.
    enum OriginHorizontal { Left = 0, Right = 1 };
    enum OriginVertical { Bottom = 0, Top = 1 };
    enum Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
    enum Origin180 { Bottom180 = 0, Left180 = 1, Top180 = 2, Right180 = 3 };
    enum Origin360 { Bottom360 = 0, Right360 = 1, Top360 = 2, Left360 = 3 };

    Image() : Graphic(Color::white()) {}

    const SpritePtr& sprite() const { return sprite_; }
    void SetSprite(SpritePtr sprite);
    // Drawn instead of the sprite while set; controls swap it for their hovered, pressed and
    // disabled looks and clear it to show the sprite again.
    const SpritePtr& overrideSprite() const { return overrideSprite_; }
    void SetOverrideSprite(SpritePtr sprite);
    // What is drawn: the override sprite when set, else the sprite.
    const SpritePtr& activeSprite() const { return overrideSprite_ ? overrideSprite_ : sprite_; }
    Type type() const { return shape_.type; }
    void SetType(Type t) { shape_.type = t; }
    FillMethod fillMethod() const { return shape_.fillMethod; }
    void SetFillMethod(FillMethod m) { shape_.fillMethod = m; }
    float fillAmount() const { return shape_.fillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);
    int fillOrigin() const { return shape_.fillOrigin; }
    void SetFillOrigin(int origin) { shape_.fillOrigin = origin; }
    bool fillClockwise() const { return shape_.fillClockwise; }
    void SetFillClockwise(bool v) { shape_.fillClockwise = v; }
    bool preserveAspect() const { return shape_.preserveAspect; }
    void SetPreserveAspect(bool v) { shape_.preserveAspect = v; }

    // Sizes the element to the sprite's pixel size.
    void SetNativeSize();
    float preferredWidth() const override;
    float preferredHeight() const override;

    // The triangles this image covers, in screen pixels (for the draw list and for tests).
    std::vector<DrawVertex> BuildGeometry(const RectTransform::Space& space) const;
    void Draw(const DrawContext& ctx, DrawList& out) const override;

private:
    void BuildFilled(const RectTransform::Space& space, const Rect& r, std::vector<DrawVertex>& out) const;
    void BuildSliced(const RectTransform::Space& space, const Rect& r, std::vector<DrawVertex>& out) const;

    // What besides the sprite and the space decides the geometry.
    struct Shape {
        Type type = Type::Simple;
        FillMethod fillMethod = FillMethod::Radial360;
        float fillAmount = 1.f;
        int fillOrigin = 0;
        bool fillClockwise = true;
        bool preserveAspect = false;
        bool operator==(const Shape&) const = default;
    };

    // The geometry last built, with everything it was built from (compared by value, so no
    // setter can forget to mark it stale).
    struct GeometryMemo {
        bool valid = false;
        RectTransform::Space space;
        std::uint64_t spriteSerial = 0;
        Shape shape;
        std::vector<DrawVertex> vertices;
        Rect bounds;
    };
    const GeometryMemo& Geometry(const RectTransform::Space& space) const;
    mutable GeometryMemo geometry_;

    SpritePtr sprite_;
    SpritePtr overrideSprite_;
    Shape shape_;
};

}  // namespace engine::ui
