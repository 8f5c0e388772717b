// What a parent passes down while the UI tree is walked for drawing or hit testing.
#pragma once

#include <optional>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMath.h"
#include "engine/ui/draw/DrawList.h"

namespace engine::ui {

struct DrawContext {
    RectTransform::Space space;   // the element's own space
    float alpha = 1.f;            // product of the canvas groups above
    std::optional<Rect> clip;     // intersection of the masks above, in screen pixels
    bool raycastsAllowed = true;  // no canvas group above blocks hit tests
};

// Something that adds commands to the draw list for its object (graphics, carets).
class IDrawable {
public:
    virtual ~IDrawable() = default;
    virtual void Draw(const DrawContext& ctx, DrawList& out) const = 0;
    // Drawn after the object's children instead of before them (fixed for each kind of drawable).
    virtual bool drawsOverChildren() const { return false; }
};

}  // namespace engine::ui
