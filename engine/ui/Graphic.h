// Base of everything visible in the UI (images, texts): a colour, a tint set by controls' state
// transitions, and whether pointer ray casts can hit it. A graphic takes its rectangle from the
// RectTransform of its object; on an object without one it covers its parent's rectangle.
#pragma once

#include "engine/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/draw/DrawContext.h"
#include "engine/ui/draw/DrawList.h"

namespace engine::ui {

class Graphic : public Component, public IDrawable {
public:
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    // Multiplied into the colour when drawing; controls use it for pressed and disabled looks.
    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v) { raycastTarget_ = v; }

    RectTransform* rectTransform() const { return RectTransform::Of(gameObject()); }

    // True when the screen point lies on this graphic (inside its rectangle).
    virtual bool HitTest(Vector2 screen, const RectTransform::Space& space) const;

    // Preferred size for layouts (0 when the graphic has no opinion).
    virtual float preferredWidth() const { return 0.f; }
    virtual float preferredHeight() const { return 0.f; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    explicit Graphic(Color defaultColor = Color::white()) : color_(defaultColor) {}
    Color DrawColor(const DrawContext& ctx) const;

    Color color_;
    Color tint_ = Color::white();
    bool raycastTarget_ = true;
};

// Triangles covering `r` (own space) transformed to the screen, with texture coordinates spanning
// `uv` (x,y = left,top; width,height across).
void AppendQuad(std::vector<DrawVertex>& out, const Affine2D& toScreen, const Rect& r, const Rect& uv);
Rect BoundsOf(const std::vector<DrawVertex>& vertices);

}  // namespace engine::ui
