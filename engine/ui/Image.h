// A sprite (or a solid colour without one) stretched over the element's rectangle, optionally
// nine-sliced by the sprite's border or partly filled (gauges, cooldown sweeps).
#pragma once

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
    Type type() const { return type_; }
    void SetType(Type t) { type_ = t; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool v) { fillClockwise_ = v; }
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool v) { preserveAspect_ = v; }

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

    SpritePtr sprite_;
    SpritePtr overrideSprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1.f;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
};

}  // namespace engine::ui
